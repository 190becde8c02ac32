#!/usr/bin/python3
"""The trace in the browser edition (build-web/zuvex.html, from file://) against zuvex-cli.

Under the coded tile sheet (every pixel names its orientation copy, cell and place in the cell,
as tests/render/CodedSheet.h; written here as a BMP from the same formula) the page is given the
sheet through its options (`sheet`), and hands are traced with the page's own keys: to the end
(End), from the starting table on (→ and ←), and by the seek bar. At each position every pixel
that shows a tile cell (or a claimed tile's XORed cell) in the table image is the same as in
`zuvex-cli trace FILE GAME HAND --forward K --png OUT --sheet SHEET` of that move, and the
other way round; the texts (names, captions, result) are left out, as their font differs.
The seek bar says "n / N" with N the moves up to the one that ends the hand in the cli's move
list. Then the keys and buttons of the table (Enter, Space, ←, →, Home, End, Page Up, Page Down,
Escape, A, held run buttons, a tap on either half), the hide boxes and 伏牌ﾓｰﾄﾞ (hidden hands show
the hidden-tile picture's half, every hand opens at the end), the front player, the zoom (a
whole-number zoom repeats each table pixel), sound cues on the moves that have one, the options
kept in localStorage over a reload, and the phone width (lists above the table, the table as
wide as the page). A step puts only what changed on the table image and the canvas: at every
position reached, with texts and analysis, both equal the position painted whole.
"""
import argparse
import base64
import pathlib
import struct
import subprocess
import sys
import tempfile
import time
import zlib

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.common.action_chains import ActionChains

sys.path.insert(0, str(pathlib.Path(__file__).parent))
from page_test import Cli, Page, check, expect_equal, failures  # noqa: E402

W, H = 623, 489
GREEN = (0, 128, 0)


# ---- the coded sheet, written from CodedSheet.h's formula ------------------------------------
def coded_cell_rect(o, c, r):
    if o == 1:
        return 20 * c, 28 * r, 20, 28
    if o == 2:
        return 140 + 28 * r, 300 - 20 * c, 28, 20
    if o == 3:
        return 340 - 20 * c, 112 - 28 * r, 20, 28
    return 112 - 28 * r, 140 + 20 * c, 28, 20


def coded_sheet_bmp():
    w, h = 360, 320
    px = [[(0, 0, 0)] * w for _ in range(h)]
    for o in range(1, 5):
        for r in range(5):
            for c in range(9):
                x0, y0, cw, ch = coded_cell_rect(o, c, r)
                for v in range(ch):
                    for u in range(cw):
                        px[y0 + v][x0 + u] = ((o << 4) | c, (r << 5) | u, v)
    row_size = (w * 3 + 3) // 4 * 4
    data = bytearray()
    for y in range(h - 1, -1, -1):  # bottom-up rows
        row = bytearray()
        for (red, green, blue) in px[y]:
            row += bytes((blue, green, red))
        row += b"\0" * (row_size - len(row))
        data += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return header + info + bytes(data)


def decode(p):
    """The coded pixel (o, c, r, u, v) of an RGB triple, or None."""
    red, green, blue = p
    o = red >> 4
    if o < 1 or o > 4 or (red & 15) > 8 or (green >> 5) > 4 or (green & 31) > 27 or blue > 27:
        return None
    return o, red & 15, green >> 5, green & 31, blue


def classify(p):
    """('tile', cell), ('claim', cell) for a cell XORed by the claim mark, ('red', None) for the
    turn marker and the winning tile's frame, or None."""
    if p == (255, 0, 0):
        return "red", None
    d = decode(p)
    if d:
        return "tile", d
    d = decode((p[0] ^ 0xFF, p[1] ^ 0x7F, p[2] ^ 0xFF))
    return ("claim", d) if d else None


# ---- PNG reading (zuvex-cli's pictures), no imaging library needed ---------------------------
def read_png(data):
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, idat, width, height, colour = 8, b"", 0, 0, 0
    while at < len(data):
        n, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + n]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and interlace == 0 and colour in (2, 6)
        elif kind == b"IDAT":
            idat += body
        at += 12 + n
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    out, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        out.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(width)])
        prev = line
    return out


