// The page's calls into the core (embind). Text comes back UTF-8 (converted by ShownText.h);
// bytes the user saves (cut-outs) come back as they are, in a Uint8Array.
#include "web/ShownText.h"
#include "web/TablePicture.h"
#include "web/WebSession.h"
#include "web/WebTrace.h"

#include "export/TenhouLog.h"
#include "replay/TileKind.h"
#include "score/CutOut.h"
#include "score/PasteText.h"
#include "score/ScoreError.h"
#include "score/ScoreLayout.h"
#include "score/TextFile.h"
#include "stats/StatsColumns.h"
#include "stats/StatsReader.h"
#include "table/SceneBuilder.h"
#include "table/SeatLabels.h"
#include "table/SeatPlaces.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <vector>

namespace zuvex::web {

namespace {

using emscripten::val;

WebSession& session() {
    static WebSession s;
    return s;
}

WebTrace& trace() {
    static WebTrace t;
    return t;
}

// Rows as one UTF-8 text, one row a line: one conversion and one string for the page to split,
// instead of a call per row (a list can hold tens of thousands).
std::string joined(const std::vector<std::string>& rows) {
    std::string text;
    for (const auto& r : rows) {
        text += r;
        text += '\n';
    }
    if (!text.empty())
        text.pop_back();
    return shown(text);
}

val bytes(const std::string& data) {
    // A copy the page owns: a view into the heap would move when the heap grows.
    return val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(data.size(),
                                            reinterpret_cast<const unsigned char*>(data.data())));
}

val result(bool ok, const std::string& textOrError) {
    val r = val::object();
    r.set("ok", ok);
    r.set(ok ? "text" : "error", textOrError);
    return r;
}

// open(path): "" when the file's text replaced the shown one; else why it did not (UTF-8).
// A read error part way keeps what was read and is told with "read:" before it.
std::string openFile(const std::string& path) {
    if (!session().open(path))
        return "none";
    return session().readError().empty() ? "" : "read:" + shown(session().readError());
}

// A chosen file read in pieces (see WebSession::beginPieces): pieceRoom(len) is where the page
// writes the next piece (a view into the heap, good until the next call into the core), which
// addPiece then indexes; finishFile(path) answers as openFile once path holds the whole file.
void beginFile() {
    session().beginPieces();
}
val pieceRoom(double len) {
    const auto n = static_cast<std::size_t>(len);
    return val(
        emscripten::typed_memory_view(n, reinterpret_cast<unsigned char*>(session().pieceRoom(n))));
}
void addPiece(double len) {
    session().addPiece(static_cast<std::size_t>(len));
}
std::string finishFile(const std::string& path) {
    if (!session().finishPieces(path))
        return "none";
    return session().readError().empty() ? "" : "read:" + shown(session().readError());
}

// Game row (0-based), for the rows the page's list shows; "" past the end.
std::string gameRow(double row) {
    const auto& rows = session().index().gameRows();
    return row >= 0 && row < static_cast<double>(rows.size())
               ? shown(rows[static_cast<std::size_t>(row)])
               : std::string();
}

double gameCount() {
    return static_cast<double>(session().index().gameCount());
}

// Shows game row with the user-name choice; "" or the view's error (UTF-8).
std::string chooseGame(double row, bool useUserName, const std::string& userName) {
    score::GameViewOptions options;
    options.useUserName = useUserName;
    options.userName = entered(userName);
    if (row < 0 || !session().chooseGame(static_cast<std::size_t>(row), options))
        return "no game";
    return shown(session().game().error);
}

std::string players() {
    return session().hasGame() ? joined(session().game().playerRows) : "";
}
std::string ranking() {
    return session().hasGame() ? joined(session().game().rankingRows) : "";
}
std::string hands() {
    return session().hasGame() ? joined(session().game().handRows) : "";
}
int seatCount() {
    return session().hasGame() ? session().game().playerCount : 4;
}
int frontSeat() {
    return session().hasGame() ? session().game().frontSeat : -1;
}

// Shows hand row of the chosen game; "" or the view's error (UTF-8).
std::string chooseHand(double row) {
    if (row < 0 || !session().chooseHand(static_cast<std::size_t>(row)))
        return "no hand";
    return shown(session().hand().error);
}

std::string record() {
    return session().hasHand() ? joined(session().hand().lines) : "";
}
bool traceable() {
    return session().hasHand() && session().hand().traceable();
}

// The cut-out file of the chosen hand or game, the bytes `zuvex-cli cut` writes.
val cutOut(bool wholeGame) {
    const WebSession& s = session();
    if (!s.hasGame() || (!wholeGame && !s.hasHand()))
        return result(false, "");
    try {
        const auto lines = wholeGame ? score::CutOut::gameLines(s.index(), s.gameRow())
                                     : score::CutOut::handLines(s.index(), s.gameRow(), s.hand());
        val r = result(true, "");
        r.set("bytes", bytes(score::CutOut::toText(lines)));
        return r;
    } catch (const score::ScoreError& e) {
        return result(false, shown(e.what()));
    }
}

// The chosen game as tenhou.net/6 JSON, the bytes `zuvex-cli export FILE GAME` writes.
val exportJson() {
    const WebSession& s = session();
    if (!s.hasGame())
        return result(false, "");
    exporter::TenhouBuild built;
    try {
        score::TextFile file;
        file.open(s.index().path());
        built = exporter::TenhouLog::build(s.index(), file, s.gameRow(), std::nullopt);
    } catch (const std::exception& e) {
        built.error = shown(e.what());
    }
    if (!built.ok())
        return result(false, built.error); // already UTF-8
    return result(true, exporter::tenhouJson(built.game) + "\n");
}

// The name the records table is asked for: the chosen front player's bare name, else the typed
// user name (UTF-8; "" for none).
std::string statsPlayer(int seat, const std::string& typedName) {
    const WebSession& s = session();
    if (s.hasGame() && seat >= 0 && seat < s.game().playerCount)
        return shown(score::layout::bareName(s.game().playerName[static_cast<std::size_t>(seat)]));
    return typedName;
}

// Every player's record over the whole text, as the columns of `zuvex-cli stats`: an array of
// rows of cell texts (UTF-8), the column names first; a cell is "" for a mean without a count.
val stats() {
    const auto result = stats::StatsReader::read(session().index().path());
    val rows = val::array();
    val header = val::array();
    const auto columns = stats::statsColumns();
    for (const auto& c : columns)
        header.call<void>("push", std::string(c.name));
    rows.call<void>("push", header);
    for (const auto& f : result.players) {
        val row = val::array();
        for (std::size_t c = 0; c < columns.size(); ++c)
            row.call<void>("push", shown(stats::columnText(f, c)));
        rows.call<void>("push", row);
    }
    val r = val::object();
    r.set("rows", rows);
    r.set("error", shown(result.error));
    return r;
}

// Whether pasted text (UTF-8) is score text, by the window's check.
bool looksLikeScore(const std::string& text) {
    return score::PasteText::looksLikeScore(entered(text));
}

// Writes pasted text (UTF-8) as CP932 lines to path; "" or why it could not (UTF-8).
std::string writePasted(const std::string& text, const std::string& path) {
    try {
        score::PasteText::writeTempFile(path, entered(text));
        return "";
    } catch (const score::ScoreError& e) {
        return shown(e.what());
    }
}

// ---- the trace of the chosen hand

// Starts the trace of the chosen hand at its starting table: {ok, count} or {ok: false, error}.
val traceStart() {
    const WebSession& s = session();
    if (!s.hasGame() || !s.hasHand() || !s.hand().traceable())
        return result(false, "");
    if (!trace().start(s.game(), s.hand(), s.handRow()))
        return result(false, shown(s.hand().error));
    val r = result(true, "");
    r.set("count", trace().count());
    return r;
}

// The option bits of traceFrame.
enum FrameFlags {
    kTsumogiriMark = 1,
    kUraDoraFromStart = 2,
    kKanDoraFromStart = 4,
    kAnalysis = 8,
};

// The texts of a picture: [x, y, w, h, escapement, colour, background, lineStyle, text].
val textsOf(const std::vector<PictureText>& texts) {
    val out = val::array();
    for (const PictureText& t : texts) {
        val item = val::array();
        for (const int v : {t.x, t.y, t.w, t.h, t.escapement, static_cast<int>(t.colour),
                            static_cast<int>(t.background), t.lineStyle ? 1 : 0})
            item.call<void>("push", v);
        item.call<void>("push", shown(t.text));
        out.call<void>("push", item);
    }
    return out;
}

std::string shantenText(int shanten) {
    if (shanten < 0)
        return "和了形";
    if (shanten == 0)
        return "聴牌";
    return std::to_string(shanten) + "向聴";
}

// The analysis boxes, each beside its seat's label where no tile reaches: [seat, x, y,
// anchoredRight, text, colour, waits] with waits a flat array of (sheet x, sheet y, unseen) of
// each wait's upright picture.
val analysisOf(int front, const table::Scene& scene) {
    static constexpr std::array<int, 5> top{0, table::NameY[1], 333,
                                            table::NameY[3] - table::kFontCellHeight, 340};
    const auto& a = trace().analysis();
    val out = val::array();
    for (int seat = 1; seat <= scene.seats; ++seat) {
        const auto s = static_cast<std::size_t>(seat);
        const auto& seatAnalysis = a.seat(table::seatAt(seat, front, scene.seats));
        if (!seatAnalysis.present || scene.hidden[s] || scene.texts.startLabels[s].empty())
            continue;
        int x = 32;
        bool right = false;
        if (seat == 1) {
            // After the front label, at its longest (with the result).
            const std::size_t longest =
                std::max(scene.texts.startLabels[1].size(), scene.texts.endLabels[1].size());
            x = table::NameX[1] + static_cast<int>(longest) * table::kFontColumnWidth + 6;
        } else if (seat == 2) {
            x = 520;
            right = true;
        } else if (seat == 3) {
            x = table::NameX[3] + 6;
        }
        val waits = val::array();
        if (seatAnalysis.shanten == 0)
            for (const auto& w : seatAnalysis.waits()) {
                const auto cell = table::tileCell(replay::kindCode(w.kind));
                if (!cell || !cell->inGrid())
                    continue;
                const table::Point origin = table::cellOrigin(1, cell->column, cell->row);
                waits.call<void>("push", origin.x);
                waits.call<void>("push", origin.y);
                waits.call<void>("push", w.unseen);
            }
        // Ready in yellow, ready but furiten in pink.
        const int colour = seatAnalysis.shanten != 0 ? 0xFFFFFF
                           : seatAnalysis.furiten    ? 0xFF80C0
                                                     : 0xFFFF00;
        val box = val::array();
        box.call<void>("push", seat);
        box.call<void>("push", x);
        box.call<void>("push", top[s]);
        box.call<void>("push", right);
        box.call<void>("push", shantenText(seatAnalysis.shanten));
        box.call<void>("push", colour);
        box.call<void>("push", waits);
        out.call<void>("push", box);
    }
    return out;
}

// Moves the trace to target and returns what the page paints there, in one call: {position,
// count, cue, ended, items (Int32Array, TablePicture.h), texts, analysis}. front: the player row
// at the bottom; hideMask: bit k hides display seat k+1's hand; flags: FrameFlags.
val traceFrame(int target, int front, int hideMask, int flags) {
    val r = val::object();
    if (!trace().started())
        return r;
    const std::string cue = trace().seek(target);
    const int seats = trace().sannin() ? 3 : 4;
    if (front < 0 || front >= seats)
        front = 0;
    table::TableOptions options;
    options.front = front;
    for (std::size_t k = 0; k < 4; ++k)
        options.hideBoxes[k] = (hideMask >> k) & 1;
    // The labels as every front end writes them, following the position.
    table::LabelData labels =
        table::LabelData::fromViews(trace().game(), trace().record(), trace().handRow(), front);
    labels.follow(trace().model().state());
    const table::Scene scene =
        table::buildScene(trace().model().state(), options, table::sceneTexts(labels));
    table::DrawOptions drawing;
    drawing.tsumogiriMark = flags & kTsumogiriMark;
    drawing.uraDoraFromStart = flags & kUraDoraFromStart;
    drawing.kanDoraFromStart = flags & kKanDoraFromStart;
    const TablePicture picture = pack(table::buildDrawList(scene, drawing));

    r.set("position", trace().position());
    r.set("count", trace().count());
    r.set("cue", cue);
    r.set("ended", scene.ended);
    r.set("items",
          val::global("Int32Array")
              .new_(emscripten::typed_memory_view(picture.items.size(), picture.items.data())));
    r.set("texts", textsOf(picture.texts));
    if (flags & kAnalysis)
        r.set("analysis", analysisOf(front, scene));
    return r;
}

} // namespace

