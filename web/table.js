// The trace of a hand on the table, for the page (page.js creates it). The core holds the hand
// model and hands back, for each position, the table scene's draw list (table/DrawList.h) packed
// into one Int32Array (web/TablePicture.h); this file paints it, item by item, into a 623 x 489
// table image, and shows that image scaled on the canvas #table. It lays nothing out.
// eslint-disable-next-line no-unused-vars
function createTrace(page) {
"use strict";
const $ = (id) => document.getElementById(id);
const W = 623, H = 489; // the table and the band below it (table::kPictureH)
const ITEM_COPY = 1, ITEM_RECT = 2, ITEM_LINE = 3, ITEM_TEXT = 4;
const RECT_FILLED = 1, RECT_XOR = 2;
const FLAG_TSUMOGIRI = 1, FLAG_URA = 2, FLAG_KAN = 4, FLAG_ANALYSIS = 8;
const FONT = '"IPAGothic", "MS Gothic", "Osaka", monospace';

const image = document.createElement("canvas"); // the table image, one pixel a table pixel
image.width = W;
image.height = H;
const ink = image.getContext("2d", { willReadFrequently: true });
const canvas = $("table");
// Drawn in software, as the table image is: copying a software image onto a canvas kept on the
// graphics card costs an upload a step, far more than the copy itself where there is no card.
const screen = canvas.getContext("2d", { willReadFrequently: true });

let sheet = null;        // the tile sheet (an ImageBitmap)
let sheetSize = [0, 0];
let position = 0, count = 0, active = false;
let playing = false, timer = 0;
let held = 0, heldTimer = 0; // -1 / +1 while a run button is held
let frame = null;            // the newest picture from the core
let withTexts = true;        // automation compares without the glyphs: their font differs
const hide = [false, false, false, false];

// ---- the tile sheet -----------------------------------------------------------------------
// Kept as its pixels too: tiles are copied pixel for pixel into the table image's buffer.
let sheetPixels = null; // Uint32Array, sheetSize[0] pixels a row
async function loadSheet(bytes, type) {
    const blob = new Blob([bytes], { type });
    // No colour management and no premultiplying: a sheet's pixels are copied exactly.
    const bitmap = await createImageBitmap(blob, { colorSpaceConversion: "none", premultiplyAlpha: "none" });
    const c = document.createElement("canvas");
    c.width = bitmap.width;
    c.height = bitmap.height;
    const g = c.getContext("2d", { willReadFrequently: true });
    g.drawImage(bitmap, 0, 0);
    sheetPixels = new Uint32Array(g.getImageData(0, 0, c.width, c.height).data.buffer);
    sheet = bitmap;
    sheetSize = [bitmap.width, bitmap.height];
    if (active) paint();
    return bitmap;
}
function defaultSheet() {
    const core = page.core();
    try {
        return loadSheet(core.FS.readFile("/assets/zuvex.bmp"), "image/bmp");
    } catch (e) {
        return Promise.resolve(null); // a build without the tile set: tiles draw as nothing
    }
}

// ---- sound cues (Web Audio) ----------------------------------------------------------------
const cueFiles = { a: "ron", A: "tsumo", R: "riichi", N: "pon", C: "chi", K: "kan" };
let audio = null;
const cueBuffers = {};
function audioContext() {
    // Made on a user's action, as browsers allow sound only after one.
    if (!audio && window.AudioContext) {
        audio = new AudioContext();
        for (const [letter, name] of Object.entries(cueFiles)) {
            let bytes;
            try { bytes = page.core().FS.readFile(`/assets/sounds/${name}.wav`); } catch (e) { continue; }
            audio.decodeAudioData(bytes.slice().buffer).then((b) => { cueBuffers[letter] = b; }, () => {});
        }
    }
    return audio;
}
let cuesPlayed = 0; // for automation
function playCue(letter) {
    if (!letter || !page.options().sound) return;
    ++cuesPlayed;
    document.body.dataset.cue = `${cuesPlayed}:${letter}`;
    const context = audioContext();
    const buffer = cueBuffers[letter];
    if (!context || !buffer) return;
    const source = context.createBufferSource();
    source.buffer = buffer;
    source.connect(context.destination);
    source.start();
}

// ---- painting ------------------------------------------------------------------------------
// The operations are carried out on the table image's pixels (a buffer put on the image once a
// step): copies, fills and the XOR of the claim mark are exact, and a step costs one transfer.
const buffer = ink.createImageData(W, H);
const pixels = new Uint32Array(buffer.data.buffer);
function rgb(v) {
    return `#${(v & 0xffffff).toString(16).padStart(6, "0")}`;
}
// An rgb value as a pixel of the buffer (bytes R, G, B, A in memory).
function pixel(v) {
    return (0xff000000 | ((v & 0xff) << 16) | (v & 0xff00) | ((v >> 16) & 0xff)) >>> 0;
}
function fill(v, x, y, w, h) {
    const x0 = Math.max(x, 0), x1 = Math.min(x + w, W), y0 = Math.max(y, 0), y1 = Math.min(y + h, H);
    if (x0 >= x1) return;
    const p = pixel(v);
    for (let j = y0; j < y1; ++j) pixels.fill(p, j * W + x0, j * W + x1);
}
function xor(v, x, y, w, h) {
    const x0 = Math.max(x, 0), x1 = Math.min(x + w, W), y0 = Math.max(y, 0), y1 = Math.min(y + h, H);
    const p = pixel(v) & 0x00ffffff;
    for (let j = y0; j < y1; ++j)
        for (let i = j * W + x0, end = j * W + x1; i < end; ++i) pixels[i] ^= p;
}
function copyTile(sx, sy, w, h, dx, dy) {
    // A source not wholly inside the sheet copies nothing, as on the desktop.
    if (!sheetPixels || sx < 0 || sy < 0 || sx + w > sheetSize[0] || sy + h > sheetSize[1]) return;
    const x0 = Math.max(dx, 0), x1 = Math.min(dx + w, W);
    if (x0 >= x1) return;
    for (let j = 0; j < h; ++j) {
        const y = dy + j;
        if (y < 0 || y >= H) continue;
        const from = (sy + j) * sheetSize[0] + sx + (x0 - dx);
        pixels.set(sheetPixels.subarray(from, from + (x1 - x0)), y * W + x0);
    }
}
// The cells of a text, turned by its escapement about its start point.
function textBox(t) {
    const [x, y, w, h, esc] = t;
    switch (esc) {
    case 900: return [x, y - w, h, w];
    case 1800: return [x - w, y - h, w, h];
    case 2700: return [x - h, y, h, w];
    default: return [x, y, w, h];
    }
}
function paintText(t) {
    const [x, y, w, h, esc, colour, , lineStyle, text] = t;
    ink.save();
    ink.fillStyle = rgb(colour);
    if (lineStyle) {
        // A result line: left aligned in its box, centred in its height.
        ink.font = `12px ${FONT}`;
        ink.textBaseline = "middle";
        ink.beginPath();
        ink.rect(x, y, w, h);
        ink.clip();
        ink.fillText(text, x, y + h / 2, w);
    } else {
        ink.translate(x, y);
        ink.rotate(-esc / 10 * Math.PI / 180);
        ink.font = `${h - 2}px ${FONT}`;
        ink.textBaseline = "top";
        ink.fillText(text, 0, 1, w);
    }
    ink.restore();
}
function rect(colour, fillColour, flags, x, y, w, h) {
    const paint = flags & RECT_XOR ? xor : fill;
    if (flags & RECT_FILLED) {
        if (!(flags & RECT_XOR) && colour === fillColour) { fill(colour, x, y, w, h); return; }
        if (w > 2 && h > 2) paint(fillColour, x + 1, y + 1, w - 2, h - 2);
    }
    // The outline, each pixel once.
    paint(colour, x, y, w, 1);
    if (h > 1) paint(colour, x, y + h - 1, w, 1);
    if (h > 2) {
        paint(colour, x, y + 1, 1, h - 2);
        if (w > 1) paint(colour, x + w - 1, y + 1, 1, h - 2);
    }
}
function line(colour, x, y, x2, y2) {
    if (y === y2) fill(colour, Math.min(x, x2 + 1), y, Math.abs(x2 - x), 1);
    else if (x === x2) fill(colour, x, Math.min(y, y2 + 1), 1, Math.abs(y2 - y));
}
// Paints the items in order into the buffer, then puts on the table image only what changed
// since the picture before (a step changes a few tiles; putting and scaling the whole table each
// step cost more than all the rest of it). The texts' opaque cells go into the buffer in their
// place; their glyphs are drawn over the finished picture (texts need not be pixel-equal; nothing
// that the list paints later lies over a text's glyphs). Returns the rectangles put.
function paintItems(items, texts, analysisBoxes) {
    const glyphs = [];
    for (let i = 0; i < items.length;) {
        switch (items[i]) {
        case ITEM_COPY:
            copyTile(items[i + 1], items[i + 2], items[i + 3], items[i + 4], items[i + 5], items[i + 6]);
            i += 7;
            break;
        case ITEM_RECT:
            rect(items[i + 1], items[i + 2], items[i + 3], items[i + 4], items[i + 5], items[i + 6], items[i + 7]);
            i += 8;
            break;
        case ITEM_LINE:
            line(items[i + 1], items[i + 2], items[i + 3], items[i + 4], items[i + 5]);
            i += 6;
            break;
        case ITEM_TEXT: {
            const t = texts[items[i + 1]];
            if (t[6] >= 0 && !t[7]) fill(t[6], ...textBox(t));
            if (withTexts) glyphs.push(t);
            i += 2;
            break;
        }
        default:
            i = items.length; // not a list this page knows: what was painted stands
        }
    }
    return putChanges(glyphs, analysisBoxes);
}

// What the table image holds besides the buffer's pixels as last put: the texts' glyphs (each
// with its box, by its whole description) and the analysis boxes.
const put = new Uint32Array(W * H);
let drawnTexts = new Map();
let drawnAnalysis = [];

// The rectangles [x, y, w, h] of the buffer that differ from what was put: each run of changed
// rows, as wide as its changes.
function changedRects() {
    const rects = [];
    let band = null;
    for (let y = 0; y < H; ++y) {
        const row = y * W;
        let x0 = 0;
        while (x0 < W && pixels[row + x0] === put[row + x0]) ++x0;
        if (x0 === W) { band = null; continue; }
        let x1 = W;
        while (pixels[row + x1 - 1] === put[row + x1 - 1]) --x1;
        if (band) {
            band[0] = Math.min(band[0], x0);
            band[2] = Math.max(band[2], x1);
            band[3] = y + 1;
        } else {
            band = [x0, y, x1, y + 1];
            rects.push(band);
        }
    }
    return rects.map(([x0, y0, x1, y1]) => [x0, y0, x1 - x0, y1 - y0]);
}
function meets(a, b) {
    return a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];
}
// A text's glyphs stay within its cells, give or take the edge pixels of their smoothing.
function glyphBox(t) {
    const [x, y, w, h] = textBox(t);
    return [x - 2, y - 2, w + 4, h + 4];
}
function putChanges(glyphs, analysisBoxes) {
    const rects = changedRects();
    const texts = new Map();
    for (const t of glyphs) texts.set(t.join("\u0001"), t);
    // Glyphs that went or came, and the analysis boxes drawn before: their places are put anew.
    for (const [key, t] of drawnTexts) if (!texts.has(key)) rects.push(glyphBox(t));
    for (const [key, t] of texts) if (!drawnTexts.has(key)) rects.push(glyphBox(t));
    rects.push(...drawnAnalysis);
    // A text any put place touches is drawn again whole, its place put first.
    const redraw = new Set();
    for (let grown = true; grown;) {
        grown = false;
        for (const [key, t] of texts) {
            if (redraw.has(key)) continue;
            const box = glyphBox(t);
            if (rects.some((r) => meets(r, box))) {
                redraw.add(key);
                rects.push(box);
                grown = true;
            }
        }
    }
    const clipped = [];
    for (const [x, y, w, h] of rects) {
        const x0 = Math.max(x, 0), y0 = Math.max(y, 0), x1 = Math.min(x + w, W), y1 = Math.min(y + h, H);
        if (x0 < x1 && y0 < y1) clipped.push([x0, y0, x1 - x0, y1 - y0]);
    }
    for (const [x, y, w, h] of clipped) {
        ink.putImageData(buffer, 0, 0, x, y, w, h);
        for (let j = y; j < y + h; ++j) put.set(pixels.subarray(j * W + x, j * W + x + w), j * W + x);
    }
    for (const [key, t] of texts) if (redraw.has(key)) paintText(t);
    drawnTexts = texts;
    drawnAnalysis = analysisBoxes ? paintAnalysis(analysisBoxes) : [];
    return clipped.concat(drawnAnalysis);
}
// Draws the analysis boxes over the table image; returns their rectangles.
function paintAnalysis(boxes) {
    const painted = [];
    ink.imageSmoothingEnabled = false;
    ink.font = `12px ${FONT}`;
    for (const [seat, x0, y, right, head, colour, waits] of boxes) {
        let length = 3 + Math.ceil(ink.measureText(head).width) + 3;
        const places = [];
        for (let k = 0; k + 2 < waits.length; k += 3) {
            const count = String(waits[k + 2]);
            const width = 10 + 1 + Math.ceil(ink.measureText(count).width) + 3;
            if (length + width > 180) break;
            places.push([length, waits[k], waits[k + 1], count]);
            length += width;
        }
        const x = right ? x0 - length : x0;
        ink.fillStyle = "#003000";
        ink.fillRect(x, y, length, 15);
        painted.push([x, y, length, 15]);
        ink.textBaseline = "middle";
        ink.fillStyle = rgb(colour);
        ink.fillText(head, x + 3, y + 8);
        ink.fillStyle = "#ffffff";
        for (const [at, sx, sy, count] of places) {
            if (sheet && sx + 20 <= sheetSize[0] && sy + 28 <= sheetSize[1])
                ink.drawImage(sheet, sx, sy, 20, 28, x + at, y, 10, 14);
            ink.fillText(count, x + at + 11, y + 8);
        }
        void seat;
    }
    return painted;
}

