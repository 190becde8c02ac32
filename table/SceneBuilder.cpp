#include "table/SceneBuilder.h"

#include "table/SeatPlaces.h"

#include "replay/Tiles.h"

#include <algorithm>

namespace zuvex::table {

using replay::Meld;
using replay::MeldKind;
using replay::MeldTile;

std::string meldTextAt(const Meld& meld, int caller, int from) {
    if (!meld.calledFrom || meld.kind == MeldKind::Chi)
        return replay::meldText(meld);
    // The side follows the display seats, as a call made at this table would have laid it.
    Meld turned;
    turned.kind = meld.kind;
    turned.side = replay::calledSide(caller, from);
    std::vector<MeldTile> hand;
    MeldTile called{}, added{};
    bool hasAdded = false;
    for (const MeldTile& t : meld.tiles) {
        if (t.from == MeldTile::From::Hand)
            hand.push_back(t);
        else if (t.from == MeldTile::From::Called)
            called = t;
        else {
            added = t;
            hasAdded = true;
        }
    }
    // The called tile first (side 1), second (2) or last; a pon's between its two hand tiles.
    const std::size_t at = turned.side == 1 ? 0 : (turned.side == 2 ? 1 : hand.size());
    turned.tiles = hand;
    turned.tiles.insert(turned.tiles.begin() + static_cast<std::ptrdiff_t>(at), called);
    if (hasAdded) {
        // Put before the first tile it matches, as the added kan was laid.
        std::size_t k = 0;
        while (k < turned.tiles.size() && turned.tiles[k].tile.kind != added.tile.kind)
            ++k;
        turned.tiles.insert(turned.tiles.begin() + static_cast<std::ptrdiff_t>(k), added);
    }
    return replay::meldText(turned);
}

namespace {

// The unit of a kan that a win on it frames, in the meld text as drawn.
int kanUnit(const Meld& meld, int side) {
    if (meld.kind == MeldKind::AddedKan) {
        for (std::size_t k = 0; k < meld.tiles.size(); ++k)
            if (meld.tiles[k].from == MeldTile::From::Added)
                return static_cast<int>(k);
        return 0;
    }
    if (meld.kind == MeldKind::OpenKan)
        return side == 1 ? 3 : (side == 2 ? 1 : 0);
    return 0;
}

template <class Display>
std::optional<table::Rect> winFrame(const replay::HandState& state, const Scene& scene,
                                    const Display& display) {
    const auto d = static_cast<std::size_t>(display(*state.winner));
    switch (state.wonOn) {
    case replay::WonOn::OwnDraw:
        if (!scene.hands[d].empty())
            return scene.hands[d].back().full;
        break;
    case replay::WonOn::Discard: {
        if (!state.wonFrom)
            break;
        // The won tile is the seat's newest discard; past the rows' room it has no place, and
        // the newest discard with a place is another tile.
        const int k = display(*state.wonFrom);
        const auto placed = std::count_if(scene.discards.begin(), scene.discards.end(),
                                          [k](const SceneDiscard& x) { return x.seat == k; });
        const auto made =
            state.seats[static_cast<std::size_t>(state.wonFrom->index)].discards.size();
        if (placed == 0 || static_cast<std::size_t>(placed) != made)
            break;
        for (auto it = scene.discards.rbegin(); it != scene.discards.rend(); ++it)
            if (it->seat == k)
                return it->place.record;
        break;
    }
    case replay::WonOn::Kan: {
        if (!state.wonFrom)
            break;
        const int k = display(*state.wonFrom);
        const auto& melds = state.seats[static_cast<std::size_t>(state.wonFrom->index)].melds;
        const auto at = static_cast<std::size_t>(state.wonKanMeld);
        if (at >= melds.size())
            break;
        int unit = 0;
        for (std::size_t j = 0; j < at; ++j)
            unit += static_cast<int>(melds[j].tiles.size());
        const Meld& kan = melds[at];
        const int side = kan.calledFrom ? replay::calledSide(k, display(*kan.calledFrom)) : 0;
        unit += kanUnit(kan, side);
        for (const auto& t : scene.melds[static_cast<std::size_t>(k)])
            if (t.unit == unit)
                return t.full;
        break;
    }
    case replay::WonOn::None:
        break;
    }
    return std::nullopt;
}

} // namespace

SceneChanges SceneChanges::all() {
    SceneChanges c;
    c.texts = c.dora = c.marks = c.table = true;
    c.hands.fill(true);
    c.melds.fill(true);
    c.rows.fill(true);
    return c;
}

namespace {

// Lays out the discards of the game's seat s, at display seat d, in place of its run in
// scene.discards; the runs after it move with it. A row is a function of its display seat and its
// discards alone.
void layOutRow(Scene& scene, std::size_t s, int d, const std::vector<replay::Discard>& discards,
               std::size_t seatCount) {
    // A seat's rows hold 33 discards; the others have no place (DiscardRows::place).
    const std::size_t n =
        d < 1 || d > 4
            ? 0
            : std::min(discards.size(), static_cast<std::size_t>(table::DiscardRows::kMaxDiscards));
    std::vector<SceneDiscard>& list = scene.discards;
    const std::size_t from = scene.discardRuns[s];
    const std::size_t was = scene.discardRuns[s + 1] - from;
    if (from + was == list.size())
        list.resize(from + n); // the last run (every run of a scene built afresh)
    else if (n > was)
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(from + was), n - was,
                    SceneDiscard{});
    else
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(from + n),
                   list.begin() + static_cast<std::ptrdiff_t>(from + was));
    table::DiscardRows rows;
    for (std::size_t k = 0; k < n; ++k) {
        const replay::Discard& disc = discards[k];
        SceneDiscard& out = list[from + k];
        out.seat = d;
        out.place = *rows.place(d, static_cast<int>(k + 1), disc.sideways);
        out.code.assign(replay::code(disc.tile));
        out.sideways = disc.sideways;
        out.drawn = disc.drawn;
        out.claimed = disc.claimed != replay::ClaimMark::None;
    }
    for (std::size_t t = s + 1; t <= seatCount; ++t)
        scene.discardRuns[t] = scene.discardRuns[t] - was + n;
}

