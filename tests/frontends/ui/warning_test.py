#!/usr/bin/python3
"""A device that takes writes with a warning: every write by index (command
175) is answered with response code 8, which that command lists as a warning
("Set to nearest possible value"). The device served over HART-IP
(`ddhost device serve`) behind a relay that changes the code. A warning is
no refusal: the command line (JSON and text) and the browser front end
report the writes as written, with the warning's text; `refusals` stays
empty and the exit code is 0. The page itself is checked in headless
Chromium where it is installed. Usage: warning_test.py DDHOST"""
import json
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from device_relay import DeviceServer, Relay  # noqa: E402
from ui_server import UiServer, check, finish  # noqa: E402

WARNING = "Set to nearest possible value"


def ddhost_run(ddhost, *args):
    p = subprocess.run([ddhost, *args], capture_output=True, text=True, timeout=120)
    return p.returncode, p.stdout, p.stderr


def check_writes(what, writes):
    """Every write is written; those by index (all but the universal
    commands' tag, descriptor, message and date) with the warning's code and
    text."""
    check("%s: writes made (%d)" % (what, len(writes)), len(writes) > 0)
    for w in writes:
        by_index = w["variable"] not in ("tag", "descriptor", "message", "date")
        check("%s: %s written%s: %s" % (what, w["variable"], " with warning 8" if by_index else "", w),
              w["result"] == "written" and (not by_index or (
                  w.get("responseCode") == 8 and WARNING in w.get("warning", ""))))


def command_line(ddhost, uri):
    edits = ("--edit", "parOperationCode=658", "--edit", "parTankShape=bypass")
    code, out, err = ddhost_run(ddhost, "--json", "--connect", uri, "session", "--upload", *edits)
    check("JSON edits: exit 0 (got %d) %s" % (code, err), code == 0)
    j = json.loads(out) if out else {}
    ops = j.get("operations", [])
    check("JSON edits: upload and two edits done: %s" % [o.get("result") for o in ops],
          [o.get("result") for o in ops] == ["done", "done", "done"])
    check_writes("JSON edits", [w for o in ops[1:] for w in o.get("writes", [])])
    check("JSON edits: no refusals: %s" % j.get("refusals"), j.get("refusals") == [])
    check("JSON edits: not refused", not j.get("refused", False))

    code, out, err = ddhost_run(ddhost, "--connect", uri, "session", *edits)
    check("text edits: exit 0 (got %d) %s" % (code, err), code == 0)
    marked = [line for line in out.splitlines() if "[written, response code 8: " + WARNING in line]
    check("text edits: each write marked with the warning:\n" + out, len(marked) >= 2)

    code, out, err = ddhost_run(ddhost, "--json", "--connect", uri, "session", "--upload",
                                "--download")
    check("JSON download: exit 0 (got %d) %s" % (code, err), code == 0)
    j = json.loads(out) if out else {}
    download = j.get("operations", [{}])[-1]
    check("JSON download done: %s" % download.get("reason"), download.get("result") == "done")
    check_writes("JSON download", [w for w in download.get("writes", [])
                                   if w["result"] not in ("readOnly", "hostOnly", "notHeld")])
    check("JSON download: no refusals: %s" % j.get("refusals"), j.get("refusals") == [])


def browser_api(server):
    status, edit = server.api("POST", "/api/edit", {"name": "parOperationCode", "value": "658"})
    check("browser: unlock answered (got %d)" % status, status == 200)
    status, edit = server.api("POST", "/api/edit", {"name": "parTankShape", "value": "bypass"})
    check("browser: tank shape edit answered (got %d)" % status, status == 200)
    op = edit.get("operation", {})
    check("browser: edit done: %s" % op, op.get("result") == "done")
    check_writes("browser", op.get("writes", []))
    check("browser: no refusals: %s" % edit.get("refusals"), edit.get("refusals") == [])


def browser_page(server):
    """The page in Chromium: the edit's message shows the warning."""
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        from selenium.webdriver.support.ui import Select
    except ImportError:
        print("SKIPPED (page): python3-selenium is not installed")
        return
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    driver_path = shutil.which("chromedriver")
    if not chromium or not driver_path:
        print("SKIPPED (page): chromium or chromedriver is not installed")
        return
    from browser_test import Page
    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage"):
        options.add_argument(arg)
    driver = webdriver.Chrome(service=Service(driver_path), options=options)
    try:
        driver.set_page_load_timeout(30)
        page = Page(driver)
        driver.get(server.url)
        page.until("page loaded", lambda: driver.execute_script(
            "return document.body.dataset.ready"))
        page.open_menu("CALIBRATION")
        select = Select(page.css('[data-editor="parTankShape"]'))
        other = next(o.text for o in select.options if o.text != select.first_selected_option.text)
        page.reloaded(lambda: page.apply("parTankShape", option_text=other))
        msg = page.row("parTankShape").find_element(page.By.CSS_SELECTOR, ".msg")
        check("page: the edit shows the warning: " + msg.text,
              "written, response code 8: " + WARNING in msg.text)
        check("page: a warning is no error (%s)" % msg.get_attribute("class"),
              "error" not in msg.get_attribute("class"))
    finally:
        driver.quit()


def main(ddhost):
    with DeviceServer(ddhost) as device, Relay(device.port, command=175, code=8) as relay:
        command_line(ddhost, relay.uri)
        with UiServer(ddhost, options=("--connect", relay.uri)) as server:
            browser_api(server)
            browser_page(server)
        check("the relay answered writes with the warning (%d)" % relay.changed,
              relay.changed > 0)
        check("ddhost ui ended cleanly (exit %s) %s" % (server.returncode, server.errors[-2000:]),
              server.ended_cleanly())
    return finish()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