// Device pixels per table pixel. 画面に合わせる (0): the table as large as the page's width and
// the window's height allow, at a whole number of device pixels per table pixel (each pixel
// repeated, sharp) when that fills at least nine tenths of the room, else scaled to the room
// (smoothly). 1x to 3x: that many CSS pixels per table pixel where they fit the page's width
// (the page scrolls for the height), else the width.
function zoomFactor() {
    const ratio = window.devicePixelRatio || 1;
    const wanted = page.options().zoom || 0;
    const area = $("table-area");
    const below = 48; // the controls under the table
    const roomW = Math.max(area.clientWidth, 1) * ratio;
    // Where the table replaces the lists, the header above it takes its share of the height; on a
    // phone, with the lists above it, the table is scrolled to and has the window's height.
    const listsShown = $("lists").offsetParent !== null;
    const above = listsShown ? 0 : area.getBoundingClientRect().top + window.scrollY;
    const roomH = Math.max(window.innerHeight - above - below, 200) * ratio;
    const fit = Math.min(roomW / W, roomH / H);
    if (wanted > 0) {
        const k = Math.round(wanted * ratio);
        return k <= roomW / W ? k : roomW / W;
    }
    const whole = Math.floor(fit);
    return whole >= 1 && whole / fit >= 0.9 ? whole : fit;
}
// Sizes the canvas for the room it has; on a start, a resize and a change of the zoom only
// (reading the page's layout on every step would cost a layout pass each time).
let zoom = 1;
function layout() {
    const ratio = window.devicePixelRatio || 1;
    zoom = zoomFactor();
    const w = Math.round(W * zoom), h = Math.round(H * zoom);
    if (canvas.width !== w || canvas.height !== h) {
        canvas.width = w;
        canvas.height = h;
        shownWhole = false;
    }
    canvas.style.width = `${w / ratio}px`;
    canvas.style.height = `${h / ratio}px`;
    placeHideBoxes(w / ratio / W);
}
// Copies the table image onto the canvas, scaled: only rects of it (table pixels) where the zoom
// is whole; all of it where the canvas was cleared (sized anew) or the scaling smooths (a part
// drawn smoothed alone, even clipped from the whole, differs at its edges by up to 15 levels).
let shownWhole = false;
function show(rects) {
    const whole = zoom === Math.floor(zoom);
    screen.imageSmoothingEnabled = !whole;
    if (rects && whole && shownWhole) {
        for (const [x, y, w, h] of rects)
            screen.drawImage(image, x, y, w, h, x * zoom, y * zoom, w * zoom, h * zoom);
        return;
    }
    screen.drawImage(image, 0, 0, canvas.width, canvas.height);
    shownWhole = true;
}

