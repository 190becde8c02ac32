#pragma once
// One hand record as one entry of the tenhou.net/6 "log" array (see TenhouLog.h).
#include "export/DoraEvidence.h"
#include "export/TenhouGame.h"
#include "export/WinText.h"
#include "score/HandScore.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zuvex::replay {
class SeatHand;
struct Tile;
struct TokenMove;
} // namespace zuvex::replay

namespace zuvex::exporter {

class TenhouHand {
public:
    // Reads record (the hand view's lines, CP932, as views into the game's text) of a game of
    // playerCount players (3 or 4): its header (round, hand number, honba), the seat labels of its
    // starting hands, its dora lines, and its moves, played by the hand rules (replay/SeatHand.h).
    // score is the hand's entry of the game view (changes, riichi that stood, sticks); start holds
    // each player's points before the hand (entry n-1 for player n). False, with error set (UTF-8),
    // when the hand cannot be converted.
    bool convert(std::span<const std::string_view> record, int playerCount,
                 const score::HandScore& score, const std::array<std::int64_t, 4>& start,
                 std::string& error);

    // The format's seat of player n (1-based): the hand's dealer, labelled 東, sits at seat
    // (hand number - 1), the others follow in the order of their winds.
    int seatOf(int player) const { return seatOfPlayer_[static_cast<std::size_t>(player)]; }
    // The player at a seat (0-based).
    int playerAt(int seat) const;
    // The hand's round (0 東 .. 3 北).
    int round() const { return entry_.kyoku / 4; }

    // Tells evidence about the hand's dora lists, its tiles, and for a win naming "ドラN" the
    // winner's tiles.
    void addEvidence(DoraEvidence& evidence) const;

    // Bits 0, 1, 2: the red five of man, pin, sou occurs in the hand (starting hands, draws,
    // calls).
    unsigned redFives() const { return redFives_; }

    // The log entry, its dora lists read as listing says, put into `into` by exchange: into
    // gets the hand's lists, the hand keeps into's old ones for their room (the next convert
    // empties them). Call it once, last.
    void takeEntry(DoraListing listing, TenhouEntry& into);

    // The won hand's point words and yaku, for the tests of the yaku table.
    const WinText& win() const { return win_; }

private:
    // What the moves of one hand need to know of each other.
    struct Pon {
        int player = 0;
        int tile = 0;               // plain
        std::array<int, 3> tiles{}; // as the call string lists them
        std::size_t at = 0;
    };
    struct Step;

    // Makes the hand a fresh one, keeping the room of its lists.
    void reset();
    void readHeader(std::string_view header, std::string& error);
    bool readSeats(std::span<const std::string_view> record, const score::HandScore& score,
                   const std::array<std::int64_t, 4>& start, std::string& error);
    bool playMoves(std::span<const std::string_view> record, std::string& error);
    bool playToken(const replay::TokenMove& d, std::string_view token, int index,
                   replay::SeatHand* hands, std::vector<int>& removed, std::string& error);
    bool playTaking(const replay::TokenMove& d, std::string_view token, int index,
                    replay::SeatHand& hand, std::size_t seat, std::vector<int>& removed,
                    std::string& error);
    bool readStartingHands(std::span<const std::string_view> record, replay::SeatHand* hands,
                           std::string& error);
    // Draws and discards: the failure's words, nullptr when played.
    const char* playDraw(replay::SeatHand& hand, std::size_t seat, replay::Tile tile);
    const char* playDiscard(replay::SeatHand& hand, std::size_t seat, const replay::TokenMove& d);
    bool playCall(const Step& s);
    bool playKan(const Step& s);
    bool playWin(const Step& s);
    void readWin(const std::string& outcome, const std::array<std::int64_t, 4>& changes);
    int noteRed(int tile);

    int playerCount_ = 4;
    std::array<int, 5> seatOfPlayer_{};
    TenhouEntry entry_;
    std::vector<int> doraListed_, uraListed_;
    bool drawn_ = false;
    int winner_ = 0, wonFrom_ = 0; // players; 0 without a win
    std::vector<int> winnerTiles_;
    SeenCounts seen_{}; // starting hands and draws
    int namedDora_ = -1;
    bool uraNamedApart_ = false;     // the outcome has a "裏ドラN" word of its own
    std::array<bool, 4> riichiBy_{}; // by seat: a riichi discard was made
    std::array<bool, 4> open_{};     // by seat: a tile was called
    std::vector<Pon> pons_;
    WinText win_;
    unsigned redFives_ = 0;
};

} // namespace zuvex::exporter
