#!/usr/bin/python3
"""The browser front end as a user meets it: `ddhost ui` started, its page
opened in headless Chromium (driven by Selenium), each step checked on the
page's content. Prints SKIPPED and exits 77 when Chromium, chromedriver or
Selenium are missing.
Usage: browser_test.py PATH_TO_DDHOST"""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_server import UiServer, check, finish  # noqa: E402

SKIP = 77


def browser_or_skip():
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
    except ImportError:
        print("SKIPPED: python3-selenium is not installed")
        sys.exit(SKIP)
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    driver = shutil.which("chromedriver")
    if not chromium or not driver:
        print("SKIPPED: chromium or chromedriver is not installed")
        sys.exit(SKIP)
    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                "--window-size=1280,900"):
        options.add_argument(arg)
    return webdriver.Chrome(service=Service(driver), options=options)


class Page:
    """The page in the browser, with waits on its content."""

    def __init__(self, driver):
        from selenium.webdriver.common.by import By
        from selenium.webdriver.support.ui import WebDriverWait
        self.d, self.By, self.Wait = driver, By, WebDriverWait

    def css(self, selector):
        return self.d.find_element(self.By.CSS_SELECTOR, selector)

    def all(self, selector):
        return self.d.find_elements(self.By.CSS_SELECTOR, selector)

    def until(self, what, condition, timeout=30):
        return self.Wait(self.d, timeout, poll_frequency=0.1).until(lambda d: condition(), what)

    def text(self, selector):
        found = self.all(selector)
        return found[0].text if found else None

    def reloaded(self, action):
        """Runs `action` and waits until the page has loaded afresh."""
        before = self.d.execute_script("return document.body.dataset.ready")
        action()
        self.until("page reloaded",
                   lambda: self.d.execute_script("return document.body.dataset.ready") != before)

    def open_menu(self, menu):
        self.reloaded(lambda: self.css('#tree a[data-menu="%s"], #frame-menus a[data-menu="%s"]'
                                       % (menu, menu)).click())

    def row(self, name):
        return self.css('tr[data-name="%s"]' % name)

    def apply(self, name, value=None, option_text=None):
        editor = self.css('[data-editor="%s"]' % name)
        if option_text is not None:
            from selenium.webdriver.support.ui import Select
            Select(editor).select_by_visible_text(option_text)
        else:
            editor.clear()
            editor.send_keys(value)
        self.row(name).find_element(self.By.CSS_SELECTOR, "button.apply").click()

    def dialog_done(self):
        self.until("job ended", lambda: (self.text("#job-ended") or "") != "" and
                   self.css("#dialog-close").is_displayed(), timeout=60)