class TracePage(Page):
    def state(self):
        return self.js("return zuvexTrace.state()")

    def pixels(self):
        raw = base64.b64decode(self.js("return zuvexTrace.pixels()"))
        return [[tuple(raw[(y * W + x) * 4:(y * W + x) * 4 + 3]) for x in range(W)] for y in range(H)]

    def key(self, key):
        ActionChains(self.driver).send_keys(key).perform()

    def position(self):
        return self.state()["position"]

    def visible(self, element_id):
        return self.js("const e = document.getElementById(arguments[0]);"
                       " return !!(e.offsetWidth || e.offsetHeight) && !e.closest('[hidden]')", element_id)


def compare_pictures(page_px, cli_px, what):
    """Every tile (or claimed tile) pixel of either picture, and every pixel of the turn marker
    and the winning tile's frame, is the same pixel in the other."""
    tiles = 0
    for y in range(H):
        for x in range(W):
            a, b = classify(page_px[y][x]), classify(cli_px[y][x])
            if a is None and b is None:
                continue
            tiles += 1
            if a != b:
                return check(False, f"{what}: at ({x},{y}) page {page_px[y][x]} {a}, cli {cli_px[y][x]} {b}")
    return check(tiles > 3000, f"{what}: only {tiles} tile pixels") or True


def end_of(cli, file, game, hand):
    """Moves up to the one that ends the hand (a win or 0E), from the cli's move list."""
    _, lines = cli.lines("trace", file, game, hand, "--forward", "0")
    moves = lines[1:lines.index("[END]")] if "[END]" in lines else []
    for i, m in enumerate(moves):
        if m == "0E" or (len(m) >= 2 and m[1] == "A"):
            return i + 1
    return len(moves)


def cli_picture(cli, file, game, hand, forward, front, sheet, work):
    out = work / "cli.png"
    rc, _ = cli.run("trace", file, game, hand, "--forward", forward, "--front", front,
                    "--png", out, "--sheet", sheet)
    return read_png(out.read_bytes()) if rc == 0 else None


def open_hand(page, file, game, hand):
    page.open(file)
    page.click_row("games", game - 1)
    page.click_row("hands", hand - 1)


def start_trace(page):
    page.js("document.getElementById('hands').focus()")
    page.key(Keys.ENTER)
    page.wait(lambda: page.visible("table"), "the table")
    page.key(" ")  # pause the playing trace
    page.wait(lambda: not page.state()["playing"], "the pause")


def choose_sheet(page, sheet):
    page.driver.find_element(By.ID, "options").click()
    page.driver.find_element(By.ID, "sheet").send_keys(str(sheet))
    page.wait(lambda: page.text("sheet-name") == sheet.name, "the coded sheet")
    page.js("document.getElementById('options-dialog').close()")


def check_pictures(page, cli, file, sheet, work, hands):
    """Hands traced to the end, from the start, and by seeking, against the cli's pictures."""
    for game, hand, front in hands:
        what = f"{file.name} game {game} hand {hand} front {front}"
        page.js("zuvexTrace.stop && zuvexTrace.stop()")
        open_hand(page, file, game, hand)
        page.click_row("players", front)
        start_trace(page)
        page.js("zuvexTrace.setTexts(false)")
        n = end_of(cli, file, game, hand)
        expect_equal(page.text("seek-text"), f"{page.position()} / {n}", f"{what}: the seek text")
        page.key(Keys.END)
        expect_equal(page.position(), n, f"{what}: End")
        compare_pictures(page.pixels(), cli_picture(cli, file, game, hand, n, front, sheet, work),
                         f"{what}: at the end")
        page.key(Keys.HOME)
        for k in (1, 2, 3):
            page.key(Keys.ARROW_RIGHT)
        expect_equal(page.position(), 3, f"{what}: three times →")
        compare_pictures(page.pixels(), cli_picture(cli, file, game, hand, 3, front, sheet, work),
                         f"{what}: move 3")
        # Back from the end by the seek bar, and one step back with ←.
        mid = n * 2 // 3
        page.js("const s = document.getElementById('seek'); s.value = arguments[0];"
                " s.dispatchEvent(new Event('input'))", mid + 1)
        page.key(Keys.ARROW_LEFT)
        expect_equal(page.position(), mid, f"{what}: seek and ←")
        compare_pictures(page.pixels(), cli_picture(cli, file, game, hand, mid, front, sheet, work),
                         f"{what}: move {mid}")
        page.js("zuvexTrace.setTexts(true)")
        page.key(Keys.ESCAPE)


