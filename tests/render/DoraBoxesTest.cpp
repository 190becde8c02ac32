// The dora and ura-dora boxes in the picture of a position: outlines, indicators of the listed
// tiles, backs, the kan count, both options and the win.
#include "ScenePosition.h"

#include <gtest/gtest.h>

#include <vector>

namespace zuvex::render {
namespace {

using test::allColour;
using test::checkCopied;
using test::tiles;

// The picture of a position whose only tiles are the dora lists, count indicators face up; a
// win opens them all.
QImage doraPicture(const char* dora, const char* ura, int count, const RenderOptions& options = {},
                   bool win = false) {
    test::ScenePosition p;
    p.state.dora = tiles(dora);
    p.state.ura = tiles(ura);
    p.state.doraShown = count;
    if (win) {
        p.state.winner = replay::Seat{0};
        p.state.ended = true;
    }
    p.options = options;
    return p.paint();
}

const TileCell kBack{7, 3};

struct DoraCase {
    const char* name;
    const char* dora;
    const char* ura;
    int count;
    bool kanOption;
    bool uraOption;
    bool win;                      // drawn open, as at the end of a won hand
    std::vector<TileCell> doraBox; // the four places, left to right
    std::vector<TileCell> uraBox;
};

void PrintTo(const DoraCase& k, std::ostream* os) {
    *os << k.name;
}

class DoraBoxes : public testing::TestWithParam<DoraCase> {};

TEST_P(DoraBoxes, ShowIndicatorsAndBacks) {
    const DoraCase& k = GetParam();
    RenderOptions o;
    o.kanDoraFromStart = k.kanOption;
    o.uraDoraFromStart = k.uraOption;
    const QImage img = doraPicture(k.dora, k.ura, k.count, o, k.win);
    for (int i = 0; i < 4; ++i) {
        const TileCell& d = k.doraBox[static_cast<std::size_t>(i)];
        const TileCell& u = k.uraBox[static_cast<std::size_t>(i)];
        EXPECT_EQ(checkCopied(img, 221 + 20 * i, 216, 20, 28, 1, d.column, d.row), "")
            << "dora place " << i;
        EXPECT_EQ(checkCopied(img, 302 + 20 * i, 216, 20, 28, 1, u.column, u.row), "")
            << "ura place " << i;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, DoraBoxes, testing::Values(
    //       name                      dora      ura   count kan    ura    win    dora box / ura box
    DoraCase{"ThreePinShowsTwoPin",    "3p",     "6m",   1, false, false, false,
             {{1, 1}, kBack, kBack, kBack}, {kBack, kBack, kBack, kBack}},
    DoraCase{"OneManShowsNineMan",     "1m",     "",     1, false, false, false,
             {{8, 0}, kBack, kBack, kBack}, {kBack, kBack, kBack, kBack}},
    DoraCase{"EastShowsNorth",         "東",     "",     1, false, false, false,
             {{3, 3}, kBack, kBack, kBack}, {kBack, kBack, kBack, kBack}},
    DoraCase{"WhiteShowsRed",          "白",     "",     1, false, false, false,
             {{6, 3}, kBack, kBack, kBack}, {kBack, kBack, kBack, kBack}},
    DoraCase{"AfterAKan",              "3p1m",   "9s9s", 2, false, false, false,
             {{1, 1}, {8, 0}, kBack, kBack}, {kBack, kBack, kBack, kBack}},
    DoraCase{"AfterAKanWithOneListed", "3p",     "",     2, false, false, false,
             {{1, 1}, kBack, kBack, kBack}, {kBack, kBack, kBack, kBack}},
    DoraCase{"KanDoraOption",          "3p1m発", "",     1, true,  false, false,
             {{1, 1}, {8, 0}, {4, 3}, kBack}, {kBack, kBack, kBack, kBack}},
    DoraCase{"UraDoraOption",          "3p1m",   "9s西", 1, false, true,  false,
             {{1, 1}, kBack, kBack, kBack}, {{7, 2}, kBack, kBack, kBack}},
    DoraCase{"BothOptions",            "3p1m",   "9s西", 1, true,  true,  false,
             {{1, 1}, {8, 0}, kBack, kBack}, {{7, 2}, {1, 3}, kBack, kBack}},
    DoraCase{"Win",                    "3p1m",   "9s西", 2, false, false, true,
             {{1, 1}, {8, 0}, kBack, kBack}, {{7, 2}, {1, 3}, kBack, kBack}}));
// clang-format on

// An upper-case code (the red five) is no dora: the next one moves up, and the places left over
// at the end of the four stay empty.
TEST(DoraBoxesFrame, CodeOutsideTheOrderIsSkipped) {
    const QImage img = doraPicture("5M3p", "", 4);
    EXPECT_EQ(checkCopied(img, 221, 216, 20, 28, 1, 1, 1), "");
    EXPECT_EQ(checkCopied(img, 241, 216, 20, 28, 1, 7, 3), "");
    EXPECT_EQ(checkCopied(img, 261, 216, 20, 28, 1, 7, 3), "");
    EXPECT_TRUE(allColour(img, 281, 216, 19, 28, kGreen));
    EXPECT_EQ(img.pixel(300, 230), kWhite); // the box outline
}

TEST(DoraBoxesFrame, OutlinesLineAndCaptions) {
    const QImage img = doraPicture("3p", "", 1);
    EXPECT_TRUE(allColour(img, 220, 196, 163, 1, kWhite)); // top outlines
    EXPECT_TRUE(allColour(img, 220, 244, 163, 1, kWhite)); // bottom outlines
    EXPECT_TRUE(allColour(img, 220, 196, 1, 49, kWhite));  // dora box left
    EXPECT_TRUE(allColour(img, 300, 196, 2, 20, kWhite));  // the touching outlines x 300, 301
    EXPECT_TRUE(allColour(img, 382, 196, 1, 49, kWhite));  // ura box right
    EXPECT_TRUE(allColour(img, 220, 215, 163, 1, kWhite)); // dividing line y 215
    EXPECT_EQ(img.pixel(383, 215), kGreen);
    EXPECT_EQ(img.pixel(219, 215), kGreen);
    // the fourth dora place covers the dora box's right outline where the tiles lie
    EXPECT_EQ(checkCopied(img, 281, 216, 20, 28, 1, 7, 3), "");
    // captions in white, transparently, inside the upper halves
    int white = 0, other = 0;
    for (int y = 197; y < 215; ++y)
        for (int x = 221; x < 300; ++x)
            (img.pixel(x, y) == kWhite ? white : other) += img.pixel(x, y) != kGreen;
    EXPECT_GT(white, 20);
    EXPECT_EQ(other, 0);
}

// Every dora of the order shows the tile before it: 1 before 2 up to 9 before 1 in each suit, 北
// before 東 in the winds, 中 before 白 in the dragons. The cells are written out here: suits in
// rows 0-2 by digit, honours in row 3 in the order 東南西北白発中.
TEST(DoraBoxesFrame, EveryDoraOfTheOrderShowsItsIndicator) {
    struct Entry {
        std::string dora;
        TileCell indicator;
    };
    std::vector<Entry> entries;
    const char* const suits = "mps";
    for (int row = 0; row < 3; ++row)
        for (int digit = 1; digit <= 9; ++digit)
            entries.push_back(
                {std::to_string(digit) + suits[row], TileCell{digit == 1 ? 8 : digit - 2, row}});
    const char* const winds[] = {"東", "南", "西", "北"};
    for (int w = 0; w < 4; ++w)
        entries.push_back({winds[w], TileCell{(w + 3) % 4, 3}});
    const char* const dragons[] = {"白", "発", "中"};
    for (int d = 0; d < 3; ++d)
        entries.push_back({dragons[d], TileCell{4 + (d + 2) % 3, 3}});
    ASSERT_EQ(entries.size(), 34U);
    for (const Entry& e : entries) {
        const QImage img = doraPicture(e.dora.c_str(), "", 1);
        EXPECT_EQ(checkCopied(img, 221, 216, 20, 28, 1, e.indicator.column, e.indicator.row), "")
            << e.dora;
    }
}

} // namespace
} // namespace zuvex::render
