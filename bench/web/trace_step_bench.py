#!/usr/bin/python3
"""A step of the trace in the page, painted: the milliseconds the page takes, inside one call,
to move the hand model one move, build the scene, hand the drawing operations over and paint
them into the table image and onto the canvas (table.js go()), until the canvas has finished. Opens FILE's longest hand (by
its move count) in headless chromium from file://, and times every step forward from the start
to the end, every step back, and seeks from the end to the start and back, RUNS times, without
and with the hand analysis. Prints the median, 95th percentile and largest time of each.
Goal: 16 ms (one frame at 60 Hz) for every step. Last, a fixed computation of about a step's
length timed the same way: its largest times show what the machine's other work adds.
ZOOM is the page's zoom option (0: fit to the window, which is 1400 x 1000 here; 2: twice).
usage: trace_step_bench.py PAGE FILE [RUNS [ZOOM]]"""
import pathlib
import statistics
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

page, file = sys.argv[1], sys.argv[2]
runs = int(sys.argv[3]) if len(sys.argv) > 3 else 3
zoom = sys.argv[4] if len(sys.argv) > 4 else "0"
options = webdriver.ChromeOptions()
options.binary_location = "/usr/bin/chromium"
for flag in ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--window-size=1400,1000", "--user-data-dir=" + tempfile.mkdtemp(prefix="zuvex-bench-")]:
    options.add_argument(flag)
driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
js = driver.execute_script
try:
    driver.get(pathlib.Path(page).resolve().as_uri())
    while js("return document.body.dataset.ready") != "1":
        time.sleep(0.05)
    js("const z = document.getElementById('zoom'); z.value = arguments[0];"
       " z.dispatchEvent(new Event('change'))", zoom)
    driver.find_element(By.ID, "open").send_keys(str(pathlib.Path(file).resolve()))
    while js("return document.body.dataset.opens") != "1":
        time.sleep(0.02)
    # The longest hand of the file: the game and hand with the most moves.
    best = js("""
        const games = zuvexCore.gameCount();
        let best = [0, 0, -1];
        for (let g = 0; g < games; ++g) {
            zuvexLists.element('games', g).click();
            const hands = document.getElementById('hands').children.length;
            for (let h = 0; h < hands; ++h) {
                document.getElementById('hands').children[h].click();
                const r = zuvexCore.traceStart();
                if (r.ok && r.count > best[2]) best = [g, h, r.count];
            }
        }
        zuvexLists.element('games', best[0]).click();
        document.getElementById('hands').children[best[1]].click();
        return best;""")
    print(f"{file}: game {best[0] + 1} hand {best[1] + 1}, {best[2]} moves")
    js("document.getElementById('hands').dispatchEvent(new MouseEvent('dblclick', {bubbles: true}));"
       " document.getElementById('pause').click()")
    scale = js("const c = document.getElementById('table'); return c.width / 623")
    print(f"zoom option {zoom}: the canvas {scale:.2f} times the table")
    for analysis in (False, True):
        js("const a = document.getElementById('analysis'); if (a.checked !== arguments[0]) a.click()",
           analysis)
        times = js("""
            const n = zuvexTrace.state().count, runs = arguments[0];
            const t = { forward: [], back: [], seek: [] };
            // Reading a pixel back makes the canvas finish its drawing inside the timed part.
            const screen = document.getElementById('table').getContext('2d');
            const timed = (list, k) => { const s = performance.now(); zuvexTrace.goTo(k);
                                         screen.getImageData(0, 0, 1, 1);
                                         list.push(performance.now() - s); };
            for (let r = 0; r < runs; ++r) {
                zuvexTrace.goTo(0);
                for (let k = 1; k <= n; ++k) timed(t.forward, k);
                for (let k = n - 1; k >= 0; --k) timed(t.back, k);
                for (let k = 0; k < 10; ++k) { timed(t.seek, n); timed(t.seek, 0); }
            }
            return t;""", runs)
        for kind, values in times.items():
            values.sort()
            p95 = values[int(len(values) * 0.95) - 1]
            print(f"analysis {'on ' if analysis else 'off'} {kind:7}: median {statistics.median(values):6.2f} ms,"
                  f" 95% {p95:6.2f} ms, largest {values[-1]:6.2f} ms ({len(values)} steps)")
    # What the machine's other work does to a piece of work as long as a step, timed the same way
    # in the same page: a fixed computation (no allocation, no drawing) of about a millisecond.
    # Its largest times are the floor under a step's largest: the step's code cannot go below it.
    floor = js("""
        const t = [], a = new Float64Array(4096);
        for (let r = 0; r < 1000; ++r) {
            const s = performance.now();
            for (let k = 0; k < 120; ++k) for (let i = 0; i < a.length; ++i) a[i] = a[i] * 0.5 + i;
            t.push(performance.now() - s);
        }
        return t.sort((x, y) => x - y);""")
    print(f"fixed work      : median {statistics.median(floor):6.2f} ms,"
          f" 95% {floor[int(len(floor) * 0.95) - 1]:6.2f} ms, largest {floor[-1]:6.2f} ms ({len(floor)} runs)")
finally:
    driver.quit()