function placeHideBoxes(scale) {
    const places = [[153, 379], [552, 359], [460, 43], [59, 54]];
    const side = `${Math.max(9, Math.round(13 * Math.min(scale, 1)))}px`;
    for (let i = 0; i < 4; ++i) {
        const box = $(`hide-${i + 1}`);
        box.style.width = box.style.height = side;
        box.style.left = `${places[i][0] * scale}px`;
        box.style.top = `${places[i][1] * scale}px`;
        box.hidden = page.seats() === 3 && i === 3;
    }
}

function flags() {
    const o = page.options();
    return (o.tsumogiriMark !== false ? FLAG_TSUMOGIRI : 0) | (o.uraDoraFromStart ? FLAG_URA : 0) |
        (o.kanDoraFromStart ? FLAG_KAN : 0) | ($("analysis").checked ? FLAG_ANALYSIS : 0);
}
function hideMask() {
    return hide.reduce((m, on, i) => m | (on ? 1 << i : 0), 0);
}

// Moves to target and paints it; one call into the core.
function go(target) {
    const core = page.core();
    frame = core.traceFrame(target, page.front(), hideMask(), flags());
    const before = position;
    position = frame.position;
    count = frame.count;
    show(paintItems(frame.items, frame.texts, frame.analysis));
    if (position === before + 1) playCue(frame.cue);
    $("seek").max = String(count);
    $("seek").value = String(position);
    $("seek-text").textContent = `${position} / ${count}`;
    document.body.dataset.position = String(position);
    if (position >= count) pause();
}
function paint() {
    if (!active) return;
    layout();
    go(position);
}

