// The band below the table (table/ResultLayout.h) as the scene's picture paints it: its texts
// worked by hand on a real hand with riichi deposits and at a few positions of it, and with the
// coded tile sheet, at the end of every real and generated hand (both header styles, three and
// four players, every front seat), every tile of the hands, melds, discards and dora boxes shows
// its whole tile: nothing of the result and no riichi stick covers it.
#include "CodedSheet.h"

#include "codec/SjisCodec.h"
#include "render/LabelData.h"
#include "render/ScenePainter.h"
#include "replay/HandModel.h"
#include "support/Corpus.h"
#include "support/GeneratedFile.h"
#include "table/ResultLayout.h"
#include "table/SceneBuilder.h"
#include "table/TableInfo.h"
#include "table/TileCells.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <cstdlib>

namespace zuvex::render {
namespace {

namespace fs = std::filesystem;
using codec::fromSjis;

// The hand of a file, traced from front seat front by the hand model.
struct Traced {
    LabelData labels;
    replay::HandModel model;
    bool sannin = false;
};

bool startHand(Traced& t, const score::GameView& view, const std::vector<std::string>& record,
               std::size_t row, int front) {
    t.labels = LabelData::fromViews(view, record, row, front);
    t.sannin = view.threePlayer;
    return t.model.start(record, view.threePlayer);
}

// The labels follow the position, as every front end has them.
table::Scene sceneOf(const Traced& t, int front) {
    LabelData labels = t.labels;
    labels.follow(t.model.state());
    return table::buildScene(t.model.state(), {front, {}, false}, sceneTexts(labels));
}

// The texts of the band's Line items, by line (0 the status line), seats' entries joined by " | ".
std::vector<QString> bandLines(const table::DrawList& list) {
    std::vector<QString> lines(4);
    for (const table::DrawItem& i : list) {
        if (i.kind != table::DrawKind::Text || i.style != table::TextStyle::Line)
            continue;
        EXPECT_GE(i.y, table::kTableH);
        EXPECT_LE(i.y + i.h, table::kPictureH);
        const auto line = static_cast<std::size_t>((i.y - table::kPanelTop) / table::kPanelLine);
        if (line >= lines.size())
            continue;
        if (!lines[line].isEmpty())
            lines[line] += QStringLiteral(" | ");
        lines[line] += fromSjis(i.text);
    }
    return lines;
}

// Plays on to the first moves of the hand (all of them: to its end).
void playTo(replay::HandModel& model, std::size_t moves) {
    for (auto i = static_cast<std::size_t>(model.played()); i < moves && i < model.moves().size();
         ++i)
        if (!model.moves()[i].listEnd)
            model.play(model.moves()[i]);
}

// 03's first game and its first hand.
struct FirstHandOf03 {
    score::ScoreIndex index =
        score::ScoreIndex::open(zuvex::test::corpusDir() / "03-tenhou-hounan-3games.txt");
    score::GameView view = score::GameView::build(index, 0);
    score::HandView hand = score::HandView::build(index, view.handLines[0]);
};

// 03's first hand: 流局 after riichi by ガミゴン (1R) and ranu- (3R). The header gives the
// changes without the deposits (ガミゴン 1000 愛内里菜 1000 ranu- 1000 ネームレス７ -3000); the
// running scores with them (+0 +1000 +0 -3000). Its first moves: 1G南 1D南 2G7s 2d北 4N北北.
TEST(ResultBand, TextsOfARealHandWithRiichiDeposits) {
    const FirstHandOf03 first;
    const auto& [index, view, hand] = first;
    Traced t;
    ASSERT_TRUE(startHand(t, view, hand.lines, 0, 0));
    // The start: 136 tiles less the dead wall's 14 and 4 x 13 dealt: 70 left, no stick.
    std::vector<QString> lines = bandLines(table::buildDrawList(sceneOf(t, 0), {}));
    EXPECT_EQ(lines[0], QStringLiteral("東1局 0本場  供託 0  残り 70"));
    EXPECT_EQ(lines[1], QString());
    // Two draws (1G, 2G): 68; the pon takes none.
    playTo(t.model, 5);
    lines = bandLines(table::buildDrawList(sceneOf(t, 0), {}));
    EXPECT_EQ(lines[0], QStringLiteral("東1局 0本場  供託 0  残り 68"));
    // To the end: both riichi stood, the wall is empty.
    playTo(t.model, t.model.moves().size());
    ASSERT_TRUE(t.model.state().ended);
    const table::Scene end = sceneOf(t, 0);
    lines = bandLines(table::buildDrawList(end, {}));
    EXPECT_EQ(lines[0], QStringLiteral("東1局 0本場  供託 2  残り 0"));
    EXPECT_EQ(lines[1], QStringLiteral("流局"));
    EXPECT_EQ(lines[2], QStringLiteral("[東]ガミゴン +0 (+1000 供託 -1000) | [南]愛内里菜 +1000"));
    EXPECT_EQ(lines[3], QStringLiteral("[西]ranu- +0 (+1000 供託 -1000) | [北]ネームレス７ -3000"));
    // From front seat 2 the entries start with ranu-; the label of a seat whose riichi stood
    // shows its points less the stick.
    Traced f2;
    ASSERT_TRUE(startHand(f2, view, hand.lines, 0, 2));
    playTo(f2.model, f2.model.moves().size());
    lines = bandLines(table::buildDrawList(sceneOf(f2, 2), {}));
    EXPECT_EQ(lines[2], QStringLiteral("[西]ranu- +0 (+1000 供託 -1000) | [北]ネームレス７ -3000"));
    EXPECT_TRUE(fromSjis(end.texts.startLabels[1]).endsWith(QStringLiteral(" 24000点")))
        << fromSjis(end.texts.startLabels[1]).toStdString();
}

// ガミゴン's riichi (1R, then 1d5m) in the same hand: once its discard is made, the stick lies in
// front of the front seat, the sticks count one and the label shows 24000; one step back takes
// all three away.
TEST(ResultBand, AStandingRiichiTakesItsStickAndOneStepBackUndoesIt) {
    const FirstHandOf03 first;
    const auto& [index, view, hand] = first;
    Traced t;
    ASSERT_TRUE(startHand(t, view, hand.lines, 0, 0));
    std::size_t riichi = 0;
    while (riichi < t.model.moves().size() && t.model.moves()[riichi].line != "1R")
        ++riichi;
    ASSERT_LT(riichi + 1, t.model.moves().size());
    const auto stickOf = [](const table::DrawList& list) {
        const table::Rect r = table::riichiStick(1);
        return std::count_if(list.begin(), list.end(), [&](const table::DrawItem& i) {
            return i.kind == table::DrawKind::Rect && i.x == r.left && i.y == r.top &&
                   i.w == r.right - r.left && i.fill == table::kWhite;
        });
    };
    const auto labelOf = [](const table::DrawList& list) {
        for (const table::DrawItem& i : list)
            if (i.kind == table::DrawKind::Text && i.x == table::NameX[1] && i.y == table::NameY[1])
                return fromSjis(i.text);
        return QString();
    };
    playTo(t.model, riichi + 1); // the declaration: nothing paid yet
    table::DrawList list = table::buildDrawList(sceneOf(t, 0), {});
    EXPECT_EQ(stickOf(list), 0);
    EXPECT_TRUE(labelOf(list).endsWith(QStringLiteral(" 25000点"))) << labelOf(list).toStdString();
    playTo(t.model, riichi + 2); // its discard: the riichi stands
    list = table::buildDrawList(sceneOf(t, 0), {});
    EXPECT_EQ(stickOf(list), 1);
    EXPECT_TRUE(labelOf(list).endsWith(QStringLiteral(" 24000点"))) << labelOf(list).toStdString();
    EXPECT_TRUE(bandLines(list)[0].contains(QStringLiteral("供託 1")));
    ASSERT_TRUE(t.model.undo());
    list = table::buildDrawList(sceneOf(t, 0), {});
    EXPECT_EQ(stickOf(list), 0);
    EXPECT_TRUE(labelOf(list).endsWith(QStringLiteral(" 25000点"))) << labelOf(list).toStdString();
    EXPECT_TRUE(bandLines(list)[0].contains(QStringLiteral("供託 0")));
}

TEST(ResultBand, RoundOfBothHeaderStyles) {
    const struct {
        const char* header;
        const char* round;
    } cases[] = {
        {"  東1局 1本場(リーチ2)  ガミゴン -1300 ネームレス７ 3300", "東1局 1本場"},
        {"  南4局 0本場(リーチ0) 対面 2600 上家 -2600 ", "南4局 0本場"},
        {"  東2局 3本場  流局", "東2局 3本場"},
        {"    [1東]1m3m5m8m1p5P6p7p3s7s8s東西", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fromSjis(table::roundOf(codec::toSjis(QString::fromUtf8(c.header)))),
                  QString::fromUtf8(c.round))
            << c.header;
}

// The first pixel of the tile placed at (x, y, w, h) from orientation o's cell of code that does
// not show that cell, leaving out the pixels of marks that lie on tiles by design (in marks).
std::string tileShown(const QImage& img, const std::string& code, int o, int x, int y, int w, int h,
                      const std::vector<QRect>& marks) {
    const auto cell = table::tileCell(code);
    if (!cell || !cell->inGrid())
        return {};
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const QPoint p(x + i, y + j);
            if (std::any_of(marks.begin(), marks.end(),
                            [&](const QRect& m) { return m.contains(p); }))
                continue;
            const auto got = test::decode(img.pixel(p));
            if (!got || got->orientation != o || got->column != cell->column ||
                got->row != cell->row)
                return code + " at (" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")";
        }
    return {};
}

QRect rectOf(const table::Rect& r) {
    return QRect(QPoint(std::min(r.left, r.right), std::min(r.top, r.bottom)),
                 QPoint(std::max(r.left, r.right) - 1, std::max(r.top, r.bottom) - 1));
}

// Every tile of the ended hand's scene shows its tile in the picture painted from its draw list.
std::string everyTileShown(const table::Scene& scene, const QImage& img) {
    std::vector<QRect> marks;
    for (const auto& d : scene.discards) {
        marks.push_back(rectOf(d.place.markCorner));
        if (d.claimed) {
            // The claim mark's frame on the record and its block inside the corner.
            const QRect r = rectOf(d.place.record);
            marks.push_back(QRect(r.left(), r.top(), r.width(), 1));
            marks.push_back(QRect(r.left(), r.bottom(), r.width(), 1));
            marks.push_back(QRect(r.left(), r.top(), 1, r.height()));
            marks.push_back(QRect(r.right(), r.top(), 1, r.height()));
            marks.push_back(
                QRect(r.left() + 1, r.top() + 1, table::kClaimCorner, table::kClaimCorner));
        }
    }
    if (scene.winFrame) {
        const QRect r = rectOf(*scene.winFrame);
        for (int k = 0; k < 2; ++k) {
            const QRect in = r.adjusted(k, k, -k, -k);
            marks.push_back(QRect(in.left(), in.top(), in.width(), 1));
            marks.push_back(QRect(in.left(), in.bottom(), in.width(), 1));
            marks.push_back(QRect(in.left(), in.top(), 1, in.height()));
            marks.push_back(QRect(in.right(), in.top(), 1, in.height()));
        }
    }
    for (int seat = 1; seat <= 4; ++seat) {
        const auto s = static_cast<std::size_t>(seat);
        if (scene.texts.startLabels[s].empty())
            continue;
        for (const auto* placements : {&scene.hands[s], &scene.melds[s]})
            for (const auto& t : *placements) {
                if (!table::hasTileCell(t.code))
                    break;
                const std::string e =
                    tileShown(img, t.code, t.orientation, t.x, t.y, t.width, t.height, marks);
                if (!e.empty())
                    return "seat " + std::to_string(seat) + ": " + e;
            }
    }
    for (const auto& d : scene.discards) {
        const auto& p = d.place;
        const std::string e =
            tileShown(img, d.code, p.orientation, p.x, p.y, p.width, p.height, marks);
        if (!e.empty())
            return "discard of seat " + std::to_string(d.seat) + ": " + e;
    }
    // The eight dora cells: each a whole upright cell of some tile (indicator or back).
    for (const int x0 : {221, 302})
        for (int k = 0; k < 4; ++k) {
            const int x = x0 + 20 * k;
            const auto first = test::decode(img.pixel(x, 216));
            if (!first)
                return "dora cell at " + std::to_string(x);
            const std::string e =
                test::checkCopied(img, x, 216, 20, 28, 1, first->column, first->row);
            if (!e.empty())
                return "dora cell: " + e;
        }
    return {};
}

int checkEnds(const std::vector<zuvex::test::CorpusHand>& hands, bool everyFront) {
    ScenePainter painter;
    const TileSheet sheet = test::codedSheet();
    int ends = 0;
    for (const auto& h : hands) {
        if (!h.traceable)
            continue;
        for (int front = 0; front < h.view->playerCount; ++front) {
            if (!everyFront && front != static_cast<int>(h.hand) % h.view->playerCount)
                continue;
            Traced t;
            if (!startHand(t, *h.view, h.record, h.hand, front))
                continue;
            playTo(t.model, t.model.moves().size());
            table::Scene scene = sceneOf(t, front);
            if (const char* dir = std::getenv("ZUVEX_BAND_DUMP")) {
                // The end pictures with the program's tiles, to look at:
                // ZUVEX_BAND_DUMP=/tmp/dir writes /tmp/dir/<hand>-f<front>.png.
                static const TileSheet tiles(QImage(QStringLiteral(ZUVEX_BIN_DIR "/zuvex.bmp")));
                ScenePainter real;
                real.paint(table::buildDrawList(sceneOf(t, front), {}), tiles)
                    .save(QString::fromStdString(std::string(dir) + "/" + h.name + "-f" +
                                                 std::to_string(front) + ".png"));
            }
            // Every seat's riichi stick on the table, whoever declared: none may cover a tile.
            scene.riichiStood.fill(true);
            const QImage& img = painter.paint(table::buildDrawList(scene, {}), sheet);
            EXPECT_EQ(img.height(), table::kPictureH);
            const std::string e = everyTileShown(scene, img);
            EXPECT_EQ(e, "") << h.where() << " front " << front;
            if (!e.empty())
                return ends;
            ++ends;
        }
    }
    return ends;
}

TEST(ResultBand, EveryTileShowsAtTheEndOfEveryRealHand) {
    EXPECT_GE(checkEnds(zuvex::test::handsOf(zuvex::test::corpusFiles()), true), 150);
}

TEST(ResultBand, EveryTileShowsAtTheEndOfGeneratedHands) {
    // Both header styles, three and four players.
    gen::GeneratorOptions o = zuvex::test::generatorOptions(231, 4, 50);
    o.otherWriterPercent = 50;
    const zuvex::test::GeneratedFile generated(o, "resultband");
    EXPECT_GE(checkEnds(zuvex::test::handsOf({generated.path()}), true), 40);
}

} // namespace
} // namespace zuvex::render
