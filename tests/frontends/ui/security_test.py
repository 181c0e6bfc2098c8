#!/usr/bin/python3
"""`ddhost ui` refuses what the page's security rules forbid: a request
without the token, with a foreign Host header, a change by GET or with the
token only in the URL, cross-origin access; and a value that does not fit is
refused without anything sent. Plain HTTP against the started binary.
Usage: security_test.py PATH_TO_DDHOST"""
import http.client
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_server import UiServer, check, finish  # noqa: E402


def request(server, method, path, headers=None, body=None, host=None):
    conn = http.client.HTTPConnection(server.host, server.port, timeout=20)
    try:
        conn.putrequest(method, path, skip_host=True, skip_accept_encoding=True)
        conn.putheader("Host", host if host is not None else "%s:%d" % (server.host, server.port))
        data = json.dumps(body).encode() if body is not None else b""
        for k, v in (headers or {}).items():
            conn.putheader(k, v)
        if body is not None:
            conn.putheader("Content-Type", "application/json")
        conn.putheader("Content-Length", str(len(data)))
        conn.endheaders(data)
        res = conn.getresponse()
        return res.status, dict((k.lower(), v) for k, v in res.getheaders()), res.read()
    finally:
        conn.close()


def page_value(server, name):
    status, _, body = request(server, "GET", "/api/page?menu=CALIBRATION&token=" + server.token)
    items = json.loads(body)["items"]
    return next(i["value"] for i in items if i.get("name") == name)


def main(ddhost):
    with UiServer(ddhost) as s:
        t = s.token
        wrong = "0" * len(t)
        other_port = "%s:%d" % (s.host, s.port + 1 if s.port < 65535 else s.port - 1)
        refused = [
            # (what, method, path, headers, body, host header, status)
            ("page without token", "GET", "/", {}, None, None, 403),
            ("API without token", "GET", "/api/state", {}, None, None, 403),
            ("API with a wrong token", "GET", "/api/state?token=" + wrong, {}, None, None, 403),
            ("API with a wrong X-Token", "GET", "/api/state", {"X-Token": wrong}, None, None, 403),
            ("icon without token", "GET", "/icons/device.ico", {}, None, None, 403),
            ("foreign Host name", "GET", "/api/state?token=" + t, {}, None,
             "attacker.example:%d" % s.port, 403),
            ("localhost by name", "GET", "/api/state?token=" + t, {}, None,
             "localhost:%d" % s.port, 403),
            ("Host with another port", "GET", "/api/state?token=" + t, {}, None, other_port, 403),
            ("no Host header", "GET", "/api/state?token=" + t, {}, None, "", 403),
            ("change by GET", "GET",
             "/api/edit?token=%s&name=parEmptyCalibration&value=1" % t, {}, None, None, 405),
            ("job started by GET", "GET", "/api/start?token=%s&kind=upload" % t, {}, None, None, 405),
            ("POST with the token only in the URL", "POST", "/api/edit?token=" + t, {},
             {"name": "parEmptyCalibration", "value": "1"}, None, 403),
            ("cross-origin preflight", "OPTIONS", "/api/edit",
             {"Origin": "http://attacker.example", "Access-Control-Request-Method": "POST",
              "Access-Control-Request-Headers": "x-token"}, None, None, 403),
        ]
        before = page_value(s, "parEmptyCalibration")
        for what, method, path, headers, body, host, status in refused:
            got, hdrs, _ = request(s, method, path, headers, body, host)
            check("%s: %d (got %d)" % (what, status, got), got == status)
            check("%s: no CORS header" % what, "access-control-allow-origin" not in hdrs)
        check("nothing changed by the refused requests",
              page_value(s, "parEmptyCalibration") == before)

        status, hdrs, body = request(s, "GET", "/?token=" + t,
                                     {"Origin": "http://attacker.example"})
        check("page with token: 200 (got %d)" % status, status == 200)
        check("page is the embedded HTML", b"<html" in body and b"X-Token" in body)
        check("page grants no cross-origin access", "access-control-allow-origin" not in hdrs)

        status, _, body = request(s, "POST", "/api/edit", {"X-Token": t},
                                  {"name": "parEmptyCalibration", "value": "1e9"})
        answer = json.loads(body)
        check("out-of-limits value refused: 422 (got %d)" % status, status == 422)
        check("the refusal says why: " + answer.get("error", ""),
              answer.get("error", "").startswith("parEmptyCalibration"))
        check("and without the name for the page: " + answer.get("reason", ""),
              answer.get("reason", "").startswith("1e9 is above the maximum"))
        check("not sent: value unchanged", page_value(s, "parEmptyCalibration") == before)
        status, _, body = request(s, "POST", "/api/edit", {"X-Token": t},
                                  {"name": "noSuchVariable", "value": "1"})
        check("unknown variable refused: 422 (got %d)" % status, status == 422)
        status, _, _ = request(s, "POST", "/api/edit", {"X-Token": t, "Content-Type": "text/plain"},
                               None)
        check("empty edit refused (got %d)" % status, status == 422)
        status, _, body = request(s, "POST", "/api/start", {"X-Token": t}, {"kind": "format"})
        check("unknown job refused: 422 (got %d)" % status, status == 422)
        status, _, body = request(s, "POST", "/api/start", {"X-Token": t},
                                  {"kind": "method", "name": "noSuchMethod"})
        check("unknown method refused: 422 (got %d)" % status, status == 422)
        status, _, body = request(s, "GET", "/api/page?token=%s&menu=noSuchMenu" % t)
        check("unknown menu: 404 (got %d)" % status, status == 404)
        check("unknown menu: not found", json.loads(body) == {"found": False})
        status, _, body = request(s, "GET", "/api/page?token=%s&menu=CALIBRATION" % t)
        check("a menu's page: 200 (got %d)" % status, status == 200)
        status, _, body = request(s, "POST", "/api/answer", {"X-Token": t}, {"answer": "yes"})
        check("no prompt waits: nothing answered", json.loads(body) == {"answered": False})
    check("server ended cleanly on SIGTERM (exit %s) %s" % (s.returncode, s.errors[-2000:]),
          s.ended_cleanly())
    return finish()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
