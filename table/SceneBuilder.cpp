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

Scene buildScene(const replay::HandState& state, const TableOptions& options,
                 const SceneTexts& texts) {
    Scene scene;
    buildScene(state, options, texts, scene);
    return scene;
}

void buildScene(const replay::HandState& state, const TableOptions& options,
                const SceneTexts& texts, Scene& scene) {
    if (!(scene.texts == texts))
        scene.texts = texts;
    scene.seats = state.seatCount;
    const auto display = [&](replay::Seat s) { return placeOf(s, options.front, state.seatCount); };
    // A seat of the game fills its display seat below; the others stay empty.
    std::array<bool, 5> filled{};
    for (int s = 0; s < state.seatCount; ++s)
        filled[static_cast<std::size_t>(display(replay::Seat{s}))] = true;
    for (std::size_t d = 0; d < filled.size(); ++d) {
        if (filled[d])
            continue;
        scene.hands[d].clear();
        scene.melds[d].clear();
        scene.handText[d].clear();
        scene.meldText[d].clear();
        scene.hidden[d] = false;
        scene.riichiStood[d] = false;
    }
    std::size_t discards = 0; // written so far
    table::DiscardRows rows;
    std::string text; // scratch: a seat's hand or melds as drawn
    for (int s = 0; s < state.seatCount; ++s) {
        const replay::Seat seat{s};
        const replay::SeatState& st = state.seats[static_cast<std::size_t>(s)];
        const int d = display(seat);
        const auto di = static_cast<std::size_t>(d);
        scene.riichiStood[di] = st.riichiStood;
        const bool hidden = !options.showAll && !state.ended && options.hideBoxes[di - 1];
        text.clear();
        for (const replay::Tile t : st.concealed)
            text.append(replay::code(t));
        // A layout is a function of its seat, text and hiding: laid out again only when one of
        // them changed (most steps change one seat's hand).
        if (text != scene.handText[di] || hidden != scene.hidden[di] || scene.hands[di].empty()) {
            scene.hidden[di] = hidden;
            scene.handText[di] = text;
            scene.hands[di] = table::handLayout(d, scene.handText[di], hidden);
        }
        text.clear();
        for (const Meld& m : st.melds)
            text += meldTextAt(m, d, m.calledFrom ? display(*m.calledFrom) : d);
        if (text != scene.meldText[di] || (scene.melds[di].empty() && !text.empty())) {
            scene.meldText[di] = text;
            scene.melds[di] = table::meldLayout(d + 4, scene.meldText[di]);
        }
        // A seat's row is a function of its display seat and its discards: when the scene already
        // holds this very row where it goes (the seats before it kept theirs), it stays.
        const std::size_t kept = std::min(
            st.discards.size(), static_cast<std::size_t>(table::DiscardRows::kMaxDiscards));
        bool same = discards + kept <= scene.discards.size();
        for (std::size_t k = 0; same && k < kept; ++k) {
            const replay::Discard& disc = st.discards[k];
            const SceneDiscard& was = scene.discards[discards + k];
            same = was.seat == d && was.sideways == disc.sideways && was.drawn == disc.drawn &&
                   was.claimed == (disc.claimed != replay::ClaimMark::None) &&
                   was.code == replay::code(disc.tile);
        }
        if (same) {
            discards += kept;
            continue;
        }
        for (std::size_t k = 0; k < st.discards.size(); ++k) {
            const replay::Discard& disc = st.discards[k];
            const auto place = rows.place(d, static_cast<int>(k + 1), disc.sideways);
            if (!place)
                break;
            // Written over the discard that stood in this place, if any (no new string).
            if (discards == scene.discards.size())
                scene.discards.emplace_back();
            SceneDiscard& out = scene.discards[discards++];
            out.seat = d;
            out.place = *place;
            out.code.assign(replay::code(disc.tile));
            out.sideways = disc.sideways;
            out.drawn = disc.drawn;
            out.claimed = disc.claimed != replay::ClaimMark::None;
        }
    }
    scene.discards.resize(discards);
    scene.sticks = state.sticks;
    scene.wallCount = state.wallCount;
    scene.doraShown = state.doraShown;
    scene.doraOpen = state.winner.has_value();
    scene.ended = state.ended;
    scene.won = state.winner.has_value();
    scene.winFrame.reset();
    if (state.winner)
        scene.winFrame = winFrame(state, scene, display);
    scene.dora.clear();
    for (const replay::Tile t : state.dora)
        scene.dora.append(replay::code(t));
    scene.ura.clear();
    for (const replay::Tile t : state.ura)
        scene.ura.append(replay::code(t));
    scene.turn = state.turn ? display(*state.turn) : 0;
}

} // namespace zuvex::table
