#include "export/TenhouHand.h"

#include "export/TenhouTiles.h"
#include "replay/MoveDecoder.h"
#include "replay/MoveListBuilder.h"
#include "replay/SeatHand.h"
#include "replay/Tiles.h"
#include "score/Cp932.h"
#include "score/RiichiMoves.h"
#include "score/ScoreLayout.h"
#include "score/SjisText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace zuvex::exporter {

namespace {

using replay::KanKind;
using replay::MoveAction;
using score::utf8FromCp932;

// The tile numbers of a run of tile codes; false when a unit is no tile code.
bool tilesOf(std::string_view codes, std::vector<int>& out) {
    // Room for a run at once; a list filled a tile or a meld at a time grows as vectors grow
    // (an exact reserve each time would move it on every call).
    if (out.empty())
        out.reserve(codes.size() / 2);
    for (std::size_t i = 0; i + 1 < codes.size(); i += 2) {
        const int t = tenhouTile(codes.substr(i, 2));
        if (t == 0)
            return false;
        out.push_back(t);
    }
    return codes.size() % 2 == 0;
}

// What a step took out of a hand: the tiles of before that are missing from after (each tile
// number matched once), in the order of before, into out. Which copies of a number are matched
// does not change what is left over: counts of after's numbers do.
void removedTiles(const replay::Tile* before, std::size_t beforeSize, const replay::SeatHand& after,
                  std::vector<int>& out) {
    std::array<std::uint8_t, 64> left{};
    for (std::size_t i = 0; i < after.handSize(); ++i)
        ++left[static_cast<std::size_t>(tenhouTile(after.handTile(i)))];
    for (std::size_t i = 0; i < beforeSize; ++i) {
        const int t = tenhouTile(before[i]);
        if (left[static_cast<std::size_t>(t)] > 0)
            --left[static_cast<std::size_t>(t)];
        else
            out.push_back(t);
    }
}

// Digits at the start of text as a number; -1 when there are none.
int leadingNumber(std::string_view text) {
    int n = -1;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        n = (n < 0 ? 0 : n * 10) + (c - '0');
        if (n > 1000000)
            break;
    }
    return n;
}

void appendNumber(std::string& s, int n) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    s.append(digits, end);
}

// A call string: the tiles with marker and the called tile put in at position at.
std::string callString(char marker, int called, const int* own, std::size_t ownSize,
                       std::size_t at) {
    std::string s;
    for (std::size_t i = 0; i <= ownSize; ++i) {
        if (i == at) {
            s += marker;
            appendNumber(s, called);
        }
        if (i < ownSize)
            appendNumber(s, own[i]);
    }
    return s;
}

std::string callString(char marker, int called, const std::vector<int>& own, std::size_t at) {
    return callString(marker, called, own.data(), own.size(), at);
}

// The called tile's place in a call string: 0 from the seat before (kamicha), 1 opposite, 2 the
// seat after.
std::size_t calledPlace(int seat, int fromSeat, int playerCount) {
    const int d = (fromSeat - seat + playerCount) % playerCount;
    return d == playerCount - 1 ? 0 : (d == 1 ? 2 : 1);
}

// The message of a move that cannot be played: what failed, the move's number and its token.
std::string moveError(const char* what, int index, std::string_view token) {
    return std::string(what) + " (move " + std::to_string(index + 1) + ", \"" +
           utf8FromCp932(token) + "\")";
}

} // namespace

// One move being played: the move, its seat's tiles after it, what it took out of the hand.
struct TenhouHand::Step {
    const replay::TokenMove& token;
    const replay::TileMove& move;
    std::string_view line; // the token as written
    const replay::SeatHand& hand;
    const replay::TileChange& change;
    int player = 0;
    std::size_t seat = 0;
    const std::vector<int>& removed;
    std::string& error;
    int index = 0;

    bool fail(const char* what) const {
        error = moveError(what, index, line);
        return false;
    }
};

int TenhouHand::playerAt(int seat) const {
    for (int p = 1; p <= playerCount_; ++p)
        if (seatOf(p) == seat)
            return p;
    return 0;
}

int TenhouHand::noteRed(int tile) {
    if (tile > 50)
        redFives_ |= 1u << (tile - 51);
    return tile;
}