// ---- playback --------------------------------------------------------------------------------
function speed() {
    return Number($("speed").value);
}
function tick() {
    timer = 0;
    if (!playing) return;
    if (position >= count) { pause(); return; }
    go(position + 1);
    if (playing) timer = setTimeout(tick, speed());
}
function play() {
    if (!active) return;
    audioContext();
    if (position >= count) go(0);
    playing = true;
    clearTimeout(timer);
    timer = setTimeout(tick, speed());
    $("play").disabled = true;
    $("pause").disabled = false;
}
function pause() {
    playing = false;
    clearTimeout(timer);
    timer = 0;
    $("play").disabled = false;
    $("pause").disabled = true;
}
function step(by) {
    pause();
    audioContext();
    go(Math.max(0, Math.min(count, position + by)));
}
// A held run button: a step at once, then a step a frame while it is held.
function holdRun(by) {
    releaseRun();
    held = by;
    step(by);
    heldTimer = setTimeout(function run() {
        if (held === 0) return;
        go(Math.max(0, Math.min(count, position + held)));
        heldTimer = requestAnimationFrame(run);
    }, 350);
}
function releaseRun() {
    held = 0;
    clearTimeout(heldTimer);
    cancelAnimationFrame(heldTimer);
}

// Starts the trace of the chosen hand; false when it cannot be traced (the message says why).
function start() {
    const core = page.core();
    const r = core.traceStart();
    if (!r.ok) {
        // The core has let the hand it traced go: back to the lists, which say why.
        if (active) page.backToLists();
        page.say(r.error || "この局はトレースできません");
        return false;
    }
    active = true;
    position = 0;
    count = r.count;
    const hidden = page.options().hideMode;
    for (let i = 0; i < 4; ++i) {
        hide[i] = i > 0 && !!hidden;
        $(`hide-${i + 1}`).checked = hide[i];
    }
    document.body.classList.add("tracing");
    $("trace").hidden = false;
    page.say("");
    layout();
    go(0);
    if (!sheet) defaultSheet();
    canvas.focus();
    play();
    return true;
}
function stop() {
    pause();
    releaseRun();
    active = false;
    $("trace").hidden = true;
    document.body.classList.remove("tracing");
}

