#!/usr/bin/python3
"""Takes the README's screenshots of `ddhost ui` with the headless Chromium of
the browser tests: the basic-setup page and the linearisation curve, into
docs/. Usage: screenshots.py PATH_TO_DDHOST DOCS_DIR"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "frontends", "ui"))
from browser_test import Page, browser_or_skip  # noqa: E402
from ui_server import UiServer  # noqa: E402

# A tank that widens towards the middle: level (m) against volume (l).
POINTS = [(0.5, 400), (1.0, 1200), (1.5, 2300), (2.0, 3500), (2.5, 4600), (3.0, 5400),
          (3.5, 5800)]


def main(ddhost, docs):
    driver = browser_or_skip()
    try:
        with UiServer(ddhost) as server:
            edits = [("parOperationCode", 658)]
            for i, (level, volume) in enumerate(POINTS, start=1):
                edits += [("LEInputLevelManual_1_%d" % i, level), ("LE_InputVolume_1_%d" % i, volume)]
            for name, value in edits:
                server.api("POST", "/api/edit", {"name": name, "value": str(value)})
            page = Page(driver)
            driver.get(server.url)
            page.until("page loaded",
                       lambda: driver.execute_script("return document.body.dataset.ready"))
            page.open_menu("CALIBRATION")
            driver.save_screenshot(os.path.join(docs, "ui_basic_setup.png"))
            page.reloaded(lambda: page.css("#show-table").click())
            driver.save_screenshot(os.path.join(docs, "ui_linearisation.png"))
    finally:
        driver.quit()
    print("written: %s/ui_basic_setup.png, %s/ui_linearisation.png" % (docs, docs))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
