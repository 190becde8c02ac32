#include "render/ScenePainter.h"

#include "codec/SjisCodec.h"
#include "render/NameLabel.h"
#include "render/ResultPanel.h"
#include "score/SjisText.h"
#include "table/ResultLayout.h"

#include <QFont>
#include <QPainter>

namespace zuvex::render {

table::SceneTexts sceneTexts(const LabelData& labels) {
    table::SceneTexts texts;
    const int seats = labels.threePlayer ? 3 : 4;
    for (int seat = 1; seat <= seats; ++seat) {
        const auto s = static_cast<std::size_t>(seat);
        texts.startLabels[s] = nameLabel(labels, seat, LabelKind::Start);
        texts.endLabels[s] = nameLabel(labels, seat, LabelKind::End);
    }
    texts.resultLines = ResultPanel::lines(labels);
    if (!labels.handRecord.empty())
        texts.round = table::roundOf(labels.handRecord[0]);
    // The labels of seats whose riichi stood: their points less the 1000 on the table.
    LabelData paid = labels;
    for (auto& points : paid.PointTable)
        if (static_cast<std::size_t>(labels.handIndex) < points.size())
            points[static_cast<std::size_t>(labels.handIndex)] -= 1000;
    for (int seat = 1; seat <= seats; ++seat) {
        const auto s = static_cast<std::size_t>(seat);
        texts.riichiLabels[s] = nameLabel(paid, seat, LabelKind::Start);
        const auto entry = seatEntry(labels, seat);
        if (!entry || labels.ResultState == -1)
            continue; // without running scores there is no change to show
        // The player's name: the list row up to its first blank (the rating follows it).
        std::string name = entry->item < labels.players.size()
                               ? std::string(score::copyBytes(labels.players[entry->item], 1, 20))
                               : std::string();
        name = name.substr(0, name.find(' '));
        texts.resultSeats[s] = "[" + entry->wind + "]" + name;
        texts.gains[s] = entry->gain;
    }
    return texts;
}

table::DrawOptions drawOptions(const RenderOptions& options) {
    return {options.tsumogiriMark, options.uraDoraFromStart, options.kanDoraFromStart};
}

const QImage& ScenePainter::paint(const table::DrawList& list, const TileSheet& sheet) {
    for (const table::DrawItem& item : list)
        paintItem(item, sheet);
    canvas_.setNormal();
    return canvas_.image();
}

const QImage& ScenePainter::paint(const table::Scene& scene, const TileSheet& sheet,
                                  const RenderOptions& options, const LabelData& labels) {
    table::Scene withTexts = scene;
    withTexts.texts = sceneTexts(labels);
    return paint(table::buildDrawList(withTexts, drawOptions(options)), sheet);
}

void ScenePainter::paintItem(const table::DrawItem& item, const TileSheet& sheet) {
    switch (item.kind) {
    case table::DrawKind::Copy:
        canvas_.copyFrom(sheet, item.sx, item.sy, item.w, item.h, item.x, item.y);
        return;
    case table::DrawKind::Rect:
        canvas_.setPen(item.colour);
        canvas_.setBrush(item.fill);
        canvas_.setBrushStyle(item.filled ? BrushStyle::Solid : BrushStyle::Clear);
        canvas_.setPenMode(item.xorMode ? PenMode::Xor : PenMode::Copy);
        canvas_.rectangle(item.x, item.y, item.x + item.w, item.y + item.h);
        return;
    case table::DrawKind::Line:
        canvas_.setPen(item.colour);
        canvas_.setPenMode(PenMode::Copy);
        canvas_.line(item.x, item.y, item.x2, item.y2);
        return;
    case table::DrawKind::Text:
        if (item.style == table::TextStyle::Cells) {
            canvas_.setBrush(item.fill);
            canvas_.setBrushStyle(item.opaque ? BrushStyle::Solid : BrushStyle::Clear);
            font_.draw(canvas_, item.escapement, item.x, item.y, item.text);
        } else {
            QImage image(reinterpret_cast<uchar*>(canvas_.writable()), TableCanvas::kWidth,
                         canvas_.height(), TableCanvas::kWidth * 4, QImage::Format_RGB32);
            QPainter painter(&image);
            QFont font(font_.family());
            font.setPixelSize(12);
            // Whole pixels only: the picture must be the same on every run and in every build.
            font.setStyleStrategy(QFont::NoAntialias);
            painter.setFont(font);
            painter.setPen(QColor::fromRgb(item.colour));
            painter.drawText(QRect(item.x, item.y, item.w, item.h),
                             Qt::AlignLeft | Qt::AlignVCenter, codec::fromSjis(item.text));
        }
        return;
    }
}

QImage paintScene(const table::Scene& scene, const TileSheet& sheet, const RenderOptions& options,
                  const LabelData& labels) {
    ScenePainter painter;
    return painter.paint(scene, sheet, options, labels);
}

} // namespace zuvex::render