// The keys of the table view; true when the key was the table's.
function key(e) {
    if (!active) return false;
    switch (e.key) {
    case "Enter": play(); break;
    case " ": if (playing) pause(); else play(); break;
    case "ArrowLeft": step(-1); break;
    case "ArrowRight": step(1); break;
    case "Home": pause(); go(0); break;
    case "End": pause(); go(count); break;
    case "PageUp": page.otherHand(-1); break;
    case "PageDown": page.otherHand(1); break;
    case "Escape": page.backToLists(); break;
    case "a": case "A": $("analysis").checked = !$("analysis").checked; page.saveOptions(); paint(); break;
    default: return false;
    }
    return true;
}

function wire() {
    $("play").addEventListener("click", play);
    $("pause").addEventListener("click", pause);
    $("to-start").addEventListener("click", () => { go(0); play(); });
    $("to-end").addEventListener("click", () => { pause(); go(count); });
    for (const [id, by] of [["step-back", -1], ["step-forward", 1]]) {
        const button = $(id);
        button.addEventListener("pointerdown", (e) => { e.preventDefault(); holdRun(by); });
        for (const end of ["pointerup", "pointerleave", "pointercancel"])
            button.addEventListener(end, releaseRun);
        button.addEventListener("keydown", (e) => {
            if (e.key === " " || e.key === "Enter") { e.preventDefault(); e.stopPropagation(); step(by); }
        });
    }
    $("seek").addEventListener("input", () => { pause(); go(Number($("seek").value)); });
    $("speed").addEventListener("input", () => {
        $("speed-text").textContent = `${speed()}ms`;
        if (playing) { clearTimeout(timer); timer = setTimeout(tick, speed()); }
    });
    $("analysis").addEventListener("change", paint);
    for (let i = 0; i < 4; ++i)
        $(`hide-${i + 1}`).addEventListener("change", (e) => { hide[i] = e.target.checked; paint(); });
    // A tap on the table's right half steps forward, on its left half back.
    canvas.addEventListener("click", (e) => {
        const r = canvas.getBoundingClientRect();
        step(e.clientX - r.left >= r.width / 2 ? 1 : -1);
    });
    window.addEventListener("resize", () => { if (active) { layout(); show(); } });
    // A new pixel ratio (the window moved to another screen, the browser zoomed) need not come
    // with a resize where the CSS size stays: the ratio is watched itself, anew after each change.
    const watchRatio = () => {
        matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`).addEventListener(
            "change", () => { if (active) { layout(); show(); } watchRatio(); }, { once: true });
    };
    watchRatio();
    $("speed-text").textContent = `${speed()}ms`;
}
wire();

return {
    start, stop, key, paint, loadSheet, defaultSheet,
    isActive: () => active,
    setHiddenMode(on) {
        for (let i = 1; i < 4; ++i) { hide[i] = on; $(`hide-${i + 1}`).checked = on; }
        paint();
    },
    setTexts(on) { withTexts = on; paint(); },
    goTo: (k) => go(k),
    // For automation: the table image's RGBA pixels as base64, and the position.
    pixels() {
        const d = ink.getImageData(0, 0, W, H).data;
        let s = "";
        for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
        return btoa(s);
    },
    state: () => ({ position, count, playing, cues: cuesPlayed }),
    // For automation: how many pixels of the table image and of the canvas differ from the same
    // position painted whole, on a cleared image and canvas (which it leaves painted so).
    wholeDifference() {
        const read = (g, w, h) => new Uint32Array(g.getImageData(0, 0, w, h).data.buffer);
        const image0 = read(ink, W, H), screen0 = read(screen, canvas.width, canvas.height);
        ink.clearRect(0, 0, W, H);
        screen.clearRect(0, 0, canvas.width, canvas.height);
        put.fill(0);
        drawnTexts = new Map();
        drawnAnalysis = [];
        shownWhole = false;
        go(position);
        const image1 = read(ink, W, H), screen1 = read(screen, canvas.width, canvas.height);
        const differ = (a, b) => { let n = 0; for (let i = 0; i < a.length; ++i) n += a[i] !== b[i]; return n; };
        return [differ(image0, image1), differ(screen0, screen1), zoom];
    },
};
}