void TenhouHand::reset() {
    // The lists are taken out, the rest made fresh, and the lists put back emptied: one
    // converter plays hand after hand, and its lists are allocated once, not for every hand.
    TenhouEntry entry = std::move(entry_);
    std::vector<int> dora = std::move(doraListed_), ura = std::move(uraListed_),
                     winnerTiles = std::move(winnerTiles_);
    std::vector<Pon> pons = std::move(pons_);
    std::vector<WinYaku> yaku = std::move(win_.yaku);
    *this = TenhouHand();
    win_.yaku = std::move(yaku);
    win_.yaku.clear();
    entry_ = std::move(entry);
    entry_.clear();
    const auto emptied = [](std::vector<int>& to, std::vector<int>& from) {
        to = std::move(from);
        to.clear();
    };
    emptied(doraListed_, dora);
    emptied(uraListed_, ura);
    emptied(winnerTiles_, winnerTiles);
    pons_ = std::move(pons);
    pons_.clear();
}

bool TenhouHand::convert(std::span<const std::string_view> record, int playerCount,
                         const score::HandScore& score, const std::array<std::int64_t, 4>& start,
                         std::string& error) {
    reset();
    playerCount_ = playerCount;
    if (record.size() < static_cast<std::size_t>(playerCount) + 3) {
        error = "the hand record is cut short (no dora line)";
        return false;
    }
    readHeader(score::trimLeadingBlanks(record[0]), error);
    if (!error.empty())
        return false;
    entry_.sticks = std::max<std::int64_t>(score.sticksBefore, 0);
    if (!readSeats(record, score, start, error))
        return false;
    drawn_ = score.drawn;
    if (!playMoves(record, error))
        return false;
    if (winner_ != 0 && !drawn_)
        readWin(utf8FromCp932(score::trimLeadingBlanks(record[1])), entry_.changes);
    return true;
}

// "東1局 0本場(リーチ0)": round wind, hand number, honba. A hand cut out without its header line
// tells none of them, nor the changes: it is written as 東1局 0本場, its dealer (the player
// labelled 東) in seat 0.
void TenhouHand::readHeader(std::string_view header, std::string& error) {
    if (header.empty())
        return;
    const int round = replay::honourIndex(header.substr(0, 2));
    const int hand = leadingNumber(header.substr(std::min<std::size_t>(2, header.size())));
    const std::size_t honbaAt = score::sjisPos(header, score::layout::kHonba);
    if (round < 0 || round > 3 || hand < 1 || hand > playerCount_ || honbaAt == 0) {
        error = "the hand header names no round and hand (\"" + utf8FromCp932(header) + "\")";
        return;
    }
    std::size_t digits = honbaAt - 1;
    while (digits > 0 && header[digits - 1] >= '0' && header[digits - 1] <= '9')
        --digits;
    entry_.kyoku = round * 4 + hand - 1;
    entry_.honba = std::max(leadingNumber(header.substr(digits)), 0);
}

// Seats from the winds of the starting-hand labels ("[1東]").
bool TenhouHand::readSeats(std::span<const std::string_view> record, const score::HandScore& score,
                           const std::array<std::int64_t, 4>& start, std::string& error) {
    const int dealerSeat = entry_.kyoku % 4;
    std::array<bool, 4> taken{};
    for (int p = 1; p <= playerCount_; ++p) {
        const std::string_view line = record[static_cast<std::size_t>(p) + 1];
        const std::size_t bracket = score::sjisPos(line, "[");
        const int wind =
            bracket == 0 ? -1 : replay::honourIndex(score::copyBytes(line, bracket + 2, 2));
        if (wind < 0 || wind >= playerCount_) {
            error = "player " + std::to_string(p) + "'s starting hand has no seat wind";
            return false;
        }
        const auto seat = static_cast<std::size_t>((dealerSeat + wind) % playerCount_);
        if (taken[seat]) {
            error = "two players have the same seat wind";
            return false;
        }
        taken[seat] = true;
        seatOfPlayer_[static_cast<std::size_t>(p)] = static_cast<int>(seat);
        const auto pi = static_cast<std::size_t>(p - 1);
        entry_.scores[seat] = start[pi];
        entry_.changes[seat] = score.netChange[pi] + (score.riichiStood[pi] ? 1000 : 0);
    }
    return true;
}

