#pragma once
// The result of a hand on the table, drawn when the hand ends: a strip below the front hand (rows
// kTop..432, where nothing else is drawn, so the hands stay in sight) with the outcome (yaku, fu,
// han and points, or 流局) on its first line and each player's change in the hand on its second.
// Taking the end back paints the strip green again, which is what it was before the end.
#include "render/LabelData.h"
#include "render/TableCanvas.h"

#include <QString>

#include <array>
#include <string>

namespace zuvex::render {

class ResultPanel {
public:
    static constexpr int kTop = 406;
    static constexpr int kLineHeight = 13;

    // The two lines (Shift-JIS): the outcome line of the hand record trimmed (empty when the
    // record has none), and "[wind]name +gain" for each seat from the front seat on.
    static std::array<std::string, 2> lines(const LabelData& labels);

    // Draws the panel for labels' hand in the face family, white on the table green.
    static void draw(TableCanvas& canvas, const QString& family, const LabelData& labels);
    // Paints the strip green again.
    static void erase(TableCanvas& canvas);
};

} // namespace zuvex::render
