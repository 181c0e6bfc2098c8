#!/usr/bin/python3
"""`ddhost ui --device-state FILE` holds the file while it runs: another call
waits a bounded time and then names the ui as the holder; every edit the
device acknowledged is in the file at once, so a kill -9 loses none; and the
ui never writes its memory back over what another call wrote later.
Usage: state_file_test.py PATH_TO_DDHOST"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_server import UiServer, check, finish  # noqa: E402


def slot(state, name):
    """The value the file keeps in slot `name`; None without the file."""
    if not os.path.exists(state):
        return None
    with open(state) as f:
        return next(m["value"] for m in json.load(f)["memory"] if m["slot"] == name)


def ddhost_call(ddhost, *args):
    return subprocess.run([ddhost, *args], capture_output=True, text=True, timeout=120)


def main(ddhost):
    folder = tempfile.mkdtemp(prefix="ddhost-ui-state.")
    state = os.path.join(folder, "tank.dev")
    s = UiServer(ddhost, options=("--device-state", state))
    try:
        s.api("POST", "/api/edit", {"name": "parOperationCode", "value": "658"})
        status, edit = s.api("POST", "/api/edit", {"name": "tag", "value": "UIEDIT"})
        check("the ui's edit is written (got %d): %s" % (status, edit),
              status == 200 and edit["operation"]["result"] == "done")
        check("the file holds it at once", slot(state, "tag") == "UIEDIT")

        other = ddhost_call(ddhost, "--lock-wait", "0.3", "--device-state", state,
                            "session", "--edit", "tag=CLIEDIT")
        check("another call waits, then exits 2 naming the ui (%d): %s"
              % (other.returncode, other.stderr.strip()),
              other.returncode == 2 and
              ("process %d (ddhost ui)" % s.proc.pid) in other.stderr and
              other.stderr.count("\n") == 1)
        check("... and sends nothing", slot(state, "tag") == "UIEDIT")

        s.proc.kill()
        s.stop()
        check("after kill -9 the file still holds the ui's edit", slot(state, "tag") == "UIEDIT")

        later = ddhost_call(ddhost, "--device-state", state, "session",
                            "--edit", "parOperationCode=658", "--edit", "tag=CLIEDIT")
        check("the file is free again (exit %d) %s" % (later.returncode, later.stderr),
              later.returncode == 0 and slot(state, "tag") == "CLIEDIT")

        with UiServer(ddhost, options=("--device-state", state)) as again:
            status, _ = again.api("GET", "/api/state")
            check("a new ui starts from the file (got %d)" % status, status == 200)
        check("it stops cleanly (exit %s)" % again.returncode, again.ended_cleanly())
        check("and leaves the last call's edit", slot(state, "tag") == "CLIEDIT")
        check("no temporary file is left: %s" % sorted(os.listdir(folder)),
              sorted(os.listdir(folder)) == ["tank.dev", "tank.dev.lock"])
    finally:
        s.stop()
        shutil.rmtree(folder, ignore_errors=True)
    return finish()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