// The starting hands, as tile numbers and as the rules' hands; false with error set when a
// hand holds something that is no tile.
bool TenhouHand::readStartingHands(std::span<const std::string_view> record,
                                   replay::SeatHand* hands, std::string& error) {
    const replay::StartingTexts texts = replay::startingTexts(record, playerCount_ == 3);
    if (!tilesOf(texts.dora, doraListed_) || !tilesOf(texts.ura, uraListed_)) {
        error = "the dora line holds something that is no tile";
        return false;
    }
    for (int p = 1; p <= playerCount_; ++p) {
        const std::string_view codes = texts.hands[static_cast<std::size_t>(p)];
        const std::size_t count = codes.size() / 2;
        std::array<replay::Tile, replay::kHandRoom> tiles;
        if (count > tiles.size()) {
            error = "player " + std::to_string(p) + "'s starting hand holds more tiles than a " +
                    "hand can";
            return false;
        }
        std::vector<int>& haipai = entry_.haipai[static_cast<std::size_t>(seatOf(p))];
        haipai.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const replay::Tile t = replay::tileOrNone({codes.data() + 2 * i, 2});
            const int number = tenhouTile(t);
            if (number == 0) {
                error = "player " + std::to_string(p) +
                        "'s starting hand holds something that is no tile";
                return false;
            }
            tiles[i] = t;
            haipai[i] = noteRed(number);
            ++seen_[static_cast<std::size_t>(plainTile(number))];
        }
        hands[static_cast<std::size_t>(p)].start(tiles.data(), count); // within its room
    }
    return true;
}

// One walk over the move lines: each token is split, checked and decoded once, and played as it
// is read (no list of tokens, no move line). Of the checks that fail, the first in this order
// gives the message: score::moveProblem's, a token that is no move, the starting hands, the first
// move that cannot be played (those found first are replaced by the checks of the whole walk).
bool TenhouHand::playMoves(std::span<const std::string_view> record, std::string& error) {
    // Each player's tiles as the rules play them (entry p for player p): started afresh for each
    // hand, kept by the thread rather than cleared whole every time.
    thread_local std::array<replay::SeatHand, 5> hands;
    bool playing = readStartingHands(record, hands.data(), error);
    if (playing) {
        // Room for a usual hand's draws and discards at once (a token and its blank are five
        // bytes or so): the lists grow once, not move by move.
        std::size_t moveBytes = 0;
        for (std::size_t i = static_cast<std::size_t>(playerCount_) + 3; i < record.size(); ++i)
            moveBytes += record[i].size();
        const std::size_t perSeat = moveBytes / static_cast<std::size_t>(10 * playerCount_) + 4;
        for (int p = 1; p <= playerCount_; ++p) {
            const auto seat = static_cast<std::size_t>(seatOf(p));
            entry_.takes[seat].reserve(perSeat);
            entry_.discards[seat].reserve(perSeat);
        }
    }

    replay::TokenDecoder decoder(playerCount_);
    replay::TokenMove d;
    thread_local std::vector<int> removed;
    std::size_t count = 0;
    bool winShown = false; // score::winCutOff's question
    bool unreadable = false;
    std::string_view firstUnreadable;
    score::forEachHandToken(record, playerCount_, [&](std::string_view token) {
        const int index = static_cast<int>(count++);
        if (token.empty() || token[0] < '0' || token[0] > '9') {
            if (!unreadable)
                firstUnreadable = token;
            unreadable = true;
            return;
        }
        if (playing && !unreadable) {
            decoder.next(token, d);
            // Only a token read as a win can show one: most tokens are asked nothing more.
            if (d.move.action == MoveAction::Win)
                winShown = winShown || score::showsWin(token);
            playing = playToken(d, token, index, hands.data(), removed, error);
        } else {
            winShown = winShown || score::showsWin(token);
        }
    });
    if (count > score::kMaxHandMoves)
        error = score::kTooManyMoves;
    else if (!winShown && score::outcomeNamesWin(record[1]))
        error = score::kWinCutOff;
    else if (unreadable)
        error =
            "the moves cannot be read: " + utf8FromCp932(replay::moveTokenError(firstUnreadable));
    return error.empty();
}

// Plays one decoded token; false once the hand ends there or it cannot be played (error set). The
// "0E" and "[END]" tokens a move list ends with are no player's: they play nothing, so the tokens
// end the hand.
inline bool TenhouHand::playToken(const replay::TokenMove& d, std::string_view token, int index,
                                  replay::SeatHand* hands, std::vector<int>& removed,
                                  std::string& error) {
    if (d.listEnd)
        return false;
    const replay::TileMove& m = d.move;
    const int p = m.seat;
    if (p == 0)
        return m.action != MoveAction::Win && m.action != MoveAction::End;
    replay::SeatHand& hand = hands[static_cast<std::size_t>(p)];
    const auto seat = static_cast<std::size_t>(seatOf(p));
    const char* failed = nullptr;
    switch (m.action) {
    // Draws and discards, nearly every move, by the rules' own steps: they need no record of
    // what they took.
    case MoveAction::Draw:
        failed = playDraw(hand, seat, m.tile);
        break;
    case MoveAction::Discard:
    case MoveAction::DiscardDrawn:
        failed = playDiscard(hand, seat, d);
        break;
    case MoveAction::Pon:
    case MoveAction::Chi:
    case MoveAction::Kan:
    case MoveAction::Win:
        return playTaking(d, token, index, hand, seat, removed, error);
    case MoveAction::End:
        return false;
    default:
        return true; // a riichi or another letter changes no tiles
    }
    if (failed != nullptr)
        error = moveError(failed, index, token);
    return failed == nullptr;
}

