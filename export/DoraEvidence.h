#pragma once
// Whether a game's dora lines name the dora tiles or their indicators.
//
// Writers differ: 東風荘's own files list the dora tiles themselves after "[表ドラ]" and
// "[裏ドラ]" (the table shows the tile before each), other clients (Tenhou's) list the
// indicators, as the tenhou.net/6 log does. The rule, from the game's own data:
//   1. Every won hand whose outcome names "ドラN" votes: N is compared with the number of the
//      winner's tiles (hand, melds and the tile won on; red fives as fives) that are dora when
//      the lists name the dora tiles, and when they name indicators. A hand where exactly one
//      reading gives N votes for it. When the outcome has no word of its own for ura-dora
//      ("裏ドラN", as Tenhou's client writes) and the winner declared riichi, N counts the
//      ura-dora too (東風荘 folds them into "ドラN").
//   2. The reading with more votes wins.
//   0. First of all, a reading that puts more than four copies of one tile kind into a hand's
//      starting hands, draws and dora indicators (dora and ura-dora) cannot be right: where one
//      reading does that in any hand of the game and the other in none, the other wins, whatever
//      the votes say.
//   3. Without votes, or on a tie: a hand whose ura-dora list is shorter than its dora list
//      means indicators (Tenhou's client leaves ura-dora out unless a riichi hand won; 東風荘
//      always writes as many ura-dora as dora); otherwise the dora tiles, the layout's own
//      meaning.
#include <array>
#include <vector>

namespace zuvex::exporter {

// How many tiles of each plain tile number (TenhouTiles.h) a hand's starting hands and draws hold.
using SeenCounts = std::array<int, 48>;

enum class DoraListing { DoraTiles, Indicators };

class DoraEvidence {
public:
    // A hand's dora and ura-dora lists (tile numbers as listed).
    void addLists(const std::vector<int>& dora, const std::vector<int>& ura);
    // A hand's starting hands and draws (tile numbers) and its listed dora and ura-dora: rule 0.
    void addSeenTiles(const std::vector<int>& seen, const std::vector<int>& dora,
                      const std::vector<int>& ura);
    // The same with the tiles counted.
    void addSeenCounts(const SeenCounts& seen, const std::vector<int>& dora,
                       const std::vector<int>& ura);
    // A won hand: the winner's tiles (tile numbers), the listed tiles its "ドラN" counts (the dora
    // list, with the ura-dora list where N holds them) and N.
    void addWin(const std::vector<int>& winnerTiles, const std::vector<int>& counted, int named);

    DoraListing decide() const;

    int votesForTiles() const { return tiles_; }
    int votesForIndicators() const { return indicators_; }

private:
    int tiles_ = 0;
    int indicators_ = 0;
    bool shortUra_ = false;
    bool tilesImpossible_ = false, indicatorsImpossible_ = false;
};

// The indicators of a listed dora list under listing, into out (its room kept).
void indicatorsOf(const std::vector<int>& listed, DoraListing listing, std::vector<int>& out);

} // namespace zuvex::exporter
