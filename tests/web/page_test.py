#!/usr/bin/python3
"""The browser edition (build-web/zuvex.html, opened from file://) against zuvex-cli.

For every corpus file the page opens through its file input: its game list equals
`zuvex-cli list`; for every game its players, ranking and hands equal `zuvex-cli game`, every
hand's record equals `zuvex-cli hand`; the JSON download is byte-equal to `zuvex-cli export`;
the cut-outs of the game and of every hand are byte-equal to `zuvex-cli cut`; the records table
equals `zuvex-cli stats --format csv`. A typed user name (使用者指定) chooses the front seat as
`zuvex-cli game --user` does. Then: bad files (empty, random bytes, text without a
game) give a message naming the file and leave the page as it was; pasted score text opens
after its question; a generated file of 400 games lists them all, with elements made only for
the rows about the view; and after the page loaded the browser sent no request at all.

Debian's chromium, headless, driven by python3-selenium and chromium-driver.
"""
import argparse
import csv
import io
import json
import pathlib
import random
import shutil
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

CHROMIUM_FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                  "--no-first-run", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync", "--window-size=1200,900"]

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, flush=True)
    return ok


def expect_equal(got, want, what):
    if got == want:
        return True
    detail = ""
    if isinstance(got, list) and isinstance(want, list):
        for i, (g, w) in enumerate(zip(got, want)):
            if g != w:
                detail = f" (first difference at row {i + 1}: page {g!r}, cli {w!r})"
                break
        else:
            detail = f" (page {len(got)} rows, cli {len(want)})"
    elif isinstance(got, bytes) and isinstance(want, bytes):
        detail = f" (page {len(got)} bytes, cli {len(want)})"
    return check(False, what + detail)


class Cli:
    def __init__(self, path):
        self.path = path

    def run(self, *args):
        r = subprocess.run([self.path, *map(str, args)], capture_output=True, check=False)
        return r.returncode, r.stdout

    def lines(self, *args):
        rc, out = self.run(*args)
        text = out.decode("utf-8")
        return rc, text[:-1].split("\n") if text else []

    def game(self, file, game):
        """players, ranking, hands of `zuvex-cli game`."""
        _, lines = self.lines("game", file, game)
        sections, current = {}, None
        for line in lines:
            if line in ("players:", "ranking:", "hands:"):
                current = sections.setdefault(line[:-1], [])
            elif line.startswith("front: "):
                current = None
            elif current is not None:
                current.append(line)
        return sections

    def cut(self, file, *where):
        with tempfile.TemporaryDirectory() as d:
            out = pathlib.Path(d) / "cut.mjs"
            rc, _ = self.run("cut", file, *where, "-o", out)
            return out.read_bytes() if rc == 0 else None