// Calls, kans and wins: what they took from the hand is read off the rules' record of the move.
bool TenhouHand::playTaking(const replay::TokenMove& d, std::string_view token, int index,
                            replay::SeatHand& hand, std::size_t seat, std::vector<int>& removed,
                            std::string& error) {
    const replay::TileMove& m = d.move;
    const replay::TileChange change = replay::playOnHand(m, hand);
    removed.clear();
    // What a call or kan took out of the hand, in the hand's order.
    if (m.action != MoveAction::Win)
        removedTiles(change.before(), change.sizeBefore, hand, removed);
    const Step step{d, m, token, hand, change, m.seat, seat, removed, error, index};
    switch (m.action) {
    case MoveAction::Pon:
    case MoveAction::Chi:
        return playCall(step);
    case MoveAction::Kan:
        return playKan(step);
    default:
        return playWin(step);
    }
}

inline const char* TenhouHand::playDraw(replay::SeatHand& hand, std::size_t seat,
                                        replay::Tile tile) {
    const int t = tenhouTile(tile);
    if (!hand.draw(tile))
        return t == 0 ? "a draw of something that is no tile"
                      : "a draw into a hand that holds more tiles than a hand can";
    ++seen_[static_cast<std::size_t>(plainTile(t))];
    entry_.takes[seat].emplace_back().tile = noteRed(t);
    return nullptr;
}

inline const char* TenhouHand::playDiscard(replay::SeatHand& hand, std::size_t seat,
                                           const replay::TokenMove& d) {
    const bool drawn = d.move.action == MoveAction::DiscardDrawn;
    const int t = drawn ? 60 : tenhouTile(d.move.tile);
    if (!(drawn ? hand.discardDrawn() : hand.discard(d.move.tile)) || t == 0)
        return "a discard that is not in the hand";
    if (d.afterRiichi) {
        std::string riichi(1, 'r');
        appendNumber(riichi, t);
        entry_.discards[seat].push_back({0, std::move(riichi)});
        riichiBy_[seat] = true;
    } else {
        entry_.discards[seat].emplace_back().tile = t;
    }
    return nullptr;
}

bool TenhouHand::playCall(const Step& s) {
    const replay::TileMove& m = s.move;
    const int called = noteRed(tenhouTile(m.calledTile));
    if (m.fromSeat == 0 || called == 0 || s.removed.size() != 2)
        return s.fail("a call that does not fit the hand");
    open_[s.seat] = true;
    if (m.action == MoveAction::Chi) {
        // The order written is the order the meld keeps.
        const int own[2] = {tenhouTile(m.tile), tenhouTile(m.tile2)};
        entry_.takes[s.seat].push_back({0, callString('c', called, own, 2, 0)});
        return true;
    }
    const std::size_t at = calledPlace(seatOf(s.player), seatOf(m.fromSeat), playerCount_);
    entry_.takes[s.seat].push_back({0, callString('p', called, s.removed, at)});
    Pon pon{s.player, plainTile(called), {}, at};
    for (std::size_t i = 0, own = 0; i < pon.tiles.size(); ++i)
        pon.tiles[i] = i == at ? called : s.removed[own++];
    pons_.push_back(pon);
    return true;
}

bool TenhouHand::playKan(const Step& s) {
    auto& discards = entry_.discards[s.seat];
    const KanKind kan = s.change.kan;
    if (kan == KanKind::Open && s.removed.size() == 3) {
        // The called tile as the discard before wrote it, whatever it is.
        const int called = noteRed(tenhouTile(s.token.calledCode));
        const std::size_t at = calledPlace(seatOf(s.player), seatOf(s.move.fromSeat), playerCount_);
        entry_.takes[s.seat].push_back({0, callString('m', called, s.removed, at == 2 ? 3 : at)});
        discards.push_back({0, {}});
        open_[s.seat] = true;
    } else if (kan == KanKind::Closed && s.removed.size() == 4) {
        std::array<int, 4> four{};
        std::copy(s.removed.begin(), s.removed.end(), four.begin());
        std::stable_sort(four.begin(), four.end(), [](int a, int b) { return a > b; });
        discards.push_back({0, callString('a', four[3], four.data(), 3, 3)});
    } else if (kan == KanKind::Added && s.removed.size() == 1) {
        const int added = s.removed.front();
        const auto pon = std::find_if(pons_.begin(), pons_.end(), [&](const Pon& x) {
            return x.player == s.player && x.tile == plainTile(added);
        });
        if (pon == pons_.end())
            return s.fail("an added kan without its pon");
        discards.push_back(
            {0, callString('k', added, pon->tiles.data(), pon->tiles.size(), pon->at)});
        pons_.erase(pon);
    } else {
        return s.fail("a kan that does not fit the hand");
    }
    return true;
}

