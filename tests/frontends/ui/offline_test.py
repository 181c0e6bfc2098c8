#!/usr/bin/python3
"""`ddhost --offline ui`: no device at all; the page shows the offline tree,
offline, and an edit changes the host alone (its edit actions run, nothing is
sent). Plain HTTP against the started binary. Usage: offline_test.py DDHOST"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_server import UiServer, check, finish  # noqa: E402


def main(ddhost):
    with UiServer(ddhost, options=("--offline", "--set", "parOperationCode=658")) as s:
        status, state = s.api("GET", "/api/state")
        check("state answers (got %d)" % status, status == 200)
        check("offline", state["header"]["online"] is False and state["header"]["lamp"] == "off")
        check("the offline tree: " + state["tree"]["menu"], state["tree"]["menu"] == "offline_root_menu")
        status, page = s.api("GET", "/api/page?menu=CALIBRATION_OFFLINE")
        check("offline basic setup (got %d)" % status, status == 200 and page["items"])
        status, edit = s.api("POST", "/api/edit", {"name": "parEmptyCalibration", "value": "5"})
        check("offline edit done (got %d): %s" % (status, edit), status == 200 and
              edit["operation"]["result"] == "done")
        writes = edit["operation"].get("writes", [])
        check("kept in the host until a download: %s" % writes,
              [w["variable"] for w in writes] == ["parEmptyCalibration"] and
              writes[0]["result"] == "offline")
        _, page = s.api("GET", "/api/page?menu=CALIBRATION_OFFLINE")
        value = next(i["value"] for i in page["items"] if i.get("name") == "parEmptyCalibration")
        check("the host holds it: %s" % value, value == 5)
        status, edit = s.api("POST", "/api/edit", {"name": "parEmptyCalibration", "value": "1e9"})
        check("offline misfit refused (got %d)" % status, status == 422)
    check("server ended cleanly on SIGTERM (exit %s) %s" % (s.returncode, s.errors[-2000:]),
          s.ended_cleanly())
    return finish()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
