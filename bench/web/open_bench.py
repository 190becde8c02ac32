#!/usr/bin/python3
"""Opens FILE in the page (headless chromium, file://) RUNS times and prints, for each run, the
milliseconds from the file's choice to its listed games (the page's window.zuvexOpenedMs), the
number of games listed, and the page's message (where it says it lacks memory).
usage: open_bench.py PAGE FILE RUNS"""
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

page, file, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
options = webdriver.ChromeOptions()
options.binary_location = "/usr/bin/chromium"
for flag in ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--user-data-dir=" + tempfile.mkdtemp(prefix="zuvex-bench-")]:
    options.add_argument(flag)
driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
try:
    for _ in range(runs):
        # A fresh page each run: the same start as a user's.
        driver.get("file://" + page)
        while driver.execute_script("return document.body.dataset.ready") != "1":
            time.sleep(0.05)
        driver.find_element(By.ID, "open").send_keys(file)
        while driver.execute_script("return document.body.dataset.opens") != "1":
            time.sleep(0.02)
        ms, games, message = driver.execute_script(
            "return [window.zuvexOpenedMs || -1, zuvexCore.gameCount(),"
            " document.getElementById('message').textContent]")
        steps = driver.execute_script("return JSON.stringify(window.zuvexOpenTimes || {})")
        print(f"{ms:.1f} {games} {message}", flush=True)
        print(f"steps {steps}", file=sys.stderr, flush=True)
finally:
    driver.quit()