bool TenhouHand::playWin(const Step& s) {
    if (winner_ != 0)
        return true; // a second winner on the same tile: the first one's entry holds the changes
    const replay::TileMove& m = s.move;
    winner_ = s.player;
    wonFrom_ = s.token.selfDrawn ? s.player : m.fromSeat;
    if (wonFrom_ < 1 || wonFrom_ > playerCount_)
        return s.fail("a win on no one's tile");
    const replay::SeatHand& hand = s.hand;
    winnerTiles_.reserve(hand.handSize() + 4 * hand.meldCount() + 1);
    for (std::size_t i = 0; i < hand.handSize(); ++i)
        winnerTiles_.push_back(tenhouTile(hand.handTile(i)));
    for (std::size_t k = 0; k < hand.meldCount(); ++k) {
        const replay::HandMeld& meld = hand.meld(k);
        for (std::size_t i = 0; i < meld.size; ++i)
            winnerTiles_.push_back(tenhouTile(meld.tiles[i].tile));
    }
    if (!s.token.selfDrawn)
        if (const int t = tenhouTile(s.token.calledCode); t != 0)
            winnerTiles_.push_back(t);
    return true;
}

// The point text and yaku of the win; the header's changes tell what was paid.
void TenhouHand::readWin(const std::string& outcome, const std::array<std::int64_t, 4>& changes) {
    const int dealerSeat = entry_.kyoku % 4;
    const int winSeat = seatOf(winner_), fromSeat = seatOf(wonFrom_);
    WinContext context;
    context.open = open_[static_cast<std::size_t>(winSeat)];
    context.roundWind = entry_.kyoku / 4;
    context.seatWind = (winSeat - dealerSeat + playerCount_) % playerCount_;
    readWinText(outcome, context, win_);
    const bool dealerWins = winSeat == dealerSeat;

    // What the header paid: the payers' changes less honba (riichi payments are not in them).
    Payment paid;
    paid.tsumo = winner_ == wonFrom_;
    const auto payerChange = [&](int seat) { return -changes[static_cast<std::size_t>(seat)]; };
    if (!paid.tsumo) {
        paid.ron = payerChange(fromSeat) - 300 * entry_.honba;
    } else {
        for (int seat = 0; seat < playerCount_; ++seat) {
            if (seat == winSeat)
                continue;
            const std::int64_t share = payerChange(seat) - 100 * entry_.honba;
            (seat == dealerSeat ? paid.dealer : paid.nonDealer) = share;
        }
    }
    win_.tsumo = paid.tsumo;
    pointText(win_, dealerWins, paid, entry_.pointText);
    entry_.won = true;
    entry_.winInfo = {winSeat, fromSeat, winSeat};
    for (const auto& y : win_.yaku)
        entry_.yaku.push_back(yakuText(y));

    for (const auto& y : win_.yaku) {
        if (y.name == "ドラ")
            namedDora_ = y.han;
        uraNamedApart_ = uraNamedApart_ || y.name == "裏ドラ";
    }
}

void TenhouHand::addEvidence(DoraEvidence& evidence) const {
    evidence.addLists(doraListed_, uraListed_);
    evidence.addSeenCounts(seen_, doraListed_, uraListed_);
    if (winner_ == 0 || namedDora_ < 0)
        return;
    thread_local std::vector<int> counted;
    counted = doraListed_;
    if (!uraNamedApart_ && riichiBy_[static_cast<std::size_t>(seatOf(winner_))])
        counted.insert(counted.end(), uraListed_.begin(), uraListed_.end());
    evidence.addWin(winnerTiles_, counted, namedDora_);
}

void TenhouHand::takeEntry(DoraListing listing, TenhouEntry& into) {
    indicatorsOf(doraListed_, listing, entry_.dora);
    indicatorsOf(uraListed_, listing, entry_.ura);
    std::swap(into, entry_);
}

} // namespace zuvex::exporter
