// Bad score text: empty, random, cut, huge or malformed files. Every row goes through the whole
// pipeline (ScorePipeline: index, game and hand views, traces, cut-outs), which also checks that
// nothing hangs, nothing is lost and the file stays as it was.
#include "../../fuzz/ReferenceLines.h"
#include "BadInputTable.h"
#include "ScorePipeline.h"
#include "ScoreText.h"

#include "score/PasteText.h"

namespace zuvex::test {
namespace {

class BadScoreText : public BadInputTable<BadScoreText> {
public:
    // Score text through the whole pipeline.
    PipelineResult score(std::string_view bytes) {
        return ScorePipeline::run(file("score.txt", bytes));
    }
};

TEST_P(BadScoreText, HasItsDefinedOutcome) {
    checkRow();
}

// The standard hand with its move line replaced (UTF-8), traced alone.
TracedHand tracedWith(BadScoreText& t, std::string_view moves,
                      std::string_view dora = "[表ドラ]1m [裏ドラ]9s") {
    ScoreText s;
    s.gameHeader().playerLine().handHeader().handBody(moves, dora);
    const PipelineResult r = t.score(s.bytes());
    EXPECT_EQ(r.games.size(), 1u);
    if (r.games.empty() || r.games[0].hands.size() != 1) {
        ADD_FAILURE() << "the hand was not listed";
        return {};
    }
    return r.games[0].hands[0];
}

const std::string kNotInteger = sj(" は整数ではありません");

// Lines of one whole game of ScoreText::game(1).
std::int64_t linesOfOneGame() {
    ScoreText s;
    s.game(1);
    return static_cast<std::int64_t>(fuzz::referenceLines(s.bytes()).size());
}

const BadScoreText::Row kRows[] = {
    {"EmptyFile",
     [](BadScoreText& t) {
         const auto r = t.score("");
         EXPECT_EQ(r.indexError, "");
         EXPECT_EQ(r.lines, 0);
         EXPECT_EQ(r.gameCount, 0u);
     }},
    {"RandomBytes",
     [](BadScoreText& t) {
         const std::string bytes = randomBytes(256 * 1024, 20240601);
         const auto r = t.score(bytes);
         EXPECT_EQ(r.indexError, "");
         EXPECT_EQ(r.lines, static_cast<std::int64_t>(fuzz::referenceLines(bytes).size()));
         EXPECT_FALSE(score::PasteText::looksLikeScore(bytes));
     }},
    {"HundredMegabytesInOneLine",
     [](BadScoreText& t) {
         // A game header line of 100 MB: one line, one game whose title is the whole line but
         // its last word; the game has no players, no hands and no result.
         std::string line = "===== ";
         line.append(100u << 20, 'x');
         line += " end";
         const auto r = t.score(line);
         EXPECT_EQ(r.indexError, "");
         EXPECT_EQ(r.lines, 1);
         ASSERT_EQ(r.games.size(), 1u);
         EXPECT_EQ(r.gameRows[0].size(), 8 + (100u << 20));
         EXPECT_TRUE(r.games[0].handRows.empty());
         EXPECT_EQ(r.games[0].resultState, -1);
         EXPECT_EQ(r.games[0].error, "");
     }},
    {"LoneLeadByteAtLineEndAndFileEnd",
     [](BadScoreText& t) {
         // A lead byte as the last byte of a line must not swallow the line end, and as the last
         // byte of the file it is a line of its own.
         ScoreText s;
         s.gameHeader().raw(sj("  持点27000 [1]alpha R1500 [2]bravo R1501 [3]charlie R1502 "
                               "[4]delta R1503") +
                            "\x81");
         s.line("").raw(sj("  東1局 0本場(リーチ0) alpha 1000 bravo -1000 ")).raw("\x82\r\n");
         s.handBody().raw("\x93");
         const auto r = t.score(s.bytes());
         EXPECT_EQ(r.lines, 11);
         ASSERT_EQ(r.games.size(), 1u);
         const auto& g = r.games[0];
         EXPECT_EQ(g.error, "");
         ASSERT_EQ(g.handRows.size(), 1u);
         EXPECT_EQ(g.points[0], (std::vector<std::int64_t>{27000, 28000}));
         EXPECT_EQ(g.points[1], (std::vector<std::int64_t>{27000, 26000}));
         ASSERT_EQ(g.hands.size(), 1u);
         EXPECT_EQ(g.hands[0].lines, 8u); // the lone byte is shorter than 5 bytes: not the hand's
         EXPECT_TRUE(g.hands[0].ended);
     }},
    {"NulBytes",
     [](BadScoreText& t) {
         // NUL is an ordinary byte: it ends no line, and a token holding it is a tile that is
         // not in the hand.
         using namespace std::string_literals;
         ScoreText s;
         s.gameHeader().line(sj("  持点27000 [1]al") + "\0"s +
                             sj("pha R1500 [2]bravo R1501 "
                                "[3]charlie R1502 [4]delta R1503"));
         s.handHeader().handBodyCp932("1G5m 1d\0\0 2G6m"s, sj("[表ドラ]1m [裏ドラ]9s"));
         s.line("\0\0\0\0\0"s).line(sj("    * 2A"));
         const auto r = t.score(s.bytes());
         EXPECT_EQ(r.lines, 12);
         ASSERT_EQ(r.games.size(), 1u);
         const auto& g = r.games[0];
         // Player 1's stored name holds the NUL, so the header's "alpha" is not his.
         EXPECT_EQ(g.points[0], (std::vector<std::int64_t>{27000, 27000}));
         EXPECT_EQ(g.points[1], (std::vector<std::int64_t>{27000, 26000}));
         ASSERT_EQ(g.hands.size(), 1u);
         EXPECT_EQ(g.hands[0].lines, 10u);
         EXPECT_EQ(g.hands[0].moves, 5); // the moves end at the NUL line: 1G 1d 2G, 0E, [END]
         EXPECT_EQ(g.hands[0].end.hand[1].size(), 28u); // the NUL "tile" left nothing
     }},
    {"CtrlZInTheMiddle",
     [](BadScoreText& t) {
         // 0x1A ends the text: the second game is not there, also not in the first's cut-out.
         ScoreText s;
         s.game(1).raw("  \x1A").game(1);
         const auto r = t.score(s.bytes());
         EXPECT_EQ(r.gameCount, 1u);
         EXPECT_EQ(r.lines, linesOfOneGame() + 1); // the blanks before the 0x1A are a line
         ASSERT_EQ(r.games.size(), 1u);
         EXPECT_EQ(r.games[0].handRows.size(), 1u);
         EXPECT_EQ(r.games[0].resultState, 0);
     }},
    {"GameHeaderWithNothingAfterIt",
     [](BadScoreText& t) {
         ScoreText s;
         s.game(1).gameHeader();
         const auto r = t.score(s.bytes());
         ASSERT_EQ(r.games.size(), 2u);
         const auto& g = r.games[1];
         EXPECT_EQ(g.error, "");
         EXPECT_EQ(g.playerRows, std::vector<std::string>(4, std::string(14, ' ')));
         EXPECT_EQ(g.rankingRows, std::vector<std::string>(4, " "));
         EXPECT_TRUE(g.handRows.empty());
         EXPECT_EQ(g.resultState, -1);
     }},
    {"PlayerLineMissing",
     [](BadScoreText& t) {
         // A hand header right after the game header: no player line, both hands listed. The
         // names come from the headers, at the seats the moves show: 2 won ("2A") on 1's
         // discard ("1d白"), so alpha (the gain) sits at 2 and bravo at 1.
         ScoreText s;
         s.gameHeader().hand().line("").hand(500).line("").result();
         const auto r = t.score(s.bytes());
         ASSERT_EQ(r.games.size(), 1u);
         const auto& g = r.games[0];
         EXPECT_EQ(g.error, "");
         EXPECT_EQ(g.handRows.size(), 2u);
         // The result section gives every player's final score ("0点"), so the starting
         // points are worked back from it (the game's facts, as the export has them): the
         // totals are the section's.
         using P = std::vector<std::int64_t>;
         EXPECT_EQ(g.points[0], (P{1500, 500, 0}));
         EXPECT_EQ(g.points[1], (P{-1500, -500, 0}));
         EXPECT_EQ(g.points[2], (P{0, 0, 0}));
         EXPECT_EQ(g.rankingRows[0], sj("1位 alpha 0点          0点"));
     }},
    {"PlayerLineWithoutR",
     [](BadScoreText& t) {
         ScoreText s;
         s.gameHeader().utf8("  持点27000 [1]alpha [2]bravo [3]charlie [4]delta");
         s.hand().line("").result();
         const auto r = t.score(s.bytes());
         ASSERT_EQ(r.games.size(), 1u);
         const auto& g = r.games[0];
         EXPECT_EQ(g.error, "");
         EXPECT_EQ(g.handRows.size(), 1u);
         for (std::size_t n = 0; n < 4; ++n)
             EXPECT_EQ(g.points[n], (std::vector<std::int64_t>{27000, 27000})) << n;
         // The player line names nobody; the result section's names stand for the players
         // in turn (the game's facts), so the ranking rows get their totals.
         EXPECT_EQ(g.rankingRows[0], sj("1位 alpha 0点          27000点"));
         EXPECT_EQ(g.playerRows[0], std::string(14, ' ') + "alpha");
     }},
    {"HandHeaderOnTheLastLine",
     [](BadScoreText& t) {
         ScoreText s;
         s.gameHeader().playerLine().hand().line("").raw(
             sj("  東2局 0本場(リーチ0) alpha 1 bravo -1 "));
         const auto r = t.score(s.bytes());
         ASSERT_EQ(r.games.size(), 1u);
         EXPECT_EQ(r.games[0].handRows.size(), 1u);
         EXPECT_EQ(r.games[0].points[0], (std::vector<std::int64_t>{27000, 28000}));
     }},
    {"HandHeaderOnTheLineBeforeTheLast",
     [](BadScoreText& t) {
         // Listed, with a view of its header and outcome line only: nothing to trace.
         ScoreText s;
         s.gameHeader().playerLine().handHeader().utf8("    流局");
         const auto r = t.score(s.bytes());
         ASSERT_EQ(r.games.size(), 1u);
         ASSERT_EQ(r.games[0].hands.size(), 1u);
         EXPECT_EQ(r.games[0].hands[0].lines, 2u);
         EXPECT_EQ(r.games[0].hands[0].buildError, "");
     }},
    {"DoraLineWithoutUraDora",
     [](BadScoreText& t) {
         const TracedHand h = tracedWith(t, ScoreText::kMoves, "[表ドラ]1m 東");
         EXPECT_EQ(h.buildError, "");
         EXPECT_EQ(h.end.dora, "1m");
         EXPECT_EQ(h.end.ura, "");
         EXPECT_TRUE(h.ended);
     }},
    {"TokenWithABadPlayerDigit",
     [](BadScoreText& t) {
         // Player 9 and player 5 sit nowhere: their tokens touch no seat.
         const TracedHand h = tracedWith(t, "9G1m 5d1m 1G5m 1d5m 2A");
         EXPECT_EQ(h.buildError, "");
         EXPECT_TRUE(h.ended);
         for (std::size_t s = 1; s <= 4; ++s)
             EXPECT_EQ(h.end.hand[s].size(), 26u) << s;
     }},
    {"TokenWithoutADigit",
     [](BadScoreText& t) {
         const TracedHand h = tracedWith(t, "1G5m d5m 2A");
         EXPECT_EQ(h.buildError, "'d'" + kNotInteger);
     }},
    {"EmptyToken",
     [](BadScoreText& t) {
         const TracedHand h = tracedWith(t, "1G5m  1d5m 2A");
         EXPECT_EQ(h.buildError, "''" + kNotInteger);
     }},
    {"TokenWithUnknownLetters",
     [](BadScoreText& t) {
         const TracedHand h = tracedWith(t, "1Z5m 1x 1G5m 1d5m 3Q 2A");
         EXPECT_EQ(h.buildError, "");
         EXPECT_TRUE(h.ended);
         EXPECT_EQ(h.end.hand[1].size(), 26u);
         EXPECT_EQ(h.end.hand[3].size(), 26u);
     }},
    {"TilesNotInTheHand",
     [](BadScoreText& t) {
         // A discard, calls and kans of tiles nobody holds change no hand and make no meld.
         const TracedHand h = tracedWith(t, "1G5m 1d9p 2N9p9p 2C8p7p 3K8p 4K7m 1d東 2A");
         EXPECT_EQ(h.buildError, "");
         EXPECT_TRUE(h.ended);
         EXPECT_EQ(h.end.hand[1].size(), 26u); // drew 5m, then 東 left: 13 tiles
         for (std::size_t s = 1; s <= 4; ++s)
             EXPECT_EQ(h.end.melds[s], "") << s;
         EXPECT_EQ(h.end.doraShown, 1);
     }},
    {"FortyDiscardsOfOneSeat",
     [](BadScoreText& t) {
         // The rows hold 33 discards a seat; the others are recorded as made, not drawn.
         std::string moves;
         for (int i = 0; i < 40; ++i)
             moves += "1G9m 1D9m ";
         moves += "1A";
         const TracedHand h = tracedWith(t, moves);
         EXPECT_EQ(h.buildError, "");
         EXPECT_TRUE(h.ended);
         EXPECT_EQ(h.end.discardMarks[1].size(), 40u);
         EXPECT_EQ(h.end.discardCount[1], 33);
     }},
    {"GameOfOneHundredFiftyHands",
     [](BadScoreText& t) {
         ScoreText s;
         s.game(150);
         const auto r = t.score(s.bytes());
         ASSERT_EQ(r.games.size(), 1u);
         const auto& g = r.games[0];
         ASSERT_EQ(g.handRows.size(), 150u);
         ASSERT_EQ(g.points[0].size(), 151u);
         EXPECT_EQ(g.points[0].back(), 27000 + 150 * 1000);
         EXPECT_EQ(g.points[1].back(), 27000 - 150 * 1000);
         // "%-23.23s%d点": the first 23 bytes of the ranking row, then the total.
         const std::string pad(10, ' ');
         EXPECT_EQ(g.rankingRows[0], sj("1位 alpha 0点") + pad + "177000" + sj("点"));
         EXPECT_EQ(g.rankingRows[1], sj("2位 bravo 0点") + pad + "-123000" + sj("点"));
         EXPECT_EQ(g.rankingRows[2],
                   sj("3位 charlie 0点") + std::string(8, ' ') + "27000" + sj("点"));
         for (const auto& h : g.hands)
             EXPECT_TRUE(h.ended);
     }},
    {"OneHundredThousandGames",
     [](BadScoreText& t) {
         ScoreText one;
         one.game(1);
         std::string text;
         text.reserve(one.bytes().size() * 100000);
         for (int i = 0; i < 100000; ++i)
             text += one.bytes();
         const auto r = t.score(text);
         const std::int64_t game = linesOfOneGame();
         EXPECT_EQ(r.gameCount, 100000u);
         EXPECT_EQ(r.lines, 100000 * game);
         ASSERT_EQ(r.games.size(), 200u);
         // Line numbers of 7 digits stay in the row's number field.
         const std::int64_t last = 99999 * game + 1;
         EXPECT_EQ(r.games.back().headerLine, last);
         EXPECT_EQ(r.gameRows.back().substr(0, 8), std::to_string(last) + ":");
         EXPECT_EQ(r.games.back().points[0].back(), 28000);
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, BadScoreText, ::testing::ValuesIn(kRows), BadScoreText::rowName);

} // namespace
} // namespace zuvex::test
