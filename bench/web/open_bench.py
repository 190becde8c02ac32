#!/usr/bin/python3
"""Opens FILE in the page (headless chromium, file://) RUNS times and prints, for each run, the
milliseconds from the file's choice to its listed games (the page's window.zuvexOpenedMs), the
number of games listed, and the page's message (where it says it lacks memory). Then, RUNS
times in the same browser, the browser's read of the file alone (into one buffer, as the page
reads it, with nothing else done): "read MS".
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
    # The read alone: a file input of the bench's own, on a fresh page each run.
    for _ in range(runs):
        driver.get("file://" + page)
        while driver.execute_script("return document.body.dataset.ready") != "1":
            time.sleep(0.05)
        driver.execute_script("""
            const input = document.createElement('input');
            input.type = 'file';
            input.id = 'bench-read';
            document.body.append(input);
            input.addEventListener('change', async () => {
                const file = input.files[0], started = performance.now();
                try {
                    let buffer = new ArrayBuffer(file.size), at = 0;
                    const reader = file.stream().getReader({ mode: 'byob' });
                    while (at < buffer.byteLength) {
                        const { done, value } = await reader.read(
                            new Uint8Array(buffer, at, Math.min(1 << 20, buffer.byteLength - at)));
                        if (done) break;
                        buffer = value.buffer;
                        at += value.length;
                    }
                    window.benchReadMs = performance.now() - started;
                } catch (e) {
                    window.benchReadMs = -1; // the browser would not hold it
                }
            });""")
        driver.find_element(By.ID, "bench-read").send_keys(file)
        while driver.execute_script("return window.benchReadMs") is None:
            time.sleep(0.02)
        print(f"read {driver.execute_script('return window.benchReadMs'):.1f}", flush=True)
finally:
    driver.quit()
