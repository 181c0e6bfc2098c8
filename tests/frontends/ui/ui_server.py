"""Starts `ddhost ui --port 0` for a test, reads the address it prints and
stops it at the end (terminate, then kill), each step bounded in time; and
the checks the tests count."""
import json
import select
import subprocess
import urllib.error
import urllib.parse
import urllib.request

failures = []


def check(what, condition):
    """Prints the check's outcome and counts a failure."""
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


def finish():
    """The tally, and the exit code: 1 when a check failed."""
    print("%d failed" % len(failures))
    return 1 if failures else 0


class UiServer:
    def __init__(self, ddhost, *args, options=(), start_timeout=30):
        self.proc = subprocess.Popen([ddhost, *options, "ui", "--port", "0", *args],
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        ready, _, _ = select.select([self.proc.stdout], [], [], start_timeout)
        line = self.proc.stdout.readline().strip() if ready else ""
        if not line.startswith("http://"):
            self.stop()
            raise RuntimeError("ddhost ui printed no address: %r %s" % (line, self.proc.stderr.read()))
        self.url = line
        parts = urllib.parse.urlsplit(line)
        self.host, self.port = parts.hostname, parts.port
        self.token = urllib.parse.parse_qs(parts.query)["token"][0]
        self.base = "http://%s:%d" % (self.host, self.port)

    def stop(self):
        """Stops the server (SIGTERM, then SIGKILL); `returncode` and `errors`
        (its standard error) tell how it ended."""
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait(timeout=10)
        self.returncode = self.proc.returncode
        self.errors = self.proc.stderr.read()

    def api(self, method, path, body=None):
        """One call of the page's API with the token in X-Token: (status, JSON)."""
        request = urllib.request.Request(
            self.base + path, method=method,
            data=json.dumps(body).encode() if body is not None else None,
            headers={"X-Token": self.token, "Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=30) as answer:
                return answer.status, json.loads(answer.read())
        except urllib.error.HTTPError as e:
            return e.code, json.loads(e.read())

    def ended_cleanly(self):
        """Exit 0 after SIGTERM and no sanitizer report."""
        return self.returncode == 0 and "Sanitizer" not in self.errors

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()