class Page:
    def __init__(self, url, downloads):
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in CHROMIUM_FLAGS:
            options.add_argument(flag)
        self.profile = tempfile.mkdtemp(prefix="zuvex-web-profile-")
        options.add_argument("--user-data-dir=" + self.profile)
        options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.downloads = downloads
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": str(downloads)})
        self.driver.get(url)
        self.wait(lambda: self.js("return document.body.dataset.ready === '1'"), "page start")
        # What the browser sent to load the page; from here on it must send nothing.
        self.load_log = self.driver.get_log("performance")

    def quit(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def wait(self, condition, what, seconds=60):
        end = time.time() + seconds
        while time.time() < end:
            if condition():
                return True
            time.sleep(0.05)
        raise RuntimeError("timed out waiting for " + what)

    def opens(self):
        return int(self.js("return Number(document.body.dataset.opens || 0)"))

    def open(self, path):
        before = self.opens()
        self.driver.find_element(By.ID, "open").send_keys(str(pathlib.Path(path).resolve()))
        self.wait(lambda: self.opens() > before, f"opening {path}")

    def rows(self, list_id):
        """The texts of a list's row elements; the game list, which makes only the rows in
        sight, is scrolled through by the page (zuvexLists)."""
        return self.js("return zuvexLists.rows(arguments[0])", list_id)

    def click_row(self, list_id, row):
        self.js("zuvexLists.element(arguments[0], arguments[1]).click()", list_id, row)

    def text(self, element_id):
        return self.js("return document.getElementById(arguments[0]).textContent", element_id)

    def message(self):
        return self.text("message")

    def download(self, button):
        """Clicks button and returns the bytes of the file it downloads (None for none)."""
        for f in self.downloads.iterdir():
            f.unlink()
        self.driver.find_element(By.ID, button).click()
        end = time.time() + 10
        while time.time() < end:
            done = [f for f in self.downloads.iterdir() if not f.name.endswith(".crdownload")]
            if done:
                time.sleep(0.05)
                return done[0].read_bytes()
            time.sleep(0.05)
        return None

    def table(self, element_id):
        return self.js("return Array.from(document.querySelectorAll('#' + arguments[0] + ' tr'),"
                       " tr => Array.from(tr.cells, c => c.textContent))", element_id)

    def requests_since_load(self):
        """URLs the browser asked for after the page loaded: the network log's requests and the
        page's resource timings. Downloads the page made itself (blob:) are no request."""
        urls = []
        for entry in self.driver.get_log("performance"):
            event = json.loads(entry["message"])["message"]
            if event.get("method") == "Network.requestWillBeSent":
                urls.append(event["params"]["request"]["url"])
        urls += self.js("return performance.getEntriesByType('resource').map(e => e.name)")
        return [u for u in urls if not u.startswith("blob:")]


def check_file(page, cli, file):
    name = file.name
    page.open(file)
    _, games = cli.lines("list", file)
    expect_equal(page.rows("games"), games, f"{name}: game list")
    _, stats_csv = cli.run("stats", file, "--format", "csv")
    # The page shows "-" for a mean without a count, as the cli's text table does.
    want_stats = [row if r == 0 else [row[0]] + ["-" if c == "" else c for c in row[1:]]
                  for r, row in enumerate(csv.reader(io.StringIO(stats_csv.decode("utf-8"))))]
    for g in range(len(games)):
        page.click_row("games", g)
        want = cli.game(file, g + 1)
        for section in ("players", "ranking", "hands"):
            expect_equal(page.rows(section), want.get(section, []), f"{name} game {g + 1}: {section}")
        rc, json_text = cli.run("export", file, g + 1)
        got_json = page.download("export-json")
        if rc == 0:
            expect_equal(got_json, json_text, f"{name} game {g + 1}: JSON download")
        else:
            check(got_json is None and page.message() != "",
                  f"{name} game {g + 1}: the export fails in the cli; the page must say so")
        expect_equal(page.download("cut-game"), cli.cut(file, g + 1), f"{name} game {g + 1}: game cut-out")
        for h in range(len(want.get("hands", []))):
            page.click_row("hands", h)
            _, record = cli.lines("hand", file, g + 1, h + 1)
            expect_equal(page.text("record"), "\n".join(record), f"{name} game {g + 1} hand {h + 1}: record")
            expect_equal(page.download("cut-hand"), cli.cut(file, g + 1, h + 1),
                         f"{name} game {g + 1} hand {h + 1}: hand cut-out")
    page.driver.find_element(By.ID, "stats").click()
    expect_equal(page.table("stats-all"), want_stats,
                 f"{name}: records table of all players")


def check_bad_files(page, cli, good, work):
    """Bad input: a message naming the file; what the page showed stays and still works."""
    bad = {
        "empty.txt": b"",
        "random.bin": random.Random(26).randbytes(4096),
        "no-score.txt": "牌譜ではない文章です。\r\n東風荘\r\n".encode("cp932"),
    }
    page.open(good)
    page.click_row("games", 0)
    games, hands = page.rows("games"), page.rows("hands")
    for file_name, data in bad.items():
        path = work / file_name
        path.write_bytes(data)
        page.open(path)
        check(file_name in page.message(), f"{file_name}: the message names the file ({page.message()!r})")
        expect_equal(page.rows("games"), games, f"{file_name}: the game list stays")
        expect_equal(page.rows("hands"), hands, f"{file_name}: the hand list stays")
    # Still working: another game and hand can be chosen and read.
    page.click_row("games", len(games) - 1)
    _, record = cli.lines("hand", good, len(games), 1)
    expect_equal(page.text("record"), "\n".join(record), "after bad files: the last game's first hand")


def check_paste(page, cli, file):
    """Ctrl+V: score text opens after its question; other text gets the window's message."""
    def paste(text, answer):
        before = page.opens()
        page.js("const t = arguments[0]; setTimeout(() => { const d = new DataTransfer();"
                " d.setData('text/plain', t); document.dispatchEvent(new ClipboardEvent('paste',"
                " {clipboardData: d, bubbles: true})); }, 0)", text)
        if answer is not None:
            page.wait(lambda: _alert(page) is not None, "the paste question")
            alert = page.driver.switch_to.alert
            check(alert.text == "クリップボードから牌譜データを取り込みます", f"paste question {alert.text!r}")
            alert.accept() if answer else alert.dismiss()
        page.wait(lambda: page.opens() > before, "the paste")

    paste("ただの文章", None)
    check(page.message() == "クリップボードの内容が牌譜データではありません", "paste of other text")
    shown = page.rows("games")
    text = file.read_bytes().decode("cp932")
    paste(text, False)
    expect_equal(page.rows("games"), shown, "paste answered No: nothing changes")
    paste(text, True)
    _, games = cli.lines("list", file)
    expect_equal(page.rows("games"), games, "pasted text: game list")
    _, hands = cli.lines("game", file, 1)
    check(len(page.rows("hands")) > 0, "pasted text: its first game is shown")


def check_user_name(page, cli, file):
    """使用者指定: the typed name's player is chosen as the front seat, as `game --user`."""
    page.open(file)
    _, games = cli.lines("list", file)
    for g in range(len(games)):
        players = cli.game(file, g + 1).get("players", [])
        for p, row in enumerate(players):
            name = row.split("/")[0].split(" ")[0]
            if not name:
                continue
            page.js("const n = document.getElementById('user-name'); n.value = arguments[0];"
                    " document.getElementById('use-user').checked = true;", name)
            page.click_row("games", g)
            _, lines = cli.lines("game", file, g + 1, "--user", name)
            front = int(next(line for line in lines if line.startswith("front: "))[7:])
            chosen = page.js("return Array.from(document.getElementById('players').children)"
                             ".findIndex(r => r.classList.contains('chosen'))")
            expect_equal(chosen, front, f"{file.name} game {g + 1}: front seat for {name!r}")
    page.js("document.getElementById('use-user').checked = false;"
            " document.getElementById('user-name').value = '';")


def check_long_list(page, cli, gen, work):
    """A file of many games: the game list makes elements only for the rows about the view, and
    wherever it is scrolled each row element in the box's view is there and holds its row's
    text, as `zuvex-cli list`; the keys move the chosen row into view; every row can be read."""
    file = work / "many-games.txt"
    subprocess.run([gen, "--seed", "26", "--games", "400", "-o", file], check=True)
    page.open(file)
    _, games = cli.lines("list", file)
    check(len(games) >= 400, f"the generated file lists {len(games)} games")
    shown = """
        const box = document.getElementById('games'), r = box.getBoundingClientRect();
        return Array.from(box.children, el => { const e = el.getBoundingClientRect();
            return [Number(el.dataset.row), el.textContent, e.bottom > r.top && e.top < r.bottom,
                    el.classList.contains('chosen')]; });"""
    for where in ("top", "middle", "bottom"):
        page.js("const box = document.getElementById('games');"
                " box.scrollTop = {top: 0, middle: box.scrollHeight / 2,"
                " bottom: box.scrollHeight}[arguments[0]];", where)
        time.sleep(0.2)  # the scroll event, then a frame
        rows = page.js(shown)
        check(0 < len(rows) < 100, f"{where}: {len(rows)} row elements for {len(games)} games")
        numbers = [n for n, _, _, _ in rows]
        check(numbers == list(range(numbers[0], numbers[0] + len(numbers))),
              f"{where}: the elements are consecutive rows in order ({numbers[:3]}...)")
        expect_equal([t for _, t, _, _ in rows], games[numbers[0]:numbers[0] + len(rows)],
                     f"{where}: the rows' texts")
        in_view = [n for n, _, seen, _ in rows if seen]
        check(len(in_view) >= 5, f"{where}: rows in the box's view ({len(in_view)})")
        if where == "bottom":
            check(numbers[-1] == len(games) - 1, f"bottom: the last row is there ({numbers[-1]})")
    page.js("document.getElementById('games').focus()")
    for key, want in ((Keys.END, len(games) - 1), (Keys.HOME, 0), (Keys.PAGE_DOWN, 10)):
        page.driver.switch_to.active_element.send_keys(key)
        chosen = [(n, seen) for n, _, seen, c in page.js(shown) if c]
        expect_equal(chosen, [(want, True)], f"key {key!r}: the chosen row, in view")
    expect_equal(page.rows("games"), games, "every row of the long list")


def _alert(page):
    try:
        return page.driver.switch_to.alert
    except Exception:  # no alert yet
        return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True, type=pathlib.Path)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--corpus", required=True, type=pathlib.Path)
    parser.add_argument("--gen", required=True, help="zuvex-gen, for a file of many games")
    args = parser.parse_args()
    if not args.page.is_file():
        print(f"no page at {args.page}: build it with tools/build-web.sh", file=sys.stderr)
        return 1
    files = sorted(args.corpus.glob("[0-9][0-9]-*.txt"))
    if not files:
        print(f"no corpus files in {args.corpus}", file=sys.stderr)
        return 1
    cli = Cli(args.cli)
    with tempfile.TemporaryDirectory(prefix="zuvex-web-") as tmp:
        work = pathlib.Path(tmp)
        downloads = work / "downloads"
        downloads.mkdir()
        page = Page(args.page.resolve().as_uri(), downloads)
        try:
            for file in files:
                print("file:", file.name, flush=True)
                check_file(page, cli, file)
            check_user_name(page, cli, files[2])
            check_bad_files(page, cli, files[0], work)
            check_paste(page, cli, files[1])
            check_long_list(page, cli, args.gen, work)
            expect_equal(page.requests_since_load(), [], "requests after the page loaded")
        finally:
            page.quit()
    print(f"{len(failures)} failures" if failures else "all checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
