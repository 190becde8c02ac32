// Name labels (texts, placement, start and end texts), DispFont cells in the four turns, the
// current-player marker, and the starting table.
#include "ScenePosition.h"

#include "codec/SjisCodec.h"
#include "render/DispFont.h"
#include "render/NameLabel.h"
#include "replay/HandModel.h"
#include "score/GameView.h"
#include "score/HandView.h"
#include "score/ScoreIndex.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zuvex::render {
namespace {

using test::allColour;

using test::sj;
std::string utf8(const std::string& s) {
    return codec::fromSjis(s).toStdString();
}

constexpr QRgb kBlue = 0xFF0000FF;

// A four-player hand record: players 1..4 sit 北 東 南 西; each hand line is 13 tiles.
LabelData labels(int resultState = 0) {
    LabelData d;
    d.handRecord = {
        sj("  東1局 0本場(リーチ0) 対面 2600 上家 -2600 "),
        sj("    40符 二飜ロン 断ヤオ リーチ"),
        sj("    [1北]1m2m5m9m1p3p7p7p8p1s4s4s東"),
        sj("    [2東]1m2m4m8m2p5p1s7s7s南北白発"),
        sj("    [3南]1m4m7m9m2p2p8p5s8s8s9s中中"),
        sj("    [4西]7m8m1p3p3p4p9p4s7s9s西北発"),
        sj("    [表ドラ]西 [裏ドラ]3s"),
    };
    d.players = {sj("あなた"), sj("下家"), sj("対面"), sj("上家")};
    d.runningPoints = {std::vector<std::int64_t>{25000, 25000, 22000},
                       std::vector<std::int64_t>{25000, 25000, 13000},
                       std::vector<std::int64_t>{25000, 27600, 30000},
                       std::vector<std::int64_t>{25000, 22400, 35000}};
    d.handIndex = 1;
    d.resultState = resultState;
    return d;
}

TEST(NameLabel, TextsWithAResultSection) {
    const LabelData d = labels();
    EXPECT_EQ(utf8(nameLabel(d, 1, LabelKind::Start)), "　[北]あなた 25000点");
    EXPECT_EQ(utf8(nameLabel(d, 1, LabelKind::End)), "　[北]あなた 25000点[-3000点]");
    EXPECT_EQ(utf8(nameLabel(d, 2, LabelKind::End)), "　[東]下家 25000点[-12000点]");
    EXPECT_EQ(utf8(nameLabel(d, 3, LabelKind::End)), "　[南]対面 27600点[2400点]");
    EXPECT_EQ(utf8(nameLabel(d, 2, LabelKind::EndUndone)), "　[東]下家 25000点          ");
}

TEST(NameLabel, TextsWithoutAResultSectionShowTheRunningScoresAllTheSame) {
    const LabelData d = labels(-1);
    EXPECT_EQ(utf8(nameLabel(d, 4, LabelKind::Start)), "　[西]上家 22400点");
    EXPECT_EQ(utf8(nameLabel(d, 4, LabelKind::End)), "　[西]上家 22400点[12600点]");
    EXPECT_EQ(utf8(nameLabel(d, 4, LabelKind::EndUndone)), "　[西]上家 22400点          ");
}

// The points of the position followed (the hand model's: 1000 less for each riichi that stood),
// and the change that takes them to the next hand's start.
TEST(NameLabel, PointsFollowThePositionWhereTheHandIsFollowed) {
    LabelData d = labels();
    replay::HandState state;
    state.seats[0].riichiStood = true; // players 1 and 3's riichi stood
    state.seats[2].riichiStood = true;
    d.follow(state);
    EXPECT_EQ(utf8(nameLabel(d, 1, LabelKind::Start)), "　[北]あなた 24000点");
    EXPECT_EQ(utf8(nameLabel(d, 1, LabelKind::End)), "　[北]あなた 24000点[-2000点]");
    EXPECT_EQ(utf8(nameLabel(d, 2, LabelKind::Start)), "　[東]下家 25000点");
    EXPECT_EQ(utf8(nameLabel(d, 3, LabelKind::End)), "　[南]対面 26600点[3400点]");
    // Stepping back before the riichi: the points before the hand again.
    d.follow(replay::HandState{});
    EXPECT_EQ(utf8(nameLabel(d, 1, LabelKind::Start)), "　[北]あなた 25000点");
}

// 03's first hand, a drawn hand with two riichi (ガミゴン "1R 1d5m", ranu- "3R 3d2p"): each
// label loses its 1000 with the riichi's discard, and the end's change leads to the next hand's
// start (the header's noten payments, 1000 / 1000 / 1000 / -3000, the riichi payments left out):
// ガミゴン 24000点[1000点], as the players' own viewers show it. Stepping back restores them.
TEST(NameLabel, ARealRiichiHandMoveByMove) {
    const auto index =
        score::ScoreIndex::open(zuvex::test::corpusDir() / "03-tenhou-hounan-3games.txt");
    const auto game = score::GameView::build(index, 0);
    const auto hand = score::HandView::build(index, game.handLines[0]);
    LabelData d = LabelData::fromViews(game, hand.lines, 0, 0);
    replay::HandModel model;
    ASSERT_TRUE(model.start(hand.lines, false));
    const auto labelOf = [&d](int seat) { return utf8(nameLabel(d, seat, LabelKind::Start)); };
    std::vector<std::array<std::string, 2>> seen; // players 1 and 3 after each move
    int firstStood = -1, secondStood = -1;
    for (const auto& m : model.moves()) {
        model.play(m);
        d.follow(model.state());
        seen.push_back({labelOf(1), labelOf(3)});
        if (firstStood < 0 && model.state().seats[0].riichiStood)
            firstStood = model.played();
        if (secondStood < 0 && model.state().seats[2].riichiStood)
            secondStood = model.played();
    }
    ASSERT_GT(firstStood, 0);
    ASSERT_GT(secondStood, firstStood);
    const auto k = static_cast<std::size_t>(firstStood);
    EXPECT_EQ(seen[k - 2][0], "　[東]ガミゴン      R2104 25000点") << "riichi said";
    EXPECT_EQ(seen[k - 1][0], "　[東]ガミゴン      R2104 24000点") << "its discard made";
    EXPECT_EQ(seen[static_cast<std::size_t>(secondStood) - 2][1],
              "　[西]ranu-         R2185 25000点");
    EXPECT_EQ(seen.back()[1], "　[西]ranu-         R2185 24000点");
    EXPECT_EQ(utf8(nameLabel(d, 1, LabelKind::End)), "　[東]ガミゴン      R2104 24000点[1000点]");
    EXPECT_EQ(utf8(nameLabel(d, 4, LabelKind::End)), "　[北]ネームレス７  R2053 25000点[-3000点]");
    while (model.played() >= firstStood) {
        model.undo();
        d.follow(model.state());
    }
    EXPECT_EQ(labelOf(1), "　[東]ガミゴン      R2104 25000点");
    EXPECT_EQ(labelOf(3), "　[西]ranu-         R2185 25000点");
}

// A player list row longer than the label's 20 bytes: the rating is left out rather than cut,
// the name stays whole.
TEST(NameLabel, ALongNameKeepsItsWholeNameAndLeavesTheRatingOut) {
    const struct {
        const char* row;
        const char* name;
        const char* shown; // the label's name field
    } cases[] = {
        {"ガミゴン      R2104", "ガミゴン", "ガミゴン      R2104"},
        {"なりたぶらいあん R2124", "なりたぶらいあん", "なりたぶらいあん    "},
        {"流竜一        R1983", "流竜一", "流竜一        R1983"},
        {"ABCDEFGHIJKLMNOPQRSあいう", "", "ABCDEFGHIJKLMNOPQRS "},
    };
    for (const auto& c : cases) {
        LabelData d = labels();
        d.players[0] = sj(c.row);
        d.names = {sj(c.name), sj("下家"), sj("対面"), sj("上家")};
        EXPECT_EQ(utf8(nameLabel(d, 1, LabelKind::Start)),
                  std::string("　[北]") + c.shown + " 25000点")
            << c.row;
    }
}

TEST(NameLabel, SeatsFollowTheFrontPlayer) {
    LabelData d = labels(-1);
    d.front = 2; // player 3 at the bottom, then 4, 1, 2
    EXPECT_EQ(utf8(nameLabel(d, 1, LabelKind::Start)), "　[南]対面 27600点");
    EXPECT_EQ(utf8(nameLabel(d, 2, LabelKind::Start)), "　[西]上家 22400点");
    EXPECT_EQ(utf8(nameLabel(d, 3, LabelKind::Start)), "　[北]あなた 25000点");
    d.threePlayer = true; // three players: 3, 1, 2
    EXPECT_EQ(utf8(nameLabel(d, 2, LabelKind::Start)), "　[北]あなた 25000点");
    EXPECT_EQ(utf8(nameLabel(d, 3, LabelKind::Start)), "　[東]下家 25000点");
    d.front = 7; // outside the list: player 1 at the bottom
    EXPECT_EQ(utf8(nameLabel(d, 1, LabelKind::Start)), "　[北]あなた 25000点");
}

TEST(NameLabel, NameCutAfterTwentyBytesAndSeatWithoutBracketSkipped) {
    LabelData d = labels(-1);
    d.players[0] = sj("ABCDEFGHIJKLMNOPQRSあいう"); // 19 bytes, then あ across byte 20
    const std::string text = nameLabel(d, 1, LabelKind::Start);
    // Cut before the character that does not fit whole, padded back to 20 bytes.
    EXPECT_EQ(text, sj("　[北]") + sj("ABCDEFGHIJKLMNOPQRS ") + " 25000" + sj("点"));
    d.handRecord[3] = "    no bracket here";
    EXPECT_EQ(nameLabel(d, 2, LabelKind::Start), "");
    d.handRecord.resize(4);
    EXPECT_EQ(nameLabel(d, 3, LabelKind::Start), "");
}

// The cells of a text: n bytes take n columns of 8 pixels, 15 high, turned about (x, y).
struct TurnCase {
    int escapement;
    QRect cells; // for 5 bytes at (300, 200)
};

void PrintTo(const TurnCase& k, std::ostream* os) {
    *os << "escapement " << k.escapement;
}

class DispFontTurns : public testing::TestWithParam<TurnCase> {};

TEST_P(DispFontTurns, OpaqueCellsCoverExactlyTheTurnedTextBox) {
    const TurnCase& k = GetParam();
    TableCanvas c;
    c.setPen(kBlue);
    c.setBrush(kBlue);
    c.rectangle(0, 0, 623, 433);
    c.setNormal();
    DispFont().draw(c, k.escapement, 300, 200, sj("AB東1"));
    int white = 0;
    for (int y = 0; y < 433; ++y)
        for (int x = 0; x < 623; ++x) {
            const QRgb p = c.pixel(x, y);
            if (k.cells.contains(x, y)) {
                ASSERT_TRUE(p == kGreen || p == kWhite) << x << "," << y << " " << std::hex << p;
                white += p == kWhite;
            } else {
                ASSERT_EQ(p, kBlue) << x << "," << y;
            }
        }
    EXPECT_GT(white, 30);
}

TEST_P(DispFontTurns, ClearBrushDrawsOnlyTheInk) {
    const TurnCase& k = GetParam();
    TableCanvas c;
    c.setPen(kBlue);
    c.setBrush(kBlue);
    c.rectangle(0, 0, 623, 433);
    c.setBrushStyle(BrushStyle::Clear);
    DispFont().draw(c, k.escapement, 300, 200, sj("AB東1"));
    int white = 0;
    for (int y = 0; y < 433; ++y)
        for (int x = 0; x < 623; ++x) {
            const QRgb p = c.pixel(x, y);
            ASSERT_TRUE(p == kBlue || (p == kWhite && k.cells.contains(x, y))) << x << "," << y;
            white += p == kWhite;
        }
    EXPECT_GT(white, 30);
}

INSTANTIATE_TEST_SUITE_P(Turns, DispFontTurns,
                         testing::Values(TurnCase{0, {300, 200, 40, 15}},
                                         TurnCase{900, {300, 160, 15, 40}},
                                         TurnCase{1800, {260, 185, 40, 15}},
                                         TurnCase{2700, {285, 200, 15, 40}}));

TEST(DispFont, UsesAFixedPitchJapaneseFace) {
    const QString family = DispFont().family();
    EXPECT_TRUE(family == QStringLiteral("IPAGothic") ||
                family.contains(QStringLiteral("Gothic")) ||
                family.contains(QStringLiteral("ゴシック")))
        << family.toStdString();
}

// The starting table of labels()'s hand, every seat holding the same 13 tiles: the position
// before the first move.
class StartingTable : public testing::Test {
protected:
    StartingTable() {
        for (int s = 1; s <= 4; ++s)
            p.seat(s).concealed = test::tiles("1m2m3m4m5m6m7m8m9m1p2p3p4p");
        p.state.dora = test::tiles("3p");
        p.state.ura = test::tiles("9s");
        setLabels(labels());
    }
    void setLabels(const LabelData& d) { p.texts = sceneTexts(d); }
    test::ScenePosition p;
};

// The first character cell of each label, where the marker goes (the full-width space).
const QRect kMarkerCells[5] = {
    {}, {171, 352, 15, 15}, {524, 338, 15, 15}, {437, 69, 15, 15}, {87, 74, 15, 15}};
// A part of each label's line beyond its first cell, along the text.
const QRect kLabelLines[5] = {
    {}, {187, 352, 150, 15}, {524, 190, 15, 147}, {286, 69, 150, 15}, {87, 90, 15, 150}};

int whiteIn(const QImage& img, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += img.pixel(x, y) == kWhite;
    return n;
}

TEST_F(StartingTable, LabelsHandsAndDoraWithoutMarker) {
    const QImage img = p.paint();
    for (int s = 1; s <= 4; ++s) {
        EXPECT_GT(whiteIn(img, kLabelLines[s]), 50) << "seat " << s;
        EXPECT_TRUE(allColour(img, kMarkerCells[s].x(), kMarkerCells[s].y(), 15, 15, kGreen));
    }
    EXPECT_EQ(test::checkCopied(img, 171, 370, 20, 28, 1, 0, 0), "");
    EXPECT_EQ(test::checkCopied(img, 53, 313, 28, 20, 4, 3, 1), "");
    EXPECT_EQ(test::checkCopied(img, 221, 216, 20, 28, 1, 1, 1), "");
    EXPECT_TRUE(allColour(img, 0, 0, 623, 38, kGreen));     // no melds
    EXPECT_TRUE(allColour(img, 214, 254, 180, 28, kGreen)); // no discards
}

TEST_F(StartingTable, ThreePlayersLeaveSeatFourGreenAndMissingLinesSkipASeat) {
    LabelData d = labels();
    d.threePlayer = true;
    d.handRecord[3] = "    no bracket"; // player 2, seat 2
    setLabels(d);
    p.state.seatCount = 3;
    const QImage img = p.paint();
    EXPECT_TRUE(allColour(img, 53, 73, 28, 280, kGreen));  // seat 4's hand
    EXPECT_TRUE(allColour(img, 542, 73, 28, 280, kGreen)); // seat 2's hand
    EXPECT_EQ(whiteIn(img, kLabelLines[4]), 0);
    EXPECT_EQ(whiteIn(img, kLabelLines[2]), 0);
    EXPECT_GT(whiteIn(img, kLabelLines[3]), 50);
}

TEST_F(StartingTable, HiddenSeatStartsHidden) {
    p.table.hideBoxes = {false, true, false, false};
    const QImage img = p.paint();
    EXPECT_EQ(test::checkCopied(img, 542, 333, 14, 20, 2, 8, 3), "");
    EXPECT_TRUE(allColour(img, 556, 73, 14, 280, kGreen));
}

// At the end of the hand the labels carry the result (with or without a result section); a
// position before the end shows the start texts, which the starting table has.
TEST_F(StartingTable, EndLabelsOnlyAtTheEnd) {
    for (int result : {0, -1}) {
        setLabels(labels(result));
        const QImage start = p.paint();
        p.state.ended = true;
        const QImage end = p.paint();
        p.state.ended = false;
        int changed = 0;
        for (int s = 1; s <= 4; ++s)
            changed += whiteIn(end, kLabelLines[s]) != whiteIn(start, kLabelLines[s]);
        EXPECT_EQ(changed, 4) << "resultState " << result;
        EXPECT_EQ(p.paint(), start) << "resultState " << result;
    }
}

struct MarkerCase {
    int seat;
    QRect covered;
};

void PrintTo(const MarkerCase& k, std::ostream* os) {
    *os << "seat " << k.seat;
}

class Markers : public StartingTable, public testing::WithParamInterface<MarkerCase> {};

// The marker of the seat of the newest move, and nothing else changed: no marker elsewhere.
TEST_P(Markers, RedSquareAtTheTablesPixels) {
    const MarkerCase& k = GetParam();
    const QImage before = p.paint();
    p.state.turn = replay::Seat{k.seat - 1};
    const QImage img = p.paint();
    for (int y = 0; y < table::kTableH; ++y)
        for (int x = 0; x < table::kTableW; ++x)
            ASSERT_EQ(img.pixel(x, y), k.covered.contains(x, y) ? kRed : before.pixel(x, y))
                << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Seats, Markers,
                         testing::Values(MarkerCase{1, {171, 352, 15, 15}},
                                         MarkerCase{2, {524, 338, 15, 15}},
                                         MarkerCase{3, {437, 69, 15, 15}},
                                         MarkerCase{4, {87, 74, 15, 15}}));

} // namespace
} // namespace zuvex::render