void appendCodes(std::string& text, const std::vector<replay::Tile>& tiles) {
    text.clear();
    for (const replay::Tile t : tiles)
        text.append(replay::code(t));
}

} // namespace

namespace {

// The scene of state written over scene; keep: note in scene.sources what the layouts were made
// from, for the next scene built over this one (a scene made once has no use for them).
SceneChanges buildOver(const replay::HandState& state, const TableOptions& options,
                       const SceneTexts& texts, Scene& scene, bool keep);

} // namespace

Scene buildScene(const replay::HandState& state, const TableOptions& options,
                 const SceneTexts& texts) {
    Scene scene;
    buildOver(state, options, texts, scene, false);
    return scene;
}

SceneChanges buildScene(const replay::HandState& state, const TableOptions& options,
                        const SceneTexts& texts, Scene& scene) {
    return buildOver(state, options, texts, scene, true);
}

namespace {

SceneChanges buildOver(const replay::HandState& state, const TableOptions& options,
                       const SceneTexts& texts, Scene& scene, bool keep) {
    SceneChanges changed;
    if (!(scene.texts == texts)) {
        scene.texts = texts;
        changed.texts = true;
    }
    Scene::Sources& from = scene.sources;
    if (from.front != options.front || from.seatCount != state.seatCount) {
        // Laid out for other display seats (or never): nothing is kept. A seat of the game fills
        // its display seat below; the others stay empty.
        from = Scene::Sources{};
        if (keep) {
            from.front = options.front;
            from.seatCount = state.seatCount;
        }
        for (std::size_t d = 0; d < scene.hands.size(); ++d) {
            scene.hands[d].clear();
            scene.melds[d].clear();
            scene.handText[d].clear();
            scene.meldText[d].clear();
            scene.hidden[d] = false;
            scene.riichiStood[d] = false;
        }
        scene.discards.clear();
        scene.discardRuns.fill(0);
        scene.seats = state.seatCount;
        changed = SceneChanges::all();
    }
    const auto display = [&](replay::Seat s) { return placeOf(s, options.front, state.seatCount); };
    std::string text; // scratch: a seat's hand or melds as drawn
    for (int s = 0; s < state.seatCount; ++s) {
        const replay::SeatState& st = state.seats[static_cast<std::size_t>(s)];
        const int d = display(replay::Seat{s});
        const auto di = static_cast<std::size_t>(d);
        if (scene.riichiStood[di] != st.riichiStood) {
            scene.riichiStood[di] = st.riichiStood;
            changed.table = true;
        }
        // A layout is a function of its seat, tiles and hiding: laid out again only when one of
        // them changed (most steps change one seat's hand).
        const bool hidden = !options.showAll && !state.ended && options.hideBoxes[di - 1];
        if (hidden != scene.hidden[di] || st.concealed != from.concealed[di]) {
            if (keep)
                from.concealed[di] = st.concealed;
            scene.hidden[di] = hidden;
            appendCodes(scene.handText[di], st.concealed);
            scene.hands[di] = table::handLayout(d, scene.handText[di], hidden);
            changed.hands[di] = true;
        }
        if (st.melds != from.melds[di]) {
            if (keep)
                from.melds[di] = st.melds;
            text.clear();
            for (const Meld& m : st.melds)
                text += meldTextAt(m, d, m.calledFrom ? display(*m.calledFrom) : d);
            scene.meldText[di] = text;
            scene.melds[di] = table::meldLayout(d + 4, scene.meldText[di]);
            changed.melds[di] = true;
        }
        const auto si = static_cast<std::size_t>(s);
        if (st.discards != from.discards[si]) {
            if (keep)
                from.discards[si] = st.discards;
            layOutRow(scene, si, d, st.discards, static_cast<std::size_t>(state.seatCount));
            changed.rows[si] = true;
        }
    }
    if (scene.sticks != state.sticks || scene.wallCount != state.wallCount) {
        scene.sticks = state.sticks;
        scene.wallCount = state.wallCount;
        changed.table = true;
    }
    const bool won = state.winner.has_value();
    if (scene.doraShown != state.doraShown || scene.doraOpen != won || from.dora != state.dora ||
        from.ura != state.ura) {
        scene.doraShown = state.doraShown;
        scene.doraOpen = won;
        if (keep) {
            from.dora = state.dora;
            from.ura = state.ura;
        }
        appendCodes(scene.dora, state.dora);
        appendCodes(scene.ura, state.ura);
        changed.dora = true;
    }
    std::optional<table::Rect> frame;
    if (state.winner)
        frame = winFrame(state, scene, display);
    const int turn = state.turn ? display(*state.turn) : 0;
    if (scene.turn != turn || scene.ended != state.ended || scene.won != won ||
        scene.winFrame != frame) {
        scene.turn = turn;
        scene.ended = state.ended;
        scene.won = won;
        scene.winFrame = frame;
        changed.marks = true;
    }
    return changed;
}

} // namespace

} // namespace zuvex::table
