#!/usr/bin/python3
"""`ddhost ui` holds hostile clients on loopback without harm: slow heads
shut no one out and do not delay a stop, every body is limited however it is
framed, many ranges give no more than the whole, two Host headers are
refused, and a wildcard address is refused in every spelling (for `ui` and
`device serve`). Raw sockets against the started binary, each loop bounded.
Usage: hostile_test.py PATH_TO_DDHOST"""
import os
import select
import socket
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_server import UiServer, check, finish  # noqa: E402

SLOW = 40  # slow connections at once
TRICKLE = 0.5  # seconds between their header lines


def exchange(server, data, timeout=10):
    """Sends `data` on a new connection and reads until the server closes
    it: (first status, everything read)."""
    with socket.create_connection((server.host, server.port), timeout=timeout) as s:
        try:
            s.sendall(data)
        except OSError:
            pass  # refused early: the answer may wait to be read
        answer = b""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            try:
                part = s.recv(65536)
            except OSError:
                break
            if not part:
                break
            answer += part
    status = int(answer.split(b" ", 2)[1]) if answer.startswith(b"HTTP/1.") else 0
    return status, answer


def head(server, method, path, lines=(), host=None, close=True):
    host = host or "%s:%d" % (server.host, server.port)
    text = "%s %s HTTP/1.1\r\nHost: %s\r\n" % (method, path, host)
    text += "".join(line + "\r\n" for line in lines)
    text += ("Connection: close\r\n" if close else "") + "\r\n"
    return text.encode()


def body_of(answer):
    return answer.split(b"\r\n\r\n", 1)[1] if b"\r\n\r\n" in answer else b""


class Trickle:
    """SLOW connections without the token that each send a header line every
    TRICKLE seconds and never end their head."""

    def __init__(self, server):
        self.host = "%s:%d" % (server.host, server.port)
        self.open = []
        for _ in range(SLOW):
            s = socket.create_connection((server.host, server.port), timeout=5)
            s.sendall(("GET / HTTP/1.1\r\nHost: %s\r\n" % self.host).encode())
            self.open.append(s)
        self.ended = 0  # closed by the server
        self.answered = 0  # got any bytes back
        self.last = time.monotonic()

    def step(self):
        """One line on each open connection when its time has come; the
        ones the server closed are counted and dropped."""
        if time.monotonic() - self.last < TRICKLE:
            time.sleep(0.05)
            return
        self.last = time.monotonic()
        still = []
        for s in self.open:
            try:
                readable, _, _ = select.select([s], [], [], 0)
                if readable:
                    data = s.recv(4096)
                    self.answered += 1 if data else 0
                    raise ConnectionResetError
                s.sendall(b"X-Slow: 1\r\n")
                still.append(s)
            except OSError:
                self.ended += 1
                s.close()
        self.open = still

    def close(self):
        for s in self.open:
            s.close()
        self.open = []


def timed_request(server):
    """A request with the token while the slow ones hold on: (status, seconds)."""
    start = time.monotonic()
    try:
        status, _ = exchange(server, head(server, "GET", "/api/state?token=" + server.token), 10)
    except OSError:
        status = 0
    return status, time.monotonic() - start


def slow_heads(ddhost):
    with UiServer(ddhost) as s:
        slow = Trickle(s)
        start = time.monotonic()
        times = []
        while slow.open and time.monotonic() - start < 20:
            slow.step()
            if len(times) < 3 and time.monotonic() - start > 1 + len(times):
                times.append(timed_request(s))
        check("%d slow heads: the token's requests answered %s" % (SLOW, times),
              len(times) == 3 and all(st == 200 and t < 5 for st, t in times))
        check("every slow head ended by the server (%d of %d) without an answer"
              % (slow.ended, SLOW), slow.ended == SLOW and slow.answered == 0)
        slow.close()

    with UiServer(ddhost) as s:
        slow = Trickle(s)
        start = time.monotonic()
        while time.monotonic() - start < 1:
            slow.step()
        s.proc.terminate()
        while s.proc.poll() is None and time.monotonic() - start < 8:
            slow.step()
        ended = time.monotonic() - start - 1
        check("SIGTERM with %d slow heads trickling: ended in %.1f s" % (SLOW, ended),
              s.proc.poll() == 0)
        slow.close()


