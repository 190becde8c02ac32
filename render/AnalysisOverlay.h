#pragma once
// The hand analysis on the table: beside each open hand's name label, a small dark box with the
// hand's shanten ("2向聴", "聴牌", "和了形") and, when it is ready (in yellow, or pink when
// furiten), its waits as small tile pictures each followed by its unseen count. It is painted over
// a copy of the table image, so the table itself stays as the steps drew it.
#include "render/LabelData.h"
#include "render/TileSheet.h"
#include "replay/HandAnalysis.h"

#include <QImage>
#include <QRect>

#include <array>
#include <string>

class QPainter;

namespace zuvex::render {

class AnalysisOverlay {
public:
    // The shanten as shown (CP932): "和了形" for -1, "聴牌" for 0, else "<n>向聴".
    static std::string shantenText(int shanten);

    // Where the box of display seat 1..4 goes, in table coordinates, for a content length long;
    // empty for a seat without a label. The box is 15 pixels high, upright (read from the front
    // like the rest of the program's windows) and at most kMaxLength wide.
    static QRect boxOf(const LabelData& labels, int seat, int length);
    static constexpr int kMaxLength = 104;

    // Paints the analysis of every seat whose hand is shown (hidden[place - 1] false) with painter
    // in table coordinates, each game seat at its place around front (the 0-based seat drawn at
    // the bottom). Needs a QGuiApplication (for the font).
    static void paint(QPainter& painter, const TileSheet& sheet, const LabelData& labels,
                      const replay::HandAnalysis& analysis, int front,
                      const std::array<bool, 4>& hidden);

    // A copy of table with the analysis painted over it.
    static QImage compose(const QImage& table, const TileSheet& sheet, const LabelData& labels,
                          const replay::HandAnalysis& analysis, int front,
                          const std::array<bool, 4>& hidden);
};

} // namespace zuvex::render