EMSCRIPTEN_BINDINGS(zuvex) {
    emscripten::function("traceStart", &traceStart);
    emscripten::function("traceFrame", &traceFrame);
    emscripten::function("openFile", &openFile);
    emscripten::function("beginFile", &beginFile);
    emscripten::function("pieceRoom", &pieceRoom);
    emscripten::function("addPiece", &addPiece);
    emscripten::function("finishFile", &finishFile);
    emscripten::function("gameRow", &gameRow);
    emscripten::function("gameCount", &gameCount);
    emscripten::function("chooseGame", &chooseGame);
    emscripten::function("players", &players);
    emscripten::function("ranking", &ranking);
    emscripten::function("hands", &hands);
    emscripten::function("frontSeat", &frontSeat);
    emscripten::function("seatCount", &seatCount);
    emscripten::function("chooseHand", &chooseHand);
    emscripten::function("record", &record);
    emscripten::function("traceable", &traceable);
    emscripten::function("cutOut", &cutOut);
    emscripten::function("exportJson", &exportJson);
    emscripten::function("statsPlayer", &statsPlayer);
    emscripten::function("stats", &stats);
    emscripten::function("looksLikeScore", &looksLikeScore);
    emscripten::function("writePasted", &writePasted);
}

} // namespace zuvex::web