def check_changes_only(page, file, game, hand):
    """A step puts on the table image and the canvas only what changed: at every position
    reached forward, back, by seeking, with the analysis, after the hide boxes and another front,
    with the texts drawn, at a whole-number zoom and at a smoothed one, the image and the canvas
    are the same pixels as that position painted whole on a cleared image and canvas."""
    open_hand(page, file, game, hand)
    start_trace(page)
    page.js("zuvexTrace.setTexts(true)")
    page.driver.set_script_timeout(300)
    for zoom, size in (("2", (1400, 1100)), ("0", (1200, 900))):
        page.driver.set_window_size(*size)
        page.js("const z = document.getElementById('zoom'); z.value = arguments[0];"
                " z.dispatchEvent(new Event('change'));", zoom)
        scale, diffs = page.js("""
            const t = zuvexTrace, n = t.state().count, out = [];
            const at = (what) => { const d = t.wholeDifference(); if (d[0] || d[1]) out.push([what, d]); };
            const analysis = document.getElementById('analysis');
            for (const on of [false, true]) {
                if (analysis.checked !== on) analysis.click();
                t.goTo(0);
                for (let k = 1; k <= n; ++k) { t.goTo(k); if (k % 3 === 0 || on) at(`${on} forward ${k}`); }
                for (let k = n - 1; k >= 0; k -= 7) { t.goTo(k); at(`${on} back ${k}`); }
                for (const k of [n, 0, n >> 1, n, 1]) { t.goTo(k); at(`${on} seek ${k}`); }
            }
            document.getElementById('hide-2').click(); at('hide box');
            t.goTo(n >> 1); at('hidden, seek');
            document.getElementById('hide-2').click();
            document.getElementById('players').children[2].click(); at('front 3');
            t.goTo(n); at('front 3, end');
            document.getElementById('players').children[0].click();
            if (analysis.checked) analysis.click();
            return [t.wholeDifference()[2], out];""")
        check(zoom == "0" or scale == 2, f"zoom {zoom}: the table at {scale} device pixels a pixel")
        expect_equal(diffs, [], f"{file.name} game {game} hand {hand} zoom {zoom}: steps against whole pictures")
    page.key(Keys.ESCAPE)


