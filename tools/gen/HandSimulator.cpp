/*
 * Plays one hand from deal to win or drawn hand, writing a token for each move. The loop in play
 * alternates a draw with a discard, and offers each discard to the other players through
 * reactToDiscard. A call moves the turn to the caller, who discards without a normal draw. The
 * tiles live in PlayerHand, while readyNow_ remembers who could win, so tryWin is skipped for
 * hands that are not ready. Kans recurse between makeKan and afterDraw. Random choices share one
 * source, so reordering the tests that draw from it changes the hands produced.
 */
#include "tools/gen/HandSimulator.h"

#include <climits>

namespace zuvex::gen {

void HandSimulator::play(const HandSetup& setup, Random& random) {
    setup_ = setup;
    random_ = &random;
    result_ = HandResult();
    readyNow_.fill(false);
    tokens_.clear();
    wall_.shuffle(random, setup.players == 3, setup.redFives);
    for (int p = 0; p < setup.players; ++p) {
        hands_[p].deal(wall_.deal(13), 13);
        for (int i = 0; i < 13; ++i)
            start_[p][i] = hands_[p].tiles()[i];
        // Seeding the flag from the deal lets a hand dealt ready win on its first draw or on
        // another player's first discard. No melds exist yet, so the closed form of the test
        // applies.
        readyNow_[p] = hands_[p].shape().ready(true);
    }

    int player = setup.dealer;
    bool needDraw = true;
    bool drew = false;
    for (;;) {
        PlayerHand& hand = hands_[player];
        if (needDraw) {
            if (wall_.liveLeft() == 0)
                break;
            const Tile t = wall_.drawLive();
            hand.draw(t);
            emit(player, 'G', t);
            drew = true;
            if (afterDraw(player, false))
                return;
        }

        const Tile out = chooseDiscard(player, drew);
        // Whether the hand is ready after this discard decides riichi, and later whether the
        // player can win at all.
        hand.shape().remove(kindOf(out));
        // The discard is taken out of the shape only for this test and put back at once, because
        // discard and discardDrawn below remove it again together with the tile itself.
        const bool readyAfter = hand.shape().ready(hand.closed());
        hand.shape().add(kindOf(out));
        bool declared = false;
        // The riichi token must come before the discard token. The flag is set on the hand now, so
        // from the next turn chooseDiscard gives back the drawn tile and no calls are made.
        if (readyAfter && hand.closed() && !hand.riichi && wall_.liveLeft() >= 4 &&
            random.chance(85)) {
            declared = true;
            emit(player, 'R');
            hand.riichi = true;
            result_.riichi[player] = true;
        }
        // Equal codes count as the drawn tile, so a matching older copy stays put. After a chi or
        // pon nothing was drawn and the last tile is an ordinary one, hence the test of drew.
        if (drew && out == hand.last()) {
            hand.discardDrawn();
            emit(player, 'D', out);
        } else {
            hand.discard(out);
            emit(player, 'd', out);
        }
        // Stored before the reactions, since a drawn hand declared there copies readyNow_ into the
        // result and must include this discard.
        readyNow_[player] = readyAfter;

        bool ended = false;
        bool callerDrew = false;
        const int caller = reactToDiscard(player, out, ended, callerDrew);
        if (ended) {
            // A riichi whose discard is won on does not stand: its stick is never paid.
            if (declared)
                result_.riichi[player] = false;
            return;
        }
        if (caller < 0) {
            player = next(player);
            needDraw = true;
        } else {
            // The caller discards next without a draw. Only an open kan has already given a
            // replacement tile, and drew carries that into the discard choice and the token
            // letter.
            player = caller;
            needDraw = false;
            drew = callerDrew;
        }
    }
    // The live wall ran out: a drawn hand.
    result_.end = HandEnd::Draw;
    result_.ready = readyNow_;
}

// Counts seats from the discarder round to the caller. Caller 0 on discarder 3 gives -3 + 4 = '1',
// the left. With three players, caller 0 on discarder 2 gives -2 + 4 = '2', although that
// discarder sits just before.
char HandSimulator::direction(int caller, int discarder) const {
    // The four-seat formula, also with three players: the replay draws the called tile by it.
    int d = caller - discarder;
    if (d < 0)
        d += 4;
    return static_cast<char>('0' + d);
}

// The token array starts with a blank, which the first token of the hand skips, so the text has no
// leading separator.
void HandSimulator::emit(int player, char action) {
    const char token[3] = {' ', static_cast<char>('1' + player), action};
    tokens_.append(tokens_.empty() ? token + 1 : token, tokens_.empty() ? 2 : 3);
}

void HandSimulator::emit(int player, char action, Tile t) {
    const char* code = tileCode(t);
    const char token[5] = {' ', static_cast<char>('1' + player), action, code[0], code[1]};
    tokens_.append(tokens_.empty() ? token + 1 : token, tokens_.empty() ? 4 : 5);
}

// The win is tested before a kan is considered. After a kan the old ready flag no longer describes
// the hand, so a replacement draw is always tested in full.
bool HandSimulator::afterDraw(int player, bool replacement) {
    PlayerHand& hand = hands_[player];
    // Only a hand that was ready can be completed by a plain draw; a kan changes the hand.
    if ((replacement || readyNow_[player]) && tryWin(player, 0, -1, replacement))
        return true;
    if (hand.riichi || result_.kans >= 4 || wall_.replacementsLeft() == 0 || wall_.liveLeft() == 0)
        return false;
    // A kan of the drawn tile's kind: closed with four held, added onto the own pon.
    const int kind = kindOf(hand.last());
    const int held = hand.shape().count(kind);
    // The count covers concealed tiles only and includes the drawn one. One tile beside an own pon
    // therefore means that the drawn tile is the fourth copy.
    if ((held == 4 || (held == 1 && hand.hasPon(kind))) && random_->chance(75))
        return makeKan(player, kind, -1);
    return false;
}

// Raising the kan count before the draw brings the next indicator into play for a win on the
// replacement tile. The recursion ends because afterDraw allows no further kan after the fourth.
bool HandSimulator::makeKan(int player, int kind, int discarder) {
    PlayerHand& hand = hands_[player];
    emit(player, 'K', makeTile(kind));
    hand.kan(kind, discarder >= 0 ? direction(player, discarder) : '0');
    ++result_.kans;
    const Tile t = wall_.drawReplacement();
    hand.draw(t);
    emit(player, 'G', t);
    return afterDraw(player, true);
}

namespace {

// What a suited tile's neighbours and place are worth, by the suit's kinds held (nine bits) and
// the tile's digit: close neighbours 4, neighbours two apart 2, terminals -1, 3-7 +1.
struct NeighbourTable {
    // For example, with digits 2, 3, 4 and 5 held, the 3 scores 4 * 2 for the 2 and 4, 2 for the 5
    // and 1 for its place: 11. Scores run from -1 to 13, so a signed byte is enough.
    std::int8_t score[512][9];
    constexpr NeighbourTable() : score{} {
        constexpr int Position[9] = {-1, 0, 1, 1, 1, 1, 1, 0, -1};
        for (int held = 0; held < 512; ++held)
            for (int d = 0; d < 9; ++d) {
                // The range check keeps the shift valid at the suit's ends, where the absent
                // neighbours count as zero.
                auto has = [held](int i) { return i >= 0 && i < 9 && ((held >> i) & 1); };
                score[held][d] = static_cast<std::int8_t>(
                    4 * (has(d - 1) + has(d + 1)) + 2 * (has(d - 2) + has(d + 2)) + Position[d]);
            }
    }
};

constexpr NeighbourTable Neighbours;

} // namespace

// Scores the tiles by their worth and returns the lowest. A riichi hand gives back its last tile,
// which is the drawn one because such a hand makes no calls.
Tile HandSimulator::chooseDiscard(int player, bool justDrew) {
    const PlayerHand& hand = hands_[player];
    if (hand.riichi)
        return hand.last();
    const HandShape& shape = hand.shape();

    // Keep pairs, neighbours, middle tiles, value honours and dora; let the rest go.
    std::uint64_t dora = 0;
    for (int i = 0; i < indicators(); ++i)
        dora |= std::uint64_t{1} << doraAfter(kindOf(wall_.indicator(i)));

    int best = INT_MAX;
    Tile choice = hand.last();
    // One random number serves the whole hand at two bits per scored tile, so 14 tiles use at most
    // 28 bits. The 0 to 3 added varies the choice between tiles of similar worth.
    std::uint64_t noise = random_->next();
    int previous = -1;
    for (int i = 0; i < hand.size(); ++i) {
        const Tile t = hand.tiles()[i];
        const int kind = kindOf(t);
        if (kind == previous && !isRed(t))
            continue; // same score as the tile before
        previous = kind;
        const int held = shape.count(kind);
        // A single tile gets 0, a pair 5, a triplet 10. A pair of value honours ends at 5 - 2 + 3
        // = 6 against 3 for other honours, before dora and noise.
        int keep = 5 * (held - 1);
        if (isHonour(kind)) {
            keep -= 2;
            if (held >= 2 && valueHonour(player, kind))
                keep += 3;
        } else {
            keep += Neighbours.score[shape.present(suitOf(kind))][kind % 9];
        }
        keep +=
            2 * static_cast<int>((dora >> kind) & 1) + 3 * isRed(t) + static_cast<int>(noise & 3);
        noise >>= 2;
        if (keep < best) {
            best = keep;
            choice = t;
        }
    }
    // A ready hand stays ready: when the choice would break it, the drawn tile goes instead.
    if (justDrew && readyNow_[player] && choice != hand.last()) {
        // The test works on a copy, so the real shape keeps matching the tiles. After a plain
        // draw, letting the drawn tile go restores the ready hand of the previous turn.
        HandShape probe = shape;
        probe.remove(kindOf(choice));
        if (!probe.ready(hand.closed()))
            choice = hand.last();
    }
    return choice;
}

// Settles a discard in order of priority: wins, end of the wall, pon or open kan, then chi. Wins
// are offered in turn order and the first one taken ends the hand, so there is one winner at most.
// The last discard can still be won on but not called.
int HandSimulator::reactToDiscard(int discarder, Tile t, bool& ended, bool& callerDrew) {
    const int players = setup_.players;
    for (int i = 1; i < players; ++i)
        if (readyNow_[(discarder + i) % players] &&
            tryWin((discarder + i) % players, t, discarder, false)) {
            ended = true;
            return -1;
        }
    if (wall_.liveLeft() == 0) {
        result_.end = HandEnd::Draw;
        result_.ready = readyNow_;
        ended = true;
        return -1;
    }

    const int kind = kindOf(t);
    const bool canKan = result_.kans < 4 && wall_.replacementsLeft() > 0;
    for (int i = 1; i < players; ++i) {
        const int caller = (discarder + i) % players;
        PlayerHand& hand = hands_[caller];
        const int held = hand.shape().count(kind);
        if (hand.riichi || held < 2 || !wantsCall(caller, kind, false))
            continue;
        // With three held, a refused kan falls through to a pon. When the kan is made, its
        // replacement draw may win the hand, and ended tells play so before it looks at the
        // caller.
        if (held == 3 && canKan && random_->chance(50)) {
            ended = makeKan(caller, kind, discarder);
            callerDrew = true;
            return caller;
        }
        const char dir = direction(caller, discarder);
        if (setup_.longPonForm) {
            // Both tiles are read before ponLong removes them. They are the first two of the kind
            // in hand order, the same two that the short form takes.
            const Tile a = hand.nthOfKind(kind, 0);
            const Tile b = hand.nthOfKind(kind, 1);
            emit(caller, 'N', a);
            appendTileCode(tokens_, b);
            hand.ponLong(t, a, b, dir);
        } else {
            emit(caller, 'N');
            hand.ponShort(t, dir);
        }
        callerDrew = false;
        return caller;
    }

    // Chi: only from the player before, and only with four players.
    const int caller = (discarder + 1) % players;
    PlayerHand& hand = hands_[caller];
    if (players != 4 || isHonour(kind) || hand.riichi)
        return -1;
    const int digit = digitOf(kind);
    int options[3][2];
    int count = 0;
    auto offer = [&](int a, int b) {
        if (hand.shape().count(a) > 0 && hand.shape().count(b) > 0) {
            options[count][0] = a;
            options[count][1] = b;
            ++count;
        }
    };
    // The digit limits keep the neighbours inside the suit: a 5 can offer 3-4, 4-6 and 6-7, a 1
    // only 2-3 and a 9 only 7-8. At most three pairs arise, which is the size of options.
    if (digit >= 3)
        offer(kind - 2, kind - 1);
    if (digit >= 2 && digit <= 8)
        offer(kind - 1, kind + 1);
    if (digit <= 7)
        offer(kind + 1, kind + 2);
    if (count == 0 || !wantsCall(caller, kind, true))
        return -1;
    const int* pick = options[random_->below(static_cast<std::uint32_t>(count))];
    const Tile a = hand.nthOfKind(pick[0], 0);
    const Tile b = hand.nthOfKind(pick[1], 0);
    emit(caller, 'C', a);
    appendTileCode(tokens_, b);
    hand.chi(t, a, b);
    callerDrew = false;
    return caller;
}

// Checks the shape first, then looks for a yaku, and fills the result only when both are there. A
// complete hand without a yaku returns false and play goes on. On a self-draw t is not used, as
// the tile is already in the hand.
bool HandSimulator::tryWin(int player, Tile t, int discarder, bool replacement) {
    PlayerHand& hand = hands_[player];
    const bool selfDraw = discarder < 0;
    if (selfDraw ? !hand.shape().complete(hand.closed())
                 : !hand.shape().completeWith(kindOf(t), hand.closed()))
        return false;
    // The yaku and dora are counted with the tile taken; the replay leaves it out of the hand.
    if (!selfDraw)
        hand.shape().add(kindOf(t));
    WinContext context;
    context.selfDraw = selfDraw;
    context.lastTile = wall_.liveLeft() == 0 && !replacement;
    context.afterKan = replacement;
    context.seatWind = seatWind(player);
    context.roundWind = setup_.roundWind;
    const YakuList yaku = YakuFinder::find(hand, context);
    if (!yaku.empty()) {
        result_.end = selfDraw ? HandEnd::Tsumo : HandEnd::Ron;
        result_.winner = player;
        result_.discarder = discarder;
        result_.yaku = yaku;
        // Five places are enough: one indicator plus one for each of at most four kans.
        int kinds[5];
        int n = doraKinds(kinds, false);
        result_.dora = YakuFinder::countDora(hand, kinds, n);
        if (hand.riichi) {
            n = doraKinds(kinds, true);
            result_.dora += YakuFinder::countDora(hand, kinds, n);
        }
        // Red fives are gathered from three separate places: the melds, the claimed discard, which
        // is not among the hand's tiles, and the concealed tiles in the loop below.
        result_.dora += hand.redInMelds() + (!selfDraw && isRed(t));
        for (int i = 0; i < hand.size(); ++i)
            result_.dora += isRed(hand.tiles()[i]);
        // Apart from the fixed 25 of seven pairs, fu is picked at random between 30 and 40 and not
        // counted from the sets.
        if (yaku.sevenPairs)
            result_.fu = 25;
        else if (hand.closed() && !selfDraw)
            result_.fu = random_->chance(50) ? 40 : 30;
        else
            result_.fu = random_->chance(70) ? 30 : 40;
        emit(player, 'A');
    }
    // Undoes the add above whether or not the win was taken. Otherwise the shape would hold a tile
    // more than the hand.
    if (!selfDraw)
        hand.shape().remove(kindOf(t));
    return !yaku.empty();
}

// Decides by chance whether to call, with the odds set by the yaku the open hand could reach. A
// value honour for a pon is the most likely call, and a hand with no such prospect rarely calls.
bool HandSimulator::wantsCall(int player, int kind, bool chi) {
    const PlayerHand& hand = hands_[player];
    if (!chi && isHonour(kind) && valueHonour(player, kind))
        return random_->chance(85);
    // Open hands need a yaku: all simples, one suit, or a value-honour triplet already out.
    int outside = 0;
    int suitTiles[3] = {0, 0, 0};
    for (int i = 0; i < hand.size(); ++i) {
        const int k = kindOf(hand.tiles()[i]);
        outside += isTerminalOrHonour(k);
        if (!isHonour(k))
            ++suitTiles[suitOf(k)];
    }
    bool simpleMelds = true;
    bool valueMeld = false;
    int meldSuits = 0;
    for (int m = 0; m < hand.meldCount(); ++m) {
        const Meld& meld = hand.meld(m);
        // A chi is stored by its lowest tile, so lows from 2 to 6 cover 2-3-4 up to 6-7-8. A low
        // of 1 or 7 would include a terminal.
        if (meld.kind == MeldKind::Chi)
            simpleMelds = simpleMelds && digitOf(meld.tileKind) >= 2 && digitOf(meld.tileKind) <= 6;
        else
            simpleMelds = simpleMelds && !isTerminalOrHonour(meld.tileKind);
        if (meld.kind != MeldKind::Chi && valueHonour(player, meld.tileKind))
            valueMeld = true;
        if (!isHonour(meld.tileKind))
            meldSuits |= 1 << suitOf(meld.tileKind);
    }
    const bool simples = !isTerminalOrHonour(kind) && outside <= 2 && simpleMelds;
    bool flush = false;
    if (!isHonour(kind)) {
        const int suit = suitOf(kind);
        // Up to two concealed tiles of the other suits are tolerated, but no meld may be in
        // another suit, since melds cannot be discarded. Honours do not count against it.
        const int others = suitTiles[(suit + 1) % 3] + suitTiles[(suit + 2) % 3];
        flush = others <= 2 && (meldSuits & ~(1 << suit)) == 0;
    }
    if (simples || flush)
        return random_->chance(40);
    if (valueMeld)
        return random_->chance(45);
    return random_->chance(3);
}

// Fills in the kinds of the indicators themselves, without the doraAfter step that chooseDiscard
// applies. The array must have room for indicators() entries.
int HandSimulator::doraKinds(int* kinds, bool ura) const {
    const int n = indicators();
    for (int i = 0; i < n; ++i)
        kinds[i] = kindOf(ura ? wall_.uraIndicator(i) : wall_.indicator(i));
    return n;
}

} // namespace zuvex::gen
