#!/usr/bin/python3
"""Writes the README's pictures of the browser edition: OUT_DIR/zuvex-web-desktop.png (1024 x 768,
a hand traced to its end) and OUT_DIR/zuvex-web-phone.png (390 px wide at pixel ratio 2, the
lists above a hand being traced), from PAGE (build-web/zuvex.html) and FILE, in headless
chromium.
usage: tools/web-screenshots.py PAGE FILE OUT_DIR"""
import pathlib
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

page, file, out = (pathlib.Path(a).resolve() for a in sys.argv[1:4])


def browser(width, height, ratio):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ["--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                 "--hide-scrollbars", "--disable-background-networking",
                 "--user-data-dir=" + tempfile.mkdtemp(prefix="zuvex-shots-")]:
        options.add_argument(flag)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": width < 600})
    driver.get(page.as_uri())
    while driver.execute_script("return document.body.dataset.ready") != "1":
        time.sleep(0.05)
    driver.find_element(By.ID, "open").send_keys(str(file))
    while driver.execute_script("return document.body.dataset.opens") != "1":
        time.sleep(0.05)
    return driver


def trace(driver, game, hand, moves):
    js = driver.execute_script
    js("zuvexLists.element('games', arguments[0]).click();"
       "document.getElementById('hands').children[arguments[1]].click();"
       "document.getElementById('hands').dispatchEvent(new MouseEvent('dblclick', {bubbles: true}));"
       "document.getElementById('pause').click();"
       "zuvexTrace.goTo(arguments[2]); document.activeElement.blur();", game, hand, moves)
    time.sleep(0.3)


desktop = browser(1024, 768, 1)
try:
    trace(desktop, 0, 1, 999)
    desktop.save_screenshot(str(out / "zuvex-web-desktop.png"))
finally:
    desktop.quit()
phone = browser(390, 844, 2)
try:
    trace(phone, 0, 1, 40)
    phone.execute_script("document.querySelector('.hands').scrollIntoView()")
    time.sleep(0.2)
    phone.save_screenshot(str(out / "zuvex-web-phone.png"))
finally:
    phone.quit()