def run(page, server):
    d = page.d
    d.get(server.url)
    page.until("page loaded", lambda: d.execute_script("return document.body.dataset.ready"))
    name = page.text("#device-name")
    check("header names the device as the description does: " + name,
          name == "Orvanta Sondaro T / KRT 60x / V5.xx")
    check("online", page.text("#online") == "online")

    # A download asks first, listing what it would change on the device: the
    # output damping given at the start (the device's value not read yet).
    page.css("#do-download").click()
    page.until("download preview", lambda: page.css("#dialog-abort").is_displayed())
    changes = [r.text for r in page.all("#preview-changes tr")]
    check("download preview lists the given value: %s" % changes,
          any("12 s" in c and "not read" in c for c in changes))
    page.css("#dialog-abort").click()
    _, job = server.api("GET", "/api/job")
    check("download cancelled: nothing ran (%s)" % job.get("kind"), job.get("kind") != "download")

    # Basic setup, locked: read-only.
    page.open_menu("CALIBRATION")
    english_title = page.text("#page-title")
    check("basic setup opened: " + english_title, english_title != "")
    tank_label = page.row("parTankShape").find_element(page.By.CSS_SELECTOR, "td.label").text
    was_read_only = page.row("parTankShape").get_attribute("data-readonly")
    print("     locked: parTankShape read-only =", was_read_only, "lock =", page.text("#lock"))

    # Unlock with 658 and see the page become editable.
    page.open_menu("OPERATING_PARAMETER")
    page.reloaded(lambda: page.apply("parOperationCode", "658"))
    page.until("unlocked", lambda: page.text("#lock") == "user")
    check("lock shows user", page.text("#lock") == "user")
    page.open_menu("CALIBRATION")
    check("basic setup editable after unlocking",
          page.row("parTankShape").get_attribute("data-readonly") == "false" and
          page.css('[data-editor="parTankShape"]').is_enabled())
    check("it was read-only before", was_read_only == "true")

    # Change the tank shape with the drop-down and see the device hold it.
    from selenium.webdriver.support.ui import Select
    select = Select(page.css('[data-editor="parTankShape"]'))
    current = select.first_selected_option.text
    other = next(o.text for o in select.options if o.text != current)
    page.reloaded(lambda: page.apply("parTankShape", option_text=other))
    shown = page.row("parTankShape").find_element(page.By.CSS_SELECTOR, ".shown").text
    msg = page.row("parTankShape").find_element(page.By.CSS_SELECTOR, ".msg").text
    check("tank shape now %r (was %r), read back from the device: %s" % (shown, current, msg),
          shown == other and "written" in msg)
    check("no internal name in the result: " + msg, "_" not in msg and "readOnly" not in msg)

    # An out-of-limits empty calibration: refused by the server's check with
    # the device's limit, nothing sent.
    before = page.row("parEmptyCalibration").find_element(page.By.CSS_SELECTOR, ".shown").text
    page.apply("parEmptyCalibration", "99999")
    page.until("refusal shown", lambda: "not sent" in page.row("parEmptyCalibration")
               .find_element(page.By.CSS_SELECTOR, ".msg").text)
    msg = page.row("parEmptyCalibration").find_element(page.By.CSS_SELECTOR, ".msg").text
    check("empty calibration refused: " + msg, "above the maximum" in msg)
    page.open_menu("CALIBRATION")
    after = page.row("parEmptyCalibration").find_element(page.By.CSS_SELECTOR, ".shown").text
    check("empty calibration unchanged on the device (%s)" % after, after == before)

    # Another tab changes the value this page shows: this page's edit is
    # refused with the value held now, nothing is sent; shown afresh, it goes.
    status, answer = server.api("POST", "/api/edit", {"name": "parEmptyCalibration", "value": "15"})
    check("the other tab's edit is written (%s)" % status, status == 200)
    page.reloaded(lambda: page.apply("parEmptyCalibration", "12"))
    row = page.row("parEmptyCalibration")
    msg = row.find_element(page.By.CSS_SELECTOR, ".msg").text
    shown = row.find_element(page.By.CSS_SELECTOR, ".shown").text
    check("stale edit refused with the value now: %s (shows %s)" % (msg, shown),
          "changed since it was shown: 15.000 m (not sent)" in msg and shown == "15.000")
    _, now = server.api("GET", "/api/page?menu=CALIBRATION")
    held = [i.get("value") for i in now["items"] if i.get("name") == "parEmptyCalibration"]
    check("the device still holds the other tab's value (%s)" % held, held == [15.0])
    page.reloaded(lambda: page.apply("parEmptyCalibration", "12"))
    msg = page.row("parEmptyCalibration").find_element(page.By.CSS_SELECTOR, ".msg").text
    check("edited again on the current value: " + msg, "written" in msg)

    # Run the restart method and answer its prompt.
    page.css('button[data-method="Restart_Device"]').click()
    page.until("prompt shown", lambda: page.css("#dialog-yes").is_displayed())
    prompt = page.text("#dialog-text")
    check("restart asks: " + prompt, prompt != "")
    # The page opened afresh while the method waits: its prompt again.
    d.refresh()
    page.until("prompt shown after the reload", lambda: page.css("#dialog-yes").is_displayed()
               and page.text("#dialog-text") == prompt)
    title = page.text("#dialog-title")
    check("after a reload the prompt again, titled %r" % title, title != "" and "_" not in title)
    page.css("#dialog-yes").click()
    page.dialog_done()
    ended = page.text("#job-ended")
    check("restart ended, named by its label: " + ended, ended != "" and "_" not in ended)
    page.reloaded(lambda: page.css("#dialog-close").click())

    # Upload with progress.
    page.css("#do-upload").click()
    page.dialog_done()
    progress = page.css("#progress")
    check("upload done: " + page.text("#job-ended"), "values read" in page.text("#job-ended"))
    check("progress bar shown and full (%s of %s): %s" % (
        progress.get_attribute("value"), progress.get_attribute("max"), page.text("#progress-text")),
        progress.is_displayed() and int(progress.get_attribute("max")) > 1 and
        progress.get_attribute("value") == progress.get_attribute("max"))
    page.reloaded(lambda: page.css("#dialog-close").click())

    # Edit two table points and see the curve change.
    page.reloaded(lambda: page.css("#show-table").click())
    curve_before = page.css("#curve polyline").get_attribute("points")
    heads = [th.text for th in page.all("table thead th")]
    check("table columns with their units: %s" % heads, "level m" in heads and "volume %" in heads)
    from selenium.webdriver.common.keys import Keys
    for field, value in (("x1", "2"), ("y1", "500"), ("x2", "4"), ("y2", "1500")):
        page.reloaded(lambda: page.css('[data-point="%s"]' % field).send_keys(
            Keys.CONTROL, "a", Keys.NULL, value, Keys.TAB))
    curve_after = page.css("#curve polyline").get_attribute("points")
    check("curve changed: %r -> %r" % (curve_before, curve_after), curve_after != curve_before)
    check("grid holds the new points", page.css('[data-point="y1"]').get_attribute("value") == "500"
          and page.css('[data-point="x2"]').get_attribute("value") == "4")
    check("curve has the origin and both points", len(curve_after.split()) == 3)
    # Written to the device with the description's table method: its verdict.
    # A table that does not rise is warned about before it is written.
    page.reloaded(lambda: page.css('[data-point="x2"]').send_keys(
        Keys.CONTROL, "a", Keys.NULL, "1", Keys.TAB))
    page.css("#table-write").click()
    page.until("table write preview", lambda: page.css("#dialog-abort").is_displayed())
    warning = page.text("#dialog-result") or ""
    check("a table that does not rise is warned about: %r" % warning,
          "point 2 does not rise above point 1" in warning)
    page.css("#dialog-abort").click()
    page.reloaded(lambda: page.css('[data-point="x2"]').send_keys(
        Keys.CONTROL, "a", Keys.NULL, "4", Keys.TAB))
    page.css("#table-write").click()
    page.until("table write preview", lambda: page.css("#dialog-yes").is_displayed())
    changed = [r.get_attribute("data-name") for r in page.all("#preview-changes tr")]
    notes = page.text("#dialog-result") or ""
    check("table write preview lists the edited points %s and the switch: %r" % (changed, notes),
          {"LEInputLevelManual_1_1", "LE_InputVolume_1_1", "LEInputLevelManual_1_2",
           "LE_InputVolume_1_2"} <= set(changed) and "switched on" in notes)
    page.css("#dialog-yes").click()
    page.dialog_done()
    ended = page.text("#job-ended")
    check("table write ended: " + ended + " " + (page.text("#job-reason") or ""),
          ended != "" and "writeTable" not in ended)
    page.reloaded(lambda: page.css("#dialog-close").click())
    check("verdict shown: " + page.text("#verdict").replace("\n", "; "), page.text("#verdict") != "")

    # Switch to German and see the labels change.
    page.open_menu("CALIBRATION")
    page.reloaded(lambda: Select(page.css("#lang")).select_by_value("de"))
    german_title = page.text("#page-title")
    german_tank = page.row("parTankShape").find_element(page.By.CSS_SELECTOR, "td.label").text
    check("German title %r (English %r)" % (german_title, english_title),
          german_title != english_title)
    check("German label %r (English %r)" % (german_tank, tank_label), german_tank != tank_label)


def main(ddhost):
    driver = browser_or_skip()
    try:
        with UiServer(ddhost, options=("--set", "parOutputDamping=12")) as server:
            driver.set_page_load_timeout(30)
            run(Page(driver), server)
    finally:
        driver.quit()
    check("server ended cleanly on SIGTERM (exit %s) %s" % (server.returncode,
                                                           server.errors[-2000:]),
          server.ended_cleanly())
    return finish()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
