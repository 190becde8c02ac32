#include "export/TenhouHand.h"

#include "export/TenhouTiles.h"
#include "replay/HandTracker.h"
#include "replay/Move.h"
#include "replay/MoveDecoder.h"
#include "replay/MoveList.h"
#include "replay/MoveListBuilder.h"
#include "replay/ReplayState.h"
#include "replay/Tiles.h"
#include "score/Cp932.h"
#include "score/ScoreLayout.h"
#include "score/SjisText.h"

#include <algorithm>
#include <utility>

namespace zuvex::exporter {

namespace {

using nlohmann::ordered_json;
using replay::KanKind;
using replay::MoveAction;
using score::utf8FromCp932;

constexpr std::string_view kRon = "\x83\x8D\x83\x93";              // ロン
constexpr std::string_view kTsumo = "\x83\x63\x83\x82";            // ツモ
constexpr std::string_view kDoraWord = "\x83h\x83\x89";            // ドラ
constexpr std::string_view kUraDoraWord = "\x97\xA0\x83h\x83\x89"; // 裏ドラ

// The tile numbers of a run of tile codes; false when a unit is no tile code.
bool tilesOf(std::string_view codes, std::vector<int>& out) {
    for (std::size_t i = 0; i + 1 < codes.size(); i += 2) {
        const int t = tenhouTile(codes.substr(i, 2));
        if (t == 0)
            return false;
        out.push_back(t);
    }
    return codes.size() % 2 == 0;
}

// What a step took out of a hand: the codes of before that are missing from after (each code
// matched once), into out.
void removedTiles(std::string_view before, std::string_view after, std::vector<int>& out) {
    std::vector<int> a, b;
    tilesOf(before, a);
    tilesOf(after, b);
    for (const int t : a) {
        const auto it = std::find(b.begin(), b.end(), t);
        if (it != b.end())
            b.erase(it);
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

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    while (!s.empty()) {
        const std::size_t b = s.find(' ');
        if (b != 0)
            out.push_back(s.substr(0, b));
        if (b == std::string_view::npos)
            break;
        s.remove_prefix(b + 1);
    }
    return out;
}

// A call string: the tiles with marker and the called tile put in at position at.
std::string callString(char marker, int called, const std::vector<int>& own, std::size_t at) {
    std::string s;
    for (std::size_t i = 0; i <= own.size(); ++i) {
        if (i == at) {
            s += marker;
            s += std::to_string(called);
        }
        if (i < own.size())
            s += std::to_string(own[i]);
    }
    return s;
}

} // namespace

int TenhouHand::playerAt(int seat) const {
    for (int p = 1; p <= playerCount_; ++p)
        if (seatOf(p) == seat)
            return p;
    return 0;
}

bool TenhouHand::convert(const std::vector<std::string>& record, int playerCount,
                         const score::HandScore& score, const std::array<std::int64_t, 4>& start,
                         std::string& error) {
    *this = TenhouHand();
    playerCount_ = playerCount;
    const auto n = static_cast<std::size_t>(playerCount);
    if (record.size() < n + 3) {
        error = "the hand record is cut short (no dora line)";
        return false;
    }

    // "東1局 0本場(リーチ0)": round wind, hand number, honba. A hand cut out without its header
    // line tells none of them, nor the changes: it is written as 東1局 0本場, its dealer (the
    // player labelled 東) in seat 0.
    const std::string_view header = score::trimLeadingBlanks(record[0]);
    if (header.empty()) {
        round_ = 0;
        handNumber_ = 1;
        honba_ = 0;
    } else {
        round_ = replay::honourIndex(header.substr(0, 2));
        handNumber_ = leadingNumber(header.substr(std::min<std::size_t>(2, header.size())));
        const std::size_t honbaAt = score::sjisPos(header, score::layout::kHonba);
        if (round_ < 0 || round_ > 3 || handNumber_ < 1 || handNumber_ > playerCount ||
            honbaAt == 0) {
            error = "the hand header names no round and hand (\"" + utf8FromCp932(header) + "\")";
            return false;
        }
        std::size_t digits = honbaAt - 1;
        while (digits > 0 && header[digits - 1] >= '0' && header[digits - 1] <= '9')
            --digits;
        honba_ = std::max(leadingNumber(header.substr(digits)), 0);
    }
    sticks_ = std::max<std::int64_t>(score.sticksBefore, 0);

    // Seats from the winds of the starting-hand labels ("[1東]").
    const int dealerSeat = handNumber_ - 1;
    std::array<bool, 4> taken{};
    for (int p = 1; p <= playerCount; ++p) {
        const std::string& line = record[static_cast<std::size_t>(p) + 1];
        const std::size_t bracket = score::sjisPos(line, "[");
        const int wind =
            bracket == 0 ? -1 : replay::honourIndex(score::copyBytes(line, bracket + 2, 2));
        if (wind < 0 || wind >= playerCount) {
            error = "player " + std::to_string(p) + "'s starting hand has no seat wind";
            return false;
        }
        const int seat = (dealerSeat + wind) % playerCount;
        if (taken[static_cast<std::size_t>(seat)]) {
            error = "two players have the same seat wind";
            return false;
        }
        taken[static_cast<std::size_t>(seat)] = true;
        seatOfPlayer_[static_cast<std::size_t>(p)] = seat;
        start_[static_cast<std::size_t>(seat)] = start[static_cast<std::size_t>(p - 1)];
        const auto pi = static_cast<std::size_t>(p - 1);
        change_[static_cast<std::size_t>(seat)] =
            score.netChange[pi] + (score.riichiStood[pi] ? 1000 : 0);
    }

    drawn_ = score.drawn;
    const std::string_view outcome = score::trimLeadingBlanks(record[1]);
    const auto outcomeWords = words(outcome);
    std::size_t pointWords = 0;
    for (std::size_t i = 0; i < outcomeWords.size() && pointWords == 0; ++i)
        if (score::sjisContains(outcomeWords[i], kRon) ||
            score::sjisContains(outcomeWords[i], kTsumo))
            pointWords = i + 1;
    for (std::size_t i = 0; i < outcomeWords.size(); ++i) {
        const std::string w = utf8FromCp932(outcomeWords[i]);
        if (i < pointWords)
            pointText_ += (i ? " " : "") + w;
        else
            yaku_.push_back(w);
        if (i >= pointWords && outcomeWords[i].substr(0, kDoraWord.size()) == kDoraWord)
            namedDora_ = leadingNumber(outcomeWords[i].substr(kDoraWord.size()));
        if (outcomeWords[i].substr(0, kUraDoraWord.size()) == kUraDoraWord)
            uraNamedApart_ = true;
    }
    return playMoves(record, error);
}

bool TenhouHand::playMoves(const std::vector<std::string>& record, std::string& error) {
    // Only the hands matter here: the hand tracker plays them by the engine's rules without
    // the table's bookkeeping.
    replay::MoveList list;
    replay::ReplayState st;
    const auto built = replay::MjhaifuGet(record, 0, playerCount_ == 3, list, st);
    if (!built.ok()) {
        error = "the moves cannot be read: " + utf8FromCp932(built.error);
        return false;
    }
    const std::vector<replay::Move> moves = replay::decodeMoves(list);
    replay::HandTracker tracker;
    tracker.start(st);
    if (!tilesOf(st.DoraText, dora_) || !tilesOf(st.UraText, ura_)) {
        error = "the dora line holds something that is no tile";
        return false;
    }
    const auto noteRed = [this](int t) {
        if (t > 50)
            redFives_ |= 1u << (t - 51);
        return t;
    };
    for (int p = 1; p <= playerCount_; ++p) {
        std::vector<int> hand;
        if (!tilesOf(st.Tehai[static_cast<std::size_t>(p)], hand)) {
            error =
                "player " + std::to_string(p) + "'s starting hand holds something that is no tile";
            return false;
        }
        auto& h = haipai_[static_cast<std::size_t>(seatOf(p))];
        h = ordered_json::array();
        for (const int t : hand)
            h.push_back(noteRed(t));
    }
    for (int s = 0; s < playerCount_; ++s) {
        takes_[static_cast<std::size_t>(s)] = ordered_json::array();
        discards_[static_cast<std::size_t>(s)] = ordered_json::array();
    }

    // Where each pon came from and how its string lists its tiles, for an added kan on it.
    struct Pon {
        int player = 0;
        int tile = 0; // plain
        std::vector<int> tiles;
        std::size_t at = 0;
    };
    std::vector<Pon> pons;
    std::array<bool, 4> riichiBy_{}; // by seat: a riichi discard was made
    std::string before;
    std::vector<int> removed;
    for (int i = 0; i < static_cast<int>(moves.size()); ++i) {
        const replay::Move& m = moves[static_cast<std::size_t>(i)];
        if (m.listEnd)
            break;
        const int p = m.seat;
        const bool seated = p >= 1 && p <= playerCount_;
        const bool endsHand = m.action == MoveAction::Win || m.action == MoveAction::End;
        // What a call or kan took out of the hand, in the hand's order.
        const bool takes = seated && (m.action == MoveAction::Pon || m.action == MoveAction::Chi ||
                                      m.action == MoveAction::Kan);
        if (takes)
            before = tracker.hand(p);
        const std::size_t sizeBefore = seated ? tracker.hand(p).size() : 0;
        const KanKind kind = tracker.play(m);
        if (!seated) {
            if (endsHand)
                break;
            continue;
        }
        const auto seat = static_cast<std::size_t>(seatOf(p));
        removed.clear();
        if (takes)
            removedTiles(before, tracker.hand(p), removed);
        const auto fail = [&](const char* what) {
            error = std::string(what) + " (move " + std::to_string(i + 1) + ", \"" +
                    utf8FromCp932(m.line) + "\")";
            return false;
        };
        // The called tile's place: 0 from the seat before (kamicha), 1 opposite, 2 after.
        const auto fromPlace = [&](int from) -> std::size_t {
            const int d = (seatOf(from) - seatOf(p) + playerCount_) % playerCount_;
            return d == playerCount_ - 1 ? 0 : (d == 1 ? 2 : 1);
        };
        switch (m.action) {
        case MoveAction::Draw: {
            const int t = tenhouTile(m.tile);
            if (t == 0)
                return fail("a draw of something that is no tile");
            takes_[seat].push_back(noteRed(t));
            break;
        }
        case MoveAction::Discard:
        case MoveAction::DiscardDrawn: {
            const int t = m.action == MoveAction::DiscardDrawn ? 60 : tenhouTile(m.tile);
            if (t == 0 || sizeBefore != tracker.hand(p).size() + 2)
                return fail("a discard that is not in the hand");
            if (m.afterRiichi) {
                discards_[seat].push_back("r" + std::to_string(t));
                riichiBy_[seat] = true;
            } else {
                discards_[seat].push_back(t);
            }
            break;
        }
        case MoveAction::Pon:
        case MoveAction::Chi: {
            const int called = noteRed(tenhouTile(m.calledTile));
            if (m.fromSeat == 0 || called == 0 || removed.size() != 2)
                return fail("a call that does not fit the hand");
            if (m.action == MoveAction::Chi) {
                // The order written is the order the meld keeps.
                std::vector<int> own{tenhouTile(m.tile), tenhouTile(m.tile2)};
                takes_[seat].push_back(callString('c', called, own, 0));
            } else {
                const std::size_t at = fromPlace(m.fromSeat);
                takes_[seat].push_back(callString('p', called, removed, at));
                Pon pon{p, plainTile(called), removed, at};
                pon.tiles.insert(pon.tiles.begin() + static_cast<std::ptrdiff_t>(at), called);
                pons.push_back(std::move(pon));
            }
            break;
        }
        case MoveAction::Kan: {
            if (kind == KanKind::Open && removed.size() == 3) {
                const int called = noteRed(tenhouTile(m.calledTile));
                const std::size_t at = fromPlace(m.fromSeat);
                takes_[seat].push_back(callString('m', called, removed, at == 2 ? 3 : at));
                discards_[seat].push_back(0);
            } else if (kind == KanKind::Closed && removed.size() == 4) {
                std::vector<int> four = removed;
                std::stable_sort(four.begin(), four.end(), [](int a, int b) { return a > b; });
                const int last = four.back();
                four.pop_back();
                discards_[seat].push_back(callString('a', last, four, 3));
            } else if (kind == KanKind::Added && removed.size() == 1) {
                const int added = removed.front();
                const auto pon = std::find_if(pons.begin(), pons.end(), [&](const Pon& x) {
                    return x.player == p && x.tile == plainTile(added);
                });
                if (pon == pons.end())
                    return fail("an added kan without its pon");
                discards_[seat].push_back(callString('k', added, pon->tiles, pon->at));
                pons.erase(pon);
            } else {
                return fail("a kan that does not fit the hand");
            }
            break;
        }
        case MoveAction::Win: {
            if (winner_ != 0)
                break; // a second winner on the same tile: the first one's entry holds the changes
            winner_ = p;
            winnerRiichi_ = riichiBy_[seat];
            wonFrom_ = m.selfDrawn ? p : m.fromSeat;
            if (wonFrom_ < 1 || wonFrom_ > playerCount_)
                return fail("a win on no one's tile");
            tilesOf(tracker.hand(p), winnerTiles_);
            const std::string& melds = tracker.melds(p);
            for (std::size_t u = 0; u + 2 < melds.size(); u += 3)
                tilesOf(std::string_view(melds).substr(u + 1, 2), winnerTiles_);
            if (!m.selfDrawn)
                tilesOf(m.calledTile, winnerTiles_);
            break;
        }
        default:
            break;
        }
        if (endsHand && m.action != MoveAction::Win)
            break;
    }
    return true;
}

void TenhouHand::addEvidence(DoraEvidence& evidence) const {
    evidence.addLists(dora_, ura_);
    if (winner_ == 0 || namedDora_ < 0)
        return;
    std::vector<int> counted = dora_;
    if (!uraNamedApart_ && winnerRiichi_)
        counted.insert(counted.end(), ura_.begin(), ura_.end());
    evidence.addWin(winnerTiles_, counted, namedDora_);
}

nlohmann::ordered_json TenhouHand::takeEntry(DoraListing listing) {
    ordered_json e = ordered_json::array();
    e.push_back({round_ * 4 + handNumber_ - 1, honba_, sticks_});
    ordered_json scores = ordered_json::array();
    ordered_json changes = ordered_json::array();
    for (int s = 0; s < playerCount_; ++s) {
        scores.push_back(start_[static_cast<std::size_t>(s)]);
        changes.push_back(change_[static_cast<std::size_t>(s)]);
    }
    e.push_back(std::move(scores));
    e.push_back(indicatorsOf(dora_, listing));
    e.push_back(indicatorsOf(ura_, listing));
    for (int s = 0; s < playerCount_; ++s) {
        e.push_back(std::move(haipai_[static_cast<std::size_t>(s)]));
        e.push_back(std::move(takes_[static_cast<std::size_t>(s)]));
        e.push_back(std::move(discards_[static_cast<std::size_t>(s)]));
    }
    if (winner_ != 0 && !drawn_) {
        ordered_json info = {seatOf(winner_), seatOf(wonFrom_), seatOf(winner_), pointText_};
        for (const auto& y : yaku_)
            info.push_back(y);
        e.push_back({"\xE5\x92\x8C\xE4\xBA\x86", std::move(changes), std::move(info)}); // 和了
    } else {
        e.push_back({"\xE6\xB5\x81\xE5\xB1\x80", std::move(changes)}); // 流局
    }
    return e;
}

} // namespace zuvex::exporter