def check_keys(page, cli, file):
    """The table's keys and buttons, as the window's."""
    open_hand(page, file, 1, 1)
    hands = page.rows("hands")
    page.js("document.getElementById('speed').value = 0;"
            " document.getElementById('speed').dispatchEvent(new Event('input'))")
    page.js("document.getElementById('hands').focus()")
    page.key(Keys.ENTER)
    n = end_of(cli, file, 1, 1)
    page.wait(lambda: page.position() == n, "Enter plays the hand to its end")
    check(not page.visible("lists"), "the table replaces the lists")
    check(not page.state()["playing"], "the trace stops at the end")
    page.js("document.getElementById('speed').value = 1000;"
            " document.getElementById('speed').dispatchEvent(new Event('input'))")
    page.key(Keys.HOME)
    expect_equal(page.position(), 0, "Home")
    page.key(" ")
    check(page.state()["playing"], "Space plays")
    page.key(" ")
    check(not page.state()["playing"], "Space pauses")
    page.key(Keys.ARROW_RIGHT)
    page.key(Keys.ARROW_RIGHT)
    page.key(Keys.ARROW_LEFT)
    expect_equal(page.position(), 1, "→ → ←")
    page.key(Keys.END)
    expect_equal(page.position(), n, "End")
    expect_equal(page.text("seek-text"), f"{n} / {n}", "the seek text at the end")
    page.key("a")
    check(page.js("return document.getElementById('analysis').checked"), "A turns the analysis on")
    page.key("a")
    check(not page.js("return document.getElementById('analysis').checked"), "A again turns it off")
    # A held run button runs while held; a click is one step.
    page.key(Keys.HOME)
    # (The pointer events are sent from the page: a loaded machine could stretch a click past
    # the hold's delay.)
    press = ("document.getElementById(arguments[0]).dispatchEvent("
             "new PointerEvent(arguments[1], {bubbles: true, isPrimary: true}))")
    page.js(press, "step-forward", "pointerdown")
    time.sleep(1.2)
    page.js(press, "step-forward", "pointerup")
    check(page.position() > 3, f"held ▶ runs forward ({page.position()})")
    at = page.position()
    page.js(press + "; " + press.replace("arguments[1]", "arguments[2]"), "step-back", "pointerdown", "pointerup")
    expect_equal(page.position(), at - 1, "a click on ◀ is one step back")
    page.js(press, "step-back", "pointerdown")
    time.sleep(1.2)
    page.js(press, "step-back", "pointerup")
    check(page.position() < at - 4, f"held ◀ runs back ({page.position()})")
    page.key(Keys.HOME)
    page.key(Keys.ARROW_RIGHT)
    page.key(Keys.ARROW_RIGHT)
    at = page.position()
    # A tap on the right half steps forward, on the left half back.
    canvas = page.driver.find_element(By.ID, "table")
    width = canvas.size["width"]
    # (Offsets from the canvas's centre.)
    ActionChains(page.driver).move_to_element_with_offset(canvas, width // 4, 0).click().perform()
    expect_equal(page.position(), at + 1, "a tap on the right half")
    ActionChains(page.driver).move_to_element_with_offset(canvas, -width // 4, 0).click().perform()
    ActionChains(page.driver).move_to_element_with_offset(canvas, -width // 4, 0).click().perform()
    expect_equal(page.position(), at - 1, "a tap on the left half")
    if len(hands) > 1:
        page.key(Keys.PAGE_DOWN)
        check(page.js("return document.getElementById('hands').children[1].classList.contains('chosen')"),
              "Page Down traces the next hand")
        check(page.position() <= 1, "the next hand starts from its starting table")
        page.key(" ")
        page.key(Keys.PAGE_UP)
        check(page.js("return document.getElementById('hands').children[0].classList.contains('chosen')"),
              "Page Up traces the previous hand")
    page.key(Keys.ESCAPE)
    check(page.visible("lists") and not page.visible("table"), "Escape goes back to the lists")
    page.driver.find_element(By.ID, "back-to-lists")  # present


def check_hiding(page, cli, file, sheet, work):
    """伏牌ﾓｰﾄﾞ hides the other hands; a hide box hides one; all open at the end."""
    open_hand(page, file, 1, 1)
    page.js("const h = document.getElementById('hide-mode'); h.checked = true;"
            " h.dispatchEvent(new Event('change'))")
    start_trace(page)
    page.js("zuvexTrace.setTexts(false)")
    checked = page.js("return [1,2,3,4].map(i => document.getElementById('hide-' + i).checked)")
    expect_equal(checked, [False, True, True, True], "伏牌ﾓｰﾄﾞ checks the other seats' hide boxes")
    px = page.pixels()
    # The hidden-tile picture is cell (8, 3); the front hand shows faces.
    cells = {classify(px[y][x])[1][1:3] for y in range(0, 120) for x in range(150, 480) if classify(px[y][x])}
    expect_equal(cells, {(8, 3)}, "the far seat's hidden hand shows the hidden-tile picture")
    front = {classify(px[y][x])[1][1:3] for y in range(372, 400) for x in range(171, 460) if classify(px[y][x])}
    check((8, 3) not in front and len(front) > 3, "the front hand shows its faces")
    page.js("document.getElementById('hide-3').click()")
    px = page.pixels()
    top = {classify(px[y][x])[1][1:3] for y in range(0, 120) for x in range(150, 480) if classify(px[y][x])}
    check((8, 3) not in top and len(top) > 3, "unchecking the far seat's box shows its hand")
    page.key(Keys.END)
    n = page.position()
    compare_pictures(page.pixels(), cli_picture(cli, file, 1, 1, n, 0, sheet, work),
                     "hidden hands: every hand opens at the end")
    page.js("const h = document.getElementById('hide-mode'); h.checked = false;"
            " h.dispatchEvent(new Event('change'))")
    page.js("zuvexTrace.setTexts(true)")
    page.key(Keys.ESCAPE)


def check_zoom_and_sound(page, file):
    """A whole-number zoom repeats each table pixel; cues sound on the moves that have one."""
    page.driver.set_window_size(1400, 1100)  # room for twice the table
    open_hand(page, file, 1, 1)
    page.js("const z = document.getElementById('zoom'); z.value = '2'; z.dispatchEvent(new Event('change'));"
            " const s = document.getElementById('sound'); s.checked = true; s.dispatchEvent(new Event('change'))")
    start_trace(page)
    page.key(Keys.END)
    same = page.js("""
        const t = document.getElementById('table');
        if (t.width !== 2 * 623 || t.height !== 2 * 489) return 'size ' + t.width + 'x' + t.height;
        const big = t.getContext('2d').getImageData(0, 0, t.width, t.height).data;
        const img = atob(zuvexTrace.pixels());
        for (let y = 0; y < 489; y += 3) for (let x = 0; x < 623; x += 3) for (let k = 0; k < 3; ++k) {
            const want = img.charCodeAt((y * 623 + x) * 4 + k);
            for (const [dx, dy] of [[0, 0], [1, 0], [0, 1], [1, 1]])
                if (big[((2 * y + dy) * t.width + 2 * x + dx) * 4 + k] !== want) return 'at ' + x + ',' + y;
        }
        return 'ok';""")
    expect_equal(same, "ok", "zoom 2: each table pixel is a 2 x 2 block")
    # On a screen of pixel ratio 2, 1x is one CSS pixel, two device pixels, a table pixel.
    page.js("const z = document.getElementById('zoom'); z.value = '1'; z.dispatchEvent(new Event('change'))")
    # The emulated ratio reaches the page with the resize of the override; an earlier override of
    # the same CSS size would leave the page nothing to hear (headless Chromium then fires neither
    # a resize nor the ratio's media change), so the window takes another size first.
    page.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    page.driver.set_window_size(1200, 900)
    page.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                {"width": 1400, "height": 1000, "deviceScaleFactor": 2, "mobile": False})
    page.wait(lambda: page.js("return document.getElementById('table').width") == 2 * W,
              "the table at pixel ratio 2")
    expect_equal(page.js("const t = document.getElementById('table');"
                         " return [t.width, t.height, t.getBoundingClientRect().width]"),
                 [2 * W, 2 * H, W], "pixel ratio 2: device pixels, CSS size")
    page.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    page.key(Keys.HOME)
    cues = []
    for _ in range(page.state()["count"]):
        before = page.state()["cues"]
        page.key(Keys.ARROW_RIGHT)
        if page.state()["cues"] > before:
            cues.append(page.js("return document.body.dataset.cue").split(":")[1])
    check(len(cues) > 0 and set(cues) <= set("NCKRAa"), f"sound cues played on the way: {cues}")
    page.key(Keys.ESCAPE)
    page.js("const z = document.getElementById('zoom'); z.value = '0'; z.dispatchEvent(new Event('change'))")
    page.driver.set_window_size(1200, 900)
    return cues


def check_options_kept(page, file):
    """The options come back after a reload, from localStorage."""
    page.js("""const set = (id, v) => { const e = document.getElementById(id);
                 if (e.type === 'checkbox') e.checked = v; else e.value = v;
                 e.dispatchEvent(new Event('change')); };
               set('analysis', true); set('ura-dora', true); set('speed', '400'); set('zoom', '3');""")
    page.driver.refresh()
    page.wait(lambda: page.js("return document.body.dataset.ready === '1'"), "the reload")
    got = page.js("return ['analysis', 'ura-dora', 'speed', 'zoom', 'sheet-name'].map(id => {"
                  " const e = document.getElementById(id);"
                  " return e.type === 'checkbox' ? e.checked : (e.value !== undefined ? e.value : e.textContent); })")
    got[4] = page.text("sheet-name")
    expect_equal(got, [True, True, "400", "3", "coded.bmp"], "options after a reload")
    page.js("""const set = (id, v) => { const e = document.getElementById(id);
                 if (e.type === 'checkbox') e.checked = v; else e.value = v;
                 e.dispatchEvent(new Event('change')); };
               set('analysis', false); set('ura-dora', false); set('speed', '1000'); set('zoom', '0');""")


def check_phone(page, file):
    """390 px wide: the lists stack above the table, which is as wide as the page."""
    page.driver.set_window_size(390, 844)
    time.sleep(0.3)
    open_hand(page, file, 1, 1)
    start_trace(page)
    page.key(Keys.END)
    layout = page.js("""const l = document.getElementById('lists').getBoundingClientRect();
        const t = document.getElementById('table').getBoundingClientRect();
        return [l.bottom <= t.top + 1, t.width, document.documentElement.clientWidth,
                document.documentElement.scrollWidth];""")
    check(layout[0], "phone: the lists lie above the table")
    check(layout[1] <= layout[2] and layout[1] >= layout[2] - 30, f"phone: the table fits the width {layout}")
    check(layout[3] <= layout[2], f"phone: nothing wider than the page {layout}")
    page.key(Keys.ESCAPE)
    page.driver.set_window_size(1200, 900)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True, type=pathlib.Path)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--corpus", required=True, type=pathlib.Path)
    parser.add_argument("--gen", required=True, help="zuvex-gen, for three-player games")
    args = parser.parse_args()
    if not args.page.is_file():
        print(f"no page at {args.page}: build it with tools/build-web.sh", file=sys.stderr)
        return 1
    files = sorted(args.corpus.glob("[0-9][0-9]-*.txt"))
    cli = Cli(args.cli)
    with tempfile.TemporaryDirectory(prefix="zuvex-trace-") as tmp:
        work = pathlib.Path(tmp)
        sheet = work / "coded.bmp"
        sheet.write_bytes(coded_sheet_bmp())
        three = work / "three.txt"
        subprocess.run([args.gen, "--seed", "26", "--games", "1", "--three-player-percent", "100",
                        "-o", three], check=True)
        downloads = work / "downloads"
        downloads.mkdir()
        page = TracePage(args.page.resolve().as_uri(), downloads)
        try:
            choose_sheet(page, sheet)
            # Four-player hands from every front, a generated three-player game, a drawn hand.
            check_pictures(page, cli, files[0], sheet, work, [(1, 1, 0), (1, 2, 1), (1, 3, 2)])
            check_pictures(page, cli, files[2], sheet, work, [(1, 1, 3), (2, 2, 1)])
            check_pictures(page, cli, files[3], sheet, work, [(1, 1, 0)])
            check_pictures(page, cli, three, sheet, work, [(1, 1, 0), (1, 2, 2)])
            check_hiding(page, cli, files[0], sheet, work)
            check_changes_only(page, files[2], 1, 12)
            check_keys(page, cli, files[0])
            check_zoom_and_sound(page, files[0])
            check_phone(page, files[0])
            expect_equal(page.requests_since_load(), [], "requests after the page loaded")
            check_options_kept(page, files[0])
        finally:
            page.quit()
    print(f"{len(failures)} failures" if failures else "all checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
