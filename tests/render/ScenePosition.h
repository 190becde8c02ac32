#pragma once
// A position written as the hand model's state, and its picture as every front end paints it: the
// scene of the state, the scene's draw list, painted on a bare picture with the coded tile sheet.
// Game seat s sits at display seat s + 1 (front seat 0) unless the test turns the table. A pixel
// test sets only what it looks at; the rest of the table stays empty.
#include "CodedSheet.h"

#include "codec/SjisCodec.h"
#include "render/RenderOptions.h"
#include "render/ScenePainter.h"
#include "replay/HandModel.h"
#include "table/DrawList.h"
#include "table/SceneBuilder.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zuvex::render::test {

inline std::string sj(const char* utf8) {
    return codec::toSjis(QString::fromUtf8(utf8));
}

// The tiles of a hand text written in UTF-8 ("1m東5M"); a text that is no tiles fails the test.
inline std::vector<replay::Tile> tiles(const char* utf8) {
    const auto t = replay::tilesFromText(sj(utf8));
    EXPECT_TRUE(t.has_value()) << utf8;
    return t.value_or(std::vector<replay::Tile>{});
}

inline replay::Tile tile(const char* utf8) {
    const auto t = tiles(utf8);
    return t.empty() ? replay::Tile{} : t.front();
}

struct ScenePosition {
    replay::HandState state;
    table::TableOptions table;
    RenderOptions options;
    TileSheet sheet = codedSheet();
    // Every seat has a place at the table, as a seat with a player line has: a one-letter label
    // (the labels lie beside the hands, on no tile).
    table::SceneTexts texts = [] {
        table::SceneTexts t;
        for (std::size_t d = 1; d <= 4; ++d)
            t.startLabels[d] = t.endLabels[d] = "A";
        return t;
    }();

    // The seat drawn at display seat 1..4 while the front seat is 0.
    replay::SeatState& seat(int display) {
        return state.seats[static_cast<std::size_t>(display - 1)];
    }
    table::Scene scene() const { return table::buildScene(state, table, texts); }
    QImage paint() const {
        ScenePainter painter;
        return painter.paint(table::buildDrawList(scene(), drawOptions(options)), sheet);
    }
};

} // namespace zuvex::render::test
