// The dora and ura-dora boxes: outlines, indicators of the listed tiles, backs, the kan count, both
// options and the win.
#include "CodedSheet.h"

#include "render/SjisCodec.h"
#include "render/TableRenderer.h"
#include "replay/MoveList.h"
#include "replay/ReplayState.h"

#include <gtest/gtest.h>

#include <vector>

namespace zuvex::render {
namespace {

using test::allColour;
using test::checkCopied;

std::string sj(const char* utf8) {
    return toSjis(QString::fromUtf8(utf8));
}

const TileCell kBack{7, 3};

struct DoraCase {
    const char* name;
    const char* dora;
    const char* ura;
    int count;
    bool kanOption;
    bool uraOption;
    bool win;                      // DoraOpen 0
    std::vector<TileCell> doraBox; // the four places, left to right
    std::vector<TileCell> uraBox;
};

void PrintTo(const DoraCase& k, std::ostream* os) {
    *os << k.name;
}

class DoraBoxes : public testing::TestWithParam<DoraCase> {};

TEST_P(DoraBoxes, ShowIndicatorsAndBacks) {
    const DoraCase& k = GetParam();
    replay::MoveList moves;
    replay::ReplayState state;
    TableRenderer r;
    r.setSheet(test::codedSheet());
    r.attach(&moves, &state);
    RenderOptions o;
    o.kanDoraFromStart = k.kanOption;
    o.uraDoraFromStart = k.uraOption;
    r.setOptions(o);
    state.DoraOpen = k.win ? 0 : -1;
    r.DoraDisp(k.count, sj(k.dora), sj(k.ura));
    for (int i = 0; i < 4; ++i) {
        const TileCell& d = k.doraBox[static_cast<std::size_t>(i)];
        const TileCell& u = k.uraBox[static_cast<std::size_t>(i)];
        EXPECT_EQ(checkCopied(r.image(), 221 + 20 * i, 216, 20, 28, 1, d.column, d.row), "")
            << "dora place " << i;
        EXPECT_EQ(checkCopied(r.image(), 302 + 20 * i, 216, 20, 28, 1, u.column, u.row), "")
            << "ura place " << i;
    }
    EXPECT_EQ(state.DoraOpen, -1);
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

// An upper-case code is no dora: the next one moves up and the last place keeps what it showed.
TEST(DoraBoxesFrame, CodeOutsideTheOrderIsSkipped) {
    replay::ReplayState state;
    TableRenderer r;
    r.setSheet(test::codedSheet());
    r.attach(nullptr, &state);
    r.DoraDisp(4, sj("1m2m3m4m"), "");
    r.DoraDisp(4, sj("5M3p"), "");
    EXPECT_EQ(checkCopied(r.image(), 221, 216, 20, 28, 1, 1, 1), "");
    EXPECT_EQ(checkCopied(r.image(), 241, 216, 20, 28, 1, 7, 3), "");
    EXPECT_EQ(checkCopied(r.image(), 261, 216, 20, 28, 1, 7, 3), "");
    // (its last column is the box outline again, drawn before the tiles)
    EXPECT_EQ(checkCopied(r.image(), 281, 216, 19, 28, 1, 2, 0), "");
    EXPECT_EQ(r.image().pixel(300, 230), kWhite);
}

TEST(DoraBoxesFrame, OutlinesLineAndCaptionsAndPenLeftWhite) {
    replay::ReplayState state;
    TableRenderer r;
    r.setSheet(test::codedSheet());
    r.attach(nullptr, &state);
    r.DoraDisp(1, sj("3p"), "");
    const QImage& img = r.image();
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
    EXPECT_EQ(r.canvas().pen(), kWhite);
    EXPECT_EQ(r.canvas().brush(), kGreen);
    EXPECT_EQ(r.canvas().brushStyle(), BrushStyle::Solid);
}

TEST(DoraBoxesFrame, DrawingAgainGivesTheSamePicture) {
    replay::ReplayState state;
    TableRenderer r;
    r.setSheet(test::codedSheet());
    r.attach(nullptr, &state);
    r.DoraDisp(1, sj("3p"), "");
    const QImage once = r.image();
    for (int i = 0; i < 5; ++i)
        r.DoraDisp(1, sj("3p"), "");
    EXPECT_EQ(r.image(), once);
}

} // namespace
} // namespace zuvex::render