def limits(ddhost):
    with UiServer(ddhost) as s:
        t = s.token
        edit = ["X-Token: " + t, "Content-Type: application/json"]
        refused = [
            # (what, head lines, status)
            ("a chunked body", ["Transfer-Encoding: chunked"], 411),
            ("a body over the limit", ["Content-Length: 200000000"], 413),
            ("a length past any number", ["Content-Length: 99999999999999999999999999"], 413),
            ("two lengths", ["Content-Length: 2", "Content-Length: 3"], 400),
        ]
        chunk = b"10000\r\n" + b"x" * 0x10000 + b"\r\n"
        for what, lines, status in refused:
            data = head(s, "POST", "/api/edit", edit + lines)
            if "chunked" in what:
                data += chunk * 64  # 4 MB of a body that never ends
            got, _ = exchange(s, data)
            check("%s: %d (got %d)" % (what, status, got), got == status)

        data = head(s, "GET", "/?token=" + t)
        status, answer = exchange(s, data)
        whole = body_of(answer)
        check("the page: 200 (got %d)" % status, status == 200 and len(whole) > 1000)
        many = "Range: bytes=" + ",".join("%d-%d" % (i, i) for i in range(1000))
        status, answer = exchange(s, head(s, "GET", "/?token=" + t, [many]))
        check("1000 ranges: the whole page once (%d, %d bytes of %d)"
              % (status, len(body_of(answer)), len(whole)),
              status == 200 and body_of(answer) == whole)
        status, answer = exchange(s, head(s, "GET", "/?token=" + t, ["Range: bytes=0-9"]))
        check("one range: 206 with its 10 bytes", status == 206 and body_of(answer) == whole[:10])

        own = "%s:%d" % (s.host, s.port)
        for first, second in ((own, "attacker.example"), ("attacker.example", own), (own, own)):
            status, _ = exchange(s, head(s, "GET", "/api/state?token=" + t,
                                         ["Host: " + second], host=first))
            check("Host %s then %s: 400 (got %d)" % (first, second, status), status == 400)

        # Two requests in one go on a kept connection, then a body the client
        # sends only after "100 Continue".
        twice = head(s, "GET", "/api/job?token=" + t, close=False) + \
            head(s, "GET", "/api/job?token=" + t)
        _, answer = exchange(s, twice)
        check("two requests in one send: two answers", answer.count(b"HTTP/1.1 200") == 2)
        with socket.create_connection((s.host, s.port), timeout=10) as c:
            body = b'{"answer":"abort"}'
            c.sendall(head(s, "POST", "/api/answer", edit + [
                "Expect: 100-continue", "Content-Length: %d" % len(body)]))
            interim = c.recv(4096)
            c.sendall(body)
            answer = b""
            while True:
                part = c.recv(4096)
                if not part:
                    break
                answer += part
        check("Expect: 100 Continue, then the answer",
              interim.startswith(b"HTTP/1.1 100") and b'{"answered":false}' in answer)
        status, _ = exchange(s, head(s, "GET", "/api/state?token=" + t))
        check("still serving: 200 (got %d)" % status, status == 200)
    check("ended cleanly (exit %s) %s" % (s.returncode, s.errors[-2000:]), s.ended_cleanly())


def run_briefly(ddhost, args):
    """(exit code, out, err) of a command that must end at once; a server
    that started is stopped and reported as exit None."""
    proc = subprocess.Popen([ddhost, *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True)
    try:
        out, err = proc.communicate(timeout=20)
        return proc.returncode, out, err
    except subprocess.TimeoutExpired:
        proc.kill()
        out, err = proc.communicate()
        return None, out, err


def addresses(ddhost):
    for spelling in ("0", "0.0", "0.0.0", "000.0.0.0", "0x0", "0.0.0.0", "::", "::0", "0::0",
                     "0:0:0:0:0:0:0:0", "::ffff:0.0.0.0", "", "localhost"):
        code, out, err = run_briefly(ddhost, ["ui", "--port", "0", "--address", spelling])
        check("ui --address %r refused: exit 2 (got %s) %s" % (spelling, code, err.strip()),
              code == 2 and out == "" and "--address takes one address" in err)
    # IPv6 addresses go in brackets; unbracketed, the port cannot be told apart.
    for address, why in (("0:0", "wildcard"), ("0.0:0", "wildcard"), ("0x0:0", "wildcard"),
                         ("0.0.0.0:0", "wildcard"), ("[::0]:0", "wildcard"),
                         ("[::]:0", "wildcard"), ("::0:0", "brackets")):
        code, out, err = run_briefly(ddhost, ["device", "serve", "--hart-ip", address])
        check("device serve --hart-ip %s refused: exit 2 (got %s) %s"
              % (address, code, err.strip()), code == 2 and out == "" and why in err)
    with UiServer(ddhost, "--address", "127.1") as s:
        check("127.1 listens on 127.0.0.1 and says so: " + s.url, s.host == "127.0.0.1")
        status, _ = exchange(s, head(s, "GET", "/api/state?token=" + s.token))
        check("and answers there: 200 (got %d)" % status, status == 200)


def main(ddhost):
    slow_heads(ddhost)
    limits(ddhost)
    addresses(ddhost)
    return finish()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
