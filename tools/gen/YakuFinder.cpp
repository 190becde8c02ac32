/*
 * Finds the yaku of a winning hand with their han, and counts its dora separately. find() first
 * settles whether the hand is seven pairs, because triplets are looked for only if it is not, then
 * goes by the tiles used and by how the win came about. Both methods add concealed tiles and
 * melds, so a tile present in both would count twice.
 */
#include "tools/gen/YakuFinder.h"

namespace zuvex::gen {

namespace {

// Counts the tiles of one kind in a meld. For a Chi, tileKind is the lowest tile: tileKind 2 holds
// one each of kinds 2, 3 and 4. Anything but Chi and Pon counts as four tiles.
int meldTiles(const Meld& m, int kind) {
    switch (m.kind) {
    case MeldKind::Chi:
        return kind >= m.tileKind && kind <= m.tileKind + 2 ? 1 : 0;
    case MeldKind::Pon:
        return m.tileKind == kind ? 3 : 0;
    default:
        return m.tileKind == kind ? 4 : 0;
    }
}

} // namespace

YakuList YakuFinder::find(const PlayerHand& hand, const WinContext& context) {
    YakuList list;
    const HandShape& shape = hand.shape();
    const bool closed = hand.closed();
    auto add = [&list](Yaku y, int han) {
        list.bits |= 1u << static_cast<int>(y);
        list.han += han;
    };

    // Everything in one table of counts: concealed tiles plus melds.
    int counts[KindCount];
    for (int k = 0; k < KindCount; ++k) {
        counts[k] = shape.count(k);
        for (int m = 0; m < hand.meldCount(); ++m)
            counts[k] += meldTiles(hand.meld(m), k);
    }
    // Asked only for dragons and winds, which cannot be part of a run, so three concealed copies
    // are enough to prove a triplet. Kans count too.
    auto triplet = [&](int kind) {
        if (shape.count(kind) >= 3)
            return true;
        for (int m = 0; m < hand.meldCount(); ++m)
            if (hand.meld(m).kind != MeldKind::Chi && hand.meld(m).tileKind == kind)
                return true;
        return false;
    };

    // A hand that can be read both ways, with its pairs also forming runs, counts as a standard
    // one.
    list.sevenPairs = closed && !shape.standardComplete() && shape.sevenPairsComplete();
    if (!list.sevenPairs) {
        for (int d = 0; d < 3; ++d)
            if (triplet(White + d))
                add(static_cast<Yaku>(static_cast<int>(Yaku::WhiteDragon) + d), 1);
        // A wind that is both round and seat wind earns both yaku, 2 han in all.
        if (triplet(context.roundWind))
            add(Yaku::RoundWind, 1);
        if (triplet(context.seatWind))
            add(Yaku::SeatWind, 1);
    }
    bool simplesOnly = true;
    bool honours = false;
    int suits = 0;
    for (int k = 0; k < KindCount; ++k) {
        if (counts[k] == 0)
            continue;
        if (isTerminalOrHonour(k))
            simplesOnly = false;
        if (isHonour(k))
            honours = true;
        else
            suits |= 1 << suitOf(k);
    }
    if (simplesOnly)
        add(Yaku::AllSimples, 1);
    // suits holds one bit per suit, so 1, 2 and 4 mean a single suit. With honours alone it is 0
    // and neither flush is added.
    if (suits == 1 || suits == 2 || suits == 4) {
        if (honours)
            add(Yaku::HalfFlush, closed ? 3 : 2);
        else
            add(Yaku::FullFlush, closed ? 6 : 5);
    }
    if (list.sevenPairs)
        add(Yaku::SevenPairs, 2);
    if (hand.riichi)
        add(Yaku::Riichi, 1);
    if (closed && context.selfDraw)
        add(Yaku::SelfDraw, 1);
    if (context.lastTile)
        add(context.selfDraw ? Yaku::LastTileDraw : Yaku::LastTileDiscard, 1);
    if (context.afterKan)
        add(Yaku::AfterKan, 1);
    return list;
}

int YakuFinder::countDora(const PlayerHand& hand, const int* indicatorKinds, int indicators) {
    int dora = 0;
    for (int i = 0; i < indicators; ++i) {
        // Indicators pointing at the same kind each count: two of them with three such tiles in
        // the hand give 6 dora.
        const int kind = doraAfter(indicatorKinds[i]);
        dora += hand.shape().count(kind);
        for (int m = 0; m < hand.meldCount(); ++m)
            dora += meldTiles(hand.meld(m), kind);
    }
    return dora;
}

} // namespace zuvex::gen
