// Inputs with which the fuzzers found faults, cut down to the smallest record that shows each.
#include "ScoreText.h"

#include "render/TileSheet.h"
#include "replay/TraceDriver.h"
#include "score/GameView.h"
#include "score/PasteText.h"
#include "score/ScoreIndex.h"
#include "support/Cp932.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>

namespace zuvex::test {
namespace {

std::vector<std::string> record(std::string_view moves) {
    ScoreText s;
    s.handHeader().handBody(moves);
    return score::PasteText::splitLines(s.bytes());
}

// Found by fuzz_trace (a mutated "3G9p" followed by "3D9p"): a "D" whose tile is not the hand's
// last tile. The forward step drops the last tile (白 here); the backward step must give back that
// tile, not the token's (9p), or rewinding shows a hand the record never had.
TEST(Regression, UndoingADiscardOfTheDrawnTilePutsBackTheTileItTook) {
    replay::TraceDriver driver;
    ASSERT_TRUE(driver.start(record("1D9p"), false).ok());
    const replay::HandState start = driver.model().state();
    driver.forwardTick();
    driver.rewindPressed();
    while (driver.backwardTick() == replay::TickResult::Continue) {
    }
    EXPECT_EQ(driver.model().state().seats[0].concealed, start.seats[0].concealed);
}

// Found by fuzz_trace (a discard token mutated to "4d42p", then "1N4p4p"): a pon whose hand
// tiles are not the discarded tile. The forward step makes the meld of 5m and two 1p; looking for
// the discarded tile three times finds it once, so the backward step must take off the meld it
// made instead, or after a full rewind player 2 keeps the meld and lacks both 1p.
TEST(Regression, UndoingAPonPutsBackTheTilesItTook) {
    replay::TraceDriver driver;
    ASSERT_TRUE(driver.start(record("1G5m 1d5m 2N1p1p"), false).ok());
    const replay::HandState start = driver.model().state();
    while (driver.forwardTick() == replay::TickResult::Continue) {
    }
    ASSERT_FALSE(driver.model().state().seats[1].melds.empty()); // the pon was made
    driver.rewindPressed();
    while (driver.backwardTick() == replay::TickResult::Continue) {
    }
    EXPECT_TRUE(driver.model().state().seats[1].melds.empty());
    EXPECT_EQ(driver.model().state().seats[1].concealed, start.seats[1].concealed);
}

// Found by fuzz_tilesheet: a bitmap header whose size (row size times rows) does not fit 64 bits.
// The check that refuses bitmaps shorter than their header says must refuse it, without
// overflowing on the way.
TEST(Regression, BitmapSizeBeyondSixtyFourBitsIsRefused) {
    std::string bmp = "BM";
    const auto put = [&bmp](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            bmp += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put(0, 4);          // file size (not relied on)
    put(0, 4);          // reserved
    put(54, 4);         // pixel data offset
    put(40, 4);         // info header size
    put(0x7FFFFFFF, 4); // width
    put(0x7FFFFFFF, 4); // height
    put(1, 2);          // planes
    put(0xFFFF, 2);     // bits per pixel
    put(0, 4);          // no compression
    put(0, 4);          // data size
    bmp += std::string(16, '\0');
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.bmp"));
    std::ofstream(path.toStdString(), std::ios::binary) << bmp;
    render::TileSheet sheet;
    QString error;
    EXPECT_FALSE(sheet.load(path, &error));
    EXPECT_FALSE(error.isEmpty());
}

// The hand index of the one game of a text of utf8Lines (written as CP932 with CR LF).
std::vector<std::int64_t> handLinesOfOneGame(std::initializer_list<const char*> utf8Lines) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("broken.txt").toStdString();
    {
        std::ofstream out(path, std::ios::binary);
        for (const char* line : utf8Lines)
            out << sj(line) << "\r\n";
    }
    const auto index = score::ScoreIndex::open(path);
    EXPECT_TRUE(index.ok());
    EXPECT_EQ(index.gameCount(), 1u);
    const auto view = score::GameView::build(index, 0);
    EXPECT_EQ(view.error, "");
    return view.handLines;
}

// Found by fuzz_game_view and fuzz_hand_view (an empty line mutated into a hand's starting
// hands): the record ends at the empty line, and the dora line after the other three starting
// hands looks like a hand whose header is missing, its outcome line being the empty line. That
// line ends a record itself, so there is no hand there; the scan read the outcome line of a
// record that had none (a read past the end of the record).
TEST(Regression, AnEmptyLineAmongTheStartingHandsMakesNoHeaderlessHand) {
    EXPECT_EQ(handLinesOfOneGame({"===== 東風荘 L0000 開始 2015/12/31 =====",
                                  "  持点25000 [1]a R1500 [2]b R1500 [3]c R1500 [4]d R1500",
                                  "  東1局 0本場(リーチ0)  a 1000 b -1000", "    30符 一飜ロン",
                                  "    [1東]1m2m3m", "", "    [2南]1m", "    [3西]1m",
                                  "    [4北]1m", "    [表ドラ]5m [裏ドラ]", "    * 1G1m 1d1m"}),
              (std::vector<std::int64_t>{3}))
        << "the one hand with its header";
}

// Found by fuzzing the game view: a hand record ended by a line holding "試合結果" and a "[",
// followed by more lines with "[" and a dora line, looked like a hand whose header is missing,
// its outcome line counted back over those lines: the outcome line of the hand before. The game
// listed that hand twice, the second time going back in the text.
TEST(Regression, AHeaderlessHandNeverStartsInsideTheRecordBeforeIt) {
    EXPECT_EQ(handLinesOfOneGame({"===== 東風荘 L0000 開始 2015/12/31 =====",
                                  "  持点25000 [1]a R1500 [2]b R1500 [3]c R1500 [4]d R1500",
                                  "  東1局 0本場(リーチ0)  a 1000 b -1000", "    30符 一飜ロン",
                                  " 試合結果 [1東]1m2m3m", "    [2南]1m", "    [3西]1m",
                                  "    [4北]1m", "    [表ドラ]5m [裏ドラ]", "    * 1G1m 1d1m"}),
              (std::vector<std::int64_t>{3}))
        << "the one hand with its header";
}

} // namespace
} // namespace zuvex::test
