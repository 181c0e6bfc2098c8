"""`ddhost device serve` on a loopback port, and a HART-IP relay in front of it
that can change the device's replies (a device that answers some writes with
a warning, say). Every wait is bounded; both stop at the end of a `with`."""
import select
import socket
import subprocess
import threading

HEADER = 8
TOKEN_PASSING_PDU = 3
RESPONSE = 1


class DeviceServer:
    """ddhost device serve --hart-ip 127.0.0.1:0; `uri` is the address it serves."""

    def __init__(self, ddhost, timeout=30):
        self.proc = subprocess.Popen([ddhost, "device", "serve", "--hart-ip", "127.0.0.1:0"],
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        ready, _, _ = select.select([self.proc.stdout], [], [], timeout)
        self.uri = self.proc.stdout.readline().strip() if ready else ""
        if not self.uri.startswith("hart-ip://"):
            self.stop()
            raise RuntimeError("ddhost device serve printed no address: %r" % self.uri)
        self.port = int(self.uri.rsplit(":", 1)[1])

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait(timeout=10)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


def frame_parts(frame):
    """(command, offset of the response code) of a HART reply frame."""
    delimiter = frame[0]
    address = 5 if delimiter & 0x80 else 1
    expansion = (delimiter >> 5) & 3
    command_at = 1 + address + expansion
    return frame[command_at], command_at + 2


def with_response_code(frame, code):
    """The reply frame with another response code and its check byte made anew."""
    out = bytearray(frame)
    _, at = frame_parts(out)
    out[at] = code
    check = 0
    for b in out[:-1]:
        check ^= b
    out[-1] = check
    return bytes(out)


class Relay:
    """A HART-IP relay on 127.0.0.1 (TCP) to `port`: each reply of `command`
    with response code 0 goes to the host with `code` instead; `changed`
    counts them."""

    def __init__(self, port, command, code, wait=60):
        self.upstream, self.command, self.code, self.wait = port, command, code, wait
        self.changed = 0
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.uri = "hart-ip://127.0.0.1:%d" % self.listener.getsockname()[1]
        self.stopping = False
        self.thread = threading.Thread(target=self._accept, daemon=True)
        self.thread.start()

    def _accept(self):
        while not self.stopping:
            ready, _, _ = select.select([self.listener], [], [], 0.2)
            if ready:
                client, _ = self.listener.accept()
                threading.Thread(target=self._serve, args=(client,), daemon=True).start()

    def _serve(self, client):
        server = socket.create_connection(("127.0.0.1", self.upstream), timeout=10)
        pending = {client: b"", server: b""}
        try:
            while not self.stopping:
                ready, _, _ = select.select([client, server], [], [], self.wait)
                if not ready:
                    return
                for s in ready:
                    data = s.recv(65536)
                    if not data:
                        return
                    pending[s] += data
                    other = server if s is client else client
                    while len(pending[s]) >= HEADER:
                        size = int.from_bytes(pending[s][6:8], "big")
                        if size < HEADER or len(pending[s]) < size:
                            break
                        message, pending[s] = pending[s][:size], pending[s][size:]
                        other.sendall(self._changed(message) if s is server else message)
        finally:
            client.close()
            server.close()

    def _changed(self, message):
        header, frame = message[:HEADER], message[HEADER:]
        if header[1] != RESPONSE or header[2] != TOKEN_PASSING_PDU or len(frame) < 10:
            return message
        command, at = frame_parts(frame)
        if command != self.command or frame[at] != 0:
            return message
        self.changed += 1
        return header + with_response_code(frame, self.code)

    def stop(self):
        self.stopping = True
        self.thread.join(timeout=10)
        self.listener.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()
