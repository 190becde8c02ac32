// The page: lists, exports and file handling over the core (createZuvexCore, the bindings of
// web/Bindings.cpp). Every text shown comes converted from the core; the page converts nothing.
// Nothing is sent anywhere: files are read with the File API into the core's in-memory files.
(() => {
"use strict";
const $ = (id) => document.getElementById(id);
const message = $("message");
const say = (text) => { message.textContent = text; };

let core = null;          // the bindings, once the WebAssembly has started
let shownName = "";       // the name of the text shown (a file name, or 張り付け)
let shownPath = "";       // its file in the core's in-memory file system
let fileSerial = 0;
const picked = { game: -1, hand: -1, player: -1 };

// The options, kept in this browser only (the chosen tile sheet under a key of its own).
const kOptionsKey = "zuvex.options";
const kSheetKey = "zuvex.sheet";
function loadOptions() {
    try { return JSON.parse(localStorage.getItem(kOptionsKey)) || {}; } catch (e) { return {}; }
}
let options = loadOptions();
function saveOptions() {
    options = {
        userName: $("user-name").value, useUser: $("use-user").checked,
        hideMode: $("hide-mode").checked, speed: Number($("speed").value),
        analysis: $("analysis").checked, sound: $("sound").checked,
        tsumogiriMark: $("tsumogiri-mark").checked, uraDoraFromStart: $("ura-dora").checked,
        kanDoraFromStart: $("kan-dora").checked, zoom: Number($("zoom").value),
    };
    try {
        localStorage.setItem(kOptionsKey, JSON.stringify(options));
    } catch (e) { /* storage refused (private mode): the options last for this visit */ }
}
function showOptions() {
    $("user-name").value = options.userName || "";
    $("use-user").checked = !!options.useUser;
    $("hide-mode").checked = !!options.hideMode;
    if (options.speed !== undefined) $("speed").value = options.speed;
    $("analysis").checked = !!options.analysis;
    $("sound").checked = !!options.sound;
    $("tsumogiri-mark").checked = options.tsumogiriMark !== false;
    $("ura-dora").checked = !!options.uraDoraFromStart;
    $("kan-dora").checked = !!options.kanDoraFromStart;
    $("zoom").value = String(options.zoom || 0);
}

// ---- lists ------------------------------------------------------------------------------
// A list is a box of rows, one element per row whose text is the row as the window shows it.
function fillList(list, text) {
    list.textContent = "";
    if (text === "") return;
    const rows = text.split("\n");
    const fragment = document.createDocumentFragment();
    for (let i = 0; i < rows.length; ++i) fragment.appendChild(makeRow(i, rows[i]));
    list.appendChild(fragment);
}
function makeRow(i, text) {
    const row = document.createElement("div");
    row.className = "row";
    row.setAttribute("role", "option");
    row.dataset.row = i;
    row.textContent = text;
    return row;
}
function markRow(list, row) {
    if (list === games.box) { games.mark(row); return; }
    const old = list.querySelector(".row.chosen");
    if (old) old.classList.remove("chosen");
    const el = list.children[row];
    if (el) {
        el.classList.add("chosen");
        el.scrollIntoView({ block: "nearest" });
    }
}
function rowOf(event) {
    const el = event.target.closest(".row");
    return el ? Number(el.dataset.row) : -1;
}
function rowCount(list) {
    return list === games.box ? games.count : list.children.length;
}

// The game list: a file can list tens of thousands of games, and making and laying out an
// element for each took longer than reading the file. Only the rows in sight, and a box's height
// of rows around them, exist as elements (each a row as in every list); room above and below them
// (page.css) stands for the others, so that the box scrolls as if all were there. A row's text is asked of the core
// when the row comes into sight.
function createLongList(box, rowText) {
    const kRowHeight = 18; // px: page.css gives #games's rows this height
    let count = 0, chosen = -1, first = 0, end = 0;
    let height = 0; // the box's inner height, kept: reading it on every scroll would lay out
    function render(force) {
        const h = height || 12 * kRowHeight;
        const top = box.scrollTop;
        const spare = Math.ceil(h / kRowHeight);
        const from = Math.max(0, Math.floor(top / kRowHeight) - spare);
        const to = Math.min(count, Math.ceil((top + h) / kRowHeight) + spare);
        if (!force && from === first && to === end) return;
        first = from;
        end = to;
        box.style.setProperty("--above", `${from * kRowHeight}px`);
        box.style.setProperty("--below", `${(count - to) * kRowHeight}px`);
        while (box.children.length > to - from) box.lastChild.remove();
        while (box.children.length < to - from) box.appendChild(makeRow(-1, ""));
        for (let i = from; i < to; ++i) {
            const el = box.children[i - from];
            if (force || el.dataset.row !== String(i)) {
                el.dataset.row = i;
                el.textContent = rowText(i);
            }
            el.classList.toggle("chosen", i === chosen);
        }
    }
    box.addEventListener("scroll", () => render(false), { passive: true });
    new ResizeObserver((entries) => {
        height = entries[entries.length - 1].contentRect.height;
        render(false);
    }).observe(box);
    // Scrolls the box the least that shows row whole.
    function reveal(row) {
        const h = height || box.clientHeight;
        const top = row * kRowHeight;
        if (top < box.scrollTop) box.scrollTop = top;
        else if (top + kRowHeight > box.scrollTop + h) box.scrollTop = top + kRowHeight - h;
    }
    return {
        box,
        get count() { return count; },
        // A new list of n rows, none chosen, scrolled to its top.
        fill(n) {
            count = n;
            chosen = -1;
            box.scrollTop = 0;
            render(true);
        },
        mark(row) {
            chosen = row;
            reveal(row);
            render(false);
            for (const el of box.children) el.classList.toggle("chosen", Number(el.dataset.row) === row);
        },
        // The element of row, scrolled into sight (for automation).
        element(row) {
            if (row < 0 || row >= count) return null;
            reveal(row);
            render(false);
            return box.children[row - first];
        },
        // Every row's text, read from the elements while the list is scrolled through (for
        // automation); the list is left where it was.
        texts() {
            const kept = box.scrollTop, texts = [];
            for (let row = 0; row < count; row = end) {
                box.scrollTop = row * kRowHeight;
                render(false);
                for (const el of box.children)
                    if (Number(el.dataset.row) === texts.length) texts.push(el.textContent);
                if (end <= row) break;
            }
            box.scrollTop = kept;
            render(false);
            return texts;
        },
    };
}
const games = createLongList($("games"), (row) => core.gameRow(row));

// For automation: a list's rows (all of them) and the element of one row, in sight.
window.zuvexLists = {
    rows: (id) => (id === "games" ? games.texts()
        : Array.from($(id).children, (el) => el.textContent)),
    element: (id, row) => (id === "games" ? games.element(row) : $(id).children[row]),
};

function clearGame() {
    for (const id of ["ranking", "players", "hands"]) $(id).textContent = "";
    $("record").textContent = "";
    picked.game = picked.hand = picked.player = -1;
    updateButtons();
}

function updateButtons() {
    const game = picked.game >= 0, hand = picked.hand >= 0;
    $("cut-game").disabled = !game;
    $("export-json").disabled = !game;
    $("copy-json").disabled = !game;
    $("cut-hand").disabled = !hand;
    $("stats").disabled = core === null || shownPath === "";
}

function chooseGame(row) {
    if (!core || row < 0 || row >= games.count) return;
    const error = core.chooseGame(row, $("use-user").checked, $("user-name").value);
    picked.game = row;
    markRow($("games"), row);
    fillList($("players"), core.players());
    fillList($("ranking"), core.ranking());
    fillList($("hands"), core.hands());
    $("record").textContent = "";
    picked.hand = -1;
    picked.player = core.frontSeat();
    markRow($("players"), picked.player);
    if (error !== "") {
        say(`試合 ${row + 1}: ${error}`);
    } else if ($("hands").children.length > 0) {
        chooseHand(0);
    }
    updateButtons();
}

function chooseHand(row) {
    if (!core || picked.game < 0 || row < 0 || row >= $("hands").children.length) return;
    const error = core.chooseHand(row);
    picked.hand = row;
    markRow($("hands"), row);
    $("record").textContent = core.record();
    if (error !== "") say(error);
    updateButtons();
    // On a phone the lists stay above the table: a hand chosen there is traced at once.
    if (trace.isActive()) trace.start();
}

// ---- the trace (table.js) -------------------------------------------------------------------
const trace = createTrace({
    core: () => core,
    say,
    options: () => options,
    saveOptions,
    front: () => (picked.player >= 0 ? picked.player : 0),
    seats: () => (core && core.seatCount ? core.seatCount() : 4),
    otherHand,
    backToLists,
});

function startTrace() {
    if (!core || picked.hand < 0) return;
    trace.start();
}
function backToLists() {
    trace.stop();
    const list = $("hands");
    list.focus();
}
// The previous or next hand (past a game's last hand: the next game's first), traced at once
// (choosing a hand while the table is shown traces it).
function otherHand(by) {
    const hands = $("hands").children.length;
    if (by > 0 && picked.hand + 1 < hands) {
        chooseHand(picked.hand + 1);
    } else if (by < 0 && picked.hand > 0) {
        chooseHand(picked.hand - 1);
    } else if (by > 0 && picked.game + 1 < games.count) {
        chooseGame(picked.game + 1);
    } else if (by < 0 && picked.game > 0) {
        chooseGame(picked.game - 1);
        if ($("hands").children.length > 0) chooseHand($("hands").children.length - 1);
    }
}

// A tile sheet chosen in the options: kept (as a data URL) for the next visit.
async function chooseSheet(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    try {
        await trace.loadSheet(bytes, file.type || "image/bmp");
    } catch (e) {
        say(`${file.name}: 牌画像として読めません。`);
        return;
    }
    $("sheet-name").textContent = file.name;
    say("");
    const reader = new FileReader();
    reader.onload = () => {
        try {
            localStorage.setItem(kSheetKey, JSON.stringify({ name: file.name, url: reader.result }));
        } catch (e) { /* too large for the storage: it lasts for this visit */ }
    };
    reader.readAsDataURL(file);
}
async function restoreSheet() {
    let kept = null;
    try { kept = JSON.parse(localStorage.getItem(kSheetKey)); } catch (e) { kept = null; }
    if (kept && kept.url) {
        try {
            // Decoded here: a data URL given to fetch would count as a request.
            const bin = atob(kept.url.slice(kept.url.indexOf(",") + 1));
            const bytes = Uint8Array.from(bin, (c) => c.charCodeAt(0));
            await trace.loadSheet(bytes, "image/bmp");
            $("sheet-name").textContent = kept.name;
            return;
        } catch (e) { /* fall back to our own */ }
    }
    await trace.defaultSheet();
    $("sheet-name").textContent = "";
}

// ---- opening --------------------------------------------------------------------------
function showText(name) {
    shownName = name;
    $("file-name").textContent = name;
    games.fill(core.gameCount());
    mark("list");
    clearGame();
}

// Where an open spends its time, for the benchmark: milliseconds since the file was chosen.
let openStarted = 0;
const openTimes = {};
function mark(step) { openTimes[step] = performance.now() - openStarted; }
window.zuvexOpenTimes = openTimes;

// Opens the file at path of the in-memory file system, named name, indexed by index() (the
// core's answer: "" when its text is shown, "read:..." with a read error, "none" for no score
// text). The shown text stays when it holds no score text.
function openPath(path, name, index = () => core.openFile(path)) {
    let result;
    try {
        result = index();
        mark("index");
    } catch (e) {
        try { core.FS.unlink(path); } catch (ignored) { /* already gone */ }
        say(`${name}: メモリが足りないため開けません。表示中の内容はそのままです。`);
        return false;
    }
    if (result === "none") {
        core.FS.unlink(path);
        say(`${name}: 牌譜データが見つかりません。表示中の内容はそのままです。`);
        return false;
    }
    if (shownPath !== "") core.FS.unlink(shownPath);
    shownPath = path;
    showText(name);
    say(result.startsWith("read:") ? `${name}: ${result.slice(5)}` : "");
    return true;
}

// Reads file into one buffer, piece by piece, straight into its place (no copy of the whole),
// and hands each piece to the core's index pass as soon as it is there: the pass runs while the
// browser reads the next piece, so that the whole costs little more than the read. Returns the
// bytes read (a Uint8Array over the buffer).
const kPiece = 1 << 20;
async function readIndexing(file) {
    let buffer = new ArrayBuffer(file.size);
    const reader = file.stream().getReader({ mode: "byob" });
    core.beginFile();
    let at = 0;
    while (at < buffer.byteLength) {
        const { done, value } = await reader.read(new Uint8Array(buffer, at, Math.min(kPiece, buffer.byteLength - at)));
        if (done) break;
        buffer = value.buffer; // the read hands the buffer back under a new name
        core.pieceRoom(value.length).set(value);
        core.addPiece(value.length);
        at += value.length;
    }
    reader.releaseLock();
    return new Uint8Array(buffer, 0, at);
}

let opens = 0; // finished opening attempts, for automation to wait on
function opened() { document.body.dataset.opens = String(++opens); }

async function openFile(file) {
    if (!core) return;
    if (trace.isActive()) backToLists();
    try { await readAndOpen(file); } finally { opened(); }
}

async function readAndOpen(file) {
    const started = openStarted = performance.now();
    say(`${file.name} を読んでいます…`);
    let bytes;
    try {
        bytes = await readIndexing(file);
    } catch (e) {
        // The browser would not hold the whole file.
        say(`${file.name}: メモリが足りないため開けません（${(file.size / 1048576).toFixed(0)} MB）。表示中の内容はそのままです。`);
        return;
    }
    mark("read");
    if (bytes.length === 0) {
        say(`${file.name}: 空のファイルです。表示中の内容はそのままです。`);
        return;
    }
    const path = `/score-${++fileSerial}`;
    try {
        // canOwn: the file system keeps this array instead of a copy of it.
        core.FS.writeFile(path, bytes, { canOwn: true });
    } catch (e) {
        say(`${file.name}: メモリが足りないため開けません。表示中の内容はそのままです。`);
        return;
    }
    if (openPath(path, file.name, () => core.finishFile(path))) {
        // From the choice to the listed games on the screen (the next frame drawn), read by
        // the benchmark.
        await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
        mark("shown");
        window.zuvexOpenedMs = performance.now() - started;
        if (picked.game < 0 && games.count > 0) $("games").focus();
    }
}

function pasteText(text) {
    if (!core) return;
    if (trace.isActive()) backToLists();
    try { pasteAndOpen(text); } finally { opened(); }
}

function pasteAndOpen(text) {
    if (!core.looksLikeScore(text)) {
        say("クリップボードの内容が牌譜データではありません");
        return;
    }
    if (!window.confirm("クリップボードから牌譜データを取り込みます")) return;
    const path = `/score-${++fileSerial}`;
    const error = core.writePasted(text, path);
    if (error !== "") {
        say(`張り付け: ${error}`);
        return;
    }
    if (openPath(path, "張り付け")) chooseGame(0);
}

// ---- exports ----------------------------------------------------------------------------
function stem() {
    const dot = shownName.lastIndexOf(".");
    return dot > 0 ? shownName.slice(0, dot) : shownName || "zuvex";
}
function download(name, data, type) {
    const url = URL.createObjectURL(new Blob([data], { type }));
    const a = document.createElement("a");
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
}
function cutOut(wholeGame) {
    const r = core.cutOut(wholeGame);
    if (!r.ok) { say(r.error || "試合を選択してください"); return; }
    const name = wholeGame ? `${stem()}_${picked.game + 1}.mjs`
                           : `${stem()}_${picked.game + 1}_${picked.hand + 1}.mjs`;
    download(name, r.bytes, "application/octet-stream");
}
function exportJson() {
    const r = core.exportJson();
    if (!r.ok) { say(`JSON: ${r.error}`); return null; }
    return r.text;
}
async function copyJson() {
    const text = exportJson();
    if (text === null) return;
    try {
        await navigator.clipboard.writeText(text);
        say("JSONをクリップボードにコピーしました");
    } catch (e) {
        // Pages opened from disk may not use the clipboard API: the old way still works.
        const area = document.createElement("textarea");
        area.value = text;
        document.body.appendChild(area);
        area.select();
        const done = document.execCommand("copy");
        area.remove();
        say(done ? "JSONをクリップボードにコピーしました" : "クリップボードに書けません");
    }
}

function statsTable(rows, wanted) {
    const table = document.createElement("table");
    rows.forEach((cells, i) => {
        if (i > 0 && wanted !== null && cells[0] !== wanted) return;
        const tr = table.insertRow();
        for (const cell of cells) {
            const c = document.createElement(i === 0 ? "th" : "td");
            c.textContent = cell === "" && i > 0 ? "-" : cell;
            tr.appendChild(c);
        }
    });
    return table;
}
function showStats() {
    const player = core.statsPlayer(picked.player, $("user-name").value.trim());
    const result = core.stats();
    const view = $("stats-view");
    $("stats-player").textContent = "";
    $("stats-all").textContent = "";
    if (player !== "") {
        const h = document.createElement("h3");
        h.textContent = player;
        $("stats-player").append(h, statsTable(result.rows, player));
    }
    const h = document.createElement("h3");
    h.textContent = "全員";
    $("stats-all").append(h, statsTable(result.rows, null));
    view.hidden = false;
    if (result.error !== "") say(`${shownName}: ${result.error}`);
}

// ---- events -------------------------------------------------------------------------------
function listKeys(list, choose, current) {
    list.addEventListener("keydown", (e) => {
        const n = rowCount(list);
        let row = current();
        if (e.key === "ArrowDown") row = Math.min(row + 1, n - 1);
        else if (e.key === "ArrowUp") row = Math.max(row - 1, 0);
        else if (e.key === "Home") row = 0;
        else if (e.key === "End") row = n - 1;
        else if (e.key === "PageDown") row = Math.min(row + 10, n - 1);
        else if (e.key === "PageUp") row = Math.max(row - 10, 0);
        else if (e.key === "Enter") {
            e.preventDefault();
            if (list === $("games") && picked.hand < 0 && $("hands").children.length > 0) chooseHand(0);
            startTrace();
            return;
        }
        else return;
        e.preventDefault();
        if (row >= 0 && row !== current()) choose(row);
    });
}

function wire() {
    $("open").addEventListener("change", (e) => {
        const file = e.target.files[0];
        e.target.value = "";
        if (file) openFile(file);
    });
    $("games").addEventListener("click", (e) => chooseGame(rowOf(e)));
    $("hands").addEventListener("click", (e) => chooseHand(rowOf(e)));
    $("hands").addEventListener("dblclick", startTrace);
    $("players").addEventListener("click", (e) => {
        const row = rowOf(e);
        if (row < 0) return;
        picked.player = row;
        markRow($("players"), row);
        trace.paint();
    });
    listKeys($("games"), chooseGame, () => picked.game);
    listKeys($("hands"), chooseHand, () => picked.hand);
    $("cut-hand").addEventListener("click", () => cutOut(false));
    $("cut-game").addEventListener("click", () => cutOut(true));
    $("export-json").addEventListener("click", () => {
        const text = exportJson();
        if (text !== null) download(`${stem()}_${picked.game + 1}.json`, text, "application/json");
    });
    $("copy-json").addEventListener("click", copyJson);
    $("stats").addEventListener("click", showStats);
    $("stats-close").addEventListener("click", () => { $("stats-view").hidden = true; });
    $("options").addEventListener("click", () => $("options-dialog").showModal());
    for (const id of ["user-name", "use-user", "hide-mode", "speed", "analysis", "sound",
                      "tsumogiri-mark", "ura-dora", "kan-dora", "zoom"])
        $(id).addEventListener("change", () => { saveOptions(); trace.paint(); });
    $("hide-mode").addEventListener("change", () => trace.setHiddenMode($("hide-mode").checked));
    $("sheet").addEventListener("change", (e) => {
        const file = e.target.files[0];
        e.target.value = "";
        if (file) chooseSheet(file);
    });
    $("sheet-default").addEventListener("click", () => {
        try { localStorage.removeItem(kSheetKey); } catch (e) { /* nothing kept */ }
        restoreSheet();
    });
    $("prev-hand").addEventListener("click", () => otherHand(-1));
    $("next-hand").addEventListener("click", () => otherHand(1));
    $("back-to-lists").addEventListener("click", backToLists);

    document.addEventListener("keydown", (e) => {
        if ((e.ctrlKey || e.metaKey) && (e.key === "o" || e.key === "O")) {
            e.preventDefault();
            $("open").click();
            return;
        }
        // The table's keys while it is shown, unless a text box or a dialog has them.
        if (e.defaultPrevented || e.ctrlKey || e.metaKey || e.altKey || $("options-dialog").open) return;
        if (e.target instanceof HTMLInputElement && (e.target.type === "text" || e.target.type === "file")) return;
        if (e.target instanceof HTMLInputElement && e.target.type === "range" && e.key.startsWith("Arrow")) return;
        if (e.target instanceof HTMLButtonElement && (e.key === "Enter" || e.key === " ")) return;
        if (trace.key(e)) e.preventDefault();
    });
    document.addEventListener("paste", (e) => {
        if (e.target instanceof HTMLInputElement) return; // typing a name
        e.preventDefault();
        pasteText(e.clipboardData ? e.clipboardData.getData("text/plain") : "");
    });
    let dragDepth = 0;
    document.addEventListener("dragenter", (e) => { e.preventDefault(); ++dragDepth; $("drop-hint").hidden = false; });
    document.addEventListener("dragleave", () => { if (--dragDepth <= 0) { dragDepth = 0; $("drop-hint").hidden = true; } });
    document.addEventListener("dragover", (e) => e.preventDefault());
    document.addEventListener("drop", (e) => {
        e.preventDefault();
        dragDepth = 0;
        $("drop-hint").hidden = true;
        const file = e.dataTransfer.files[0];
        if (file) openFile(file);
    });
}

showOptions();
wire();
updateButtons();
say("起動中…");
createZuvexCore().then((module) => {
    core = module;
    window.zuvexCore = module; // for automation (tests, benchmarks)
    say("");
    window.zuvexTrace = trace; // for automation
    restoreSheet().finally(() => {
        document.body.dataset.ready = "1";
        updateButtons();
    });
}, (e) => say(`起動できません: ${e}`));
})();
