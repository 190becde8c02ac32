#include "render/AnalysisOverlay.h"

#include "codec/SjisCodec.h"
#include "render/DispFont.h"
#include "render/DrawingTables.h"
#include "render/NameLabel.h"
#include "replay/TileKind.h"
#include "table/SeatPlaces.h"

#include <QPainter>

#include <algorithm>

namespace zuvex::render {

namespace {

constexpr int kDepth = kFontCellHeight; // the box is as deep as the label's text
constexpr int kGap = 6;                 // between a label and its box
constexpr int kTileW = 10;              // a wait's picture: the upright tile at half size
constexpr int kTileH = 14;

// Where each seat's box lies: near its label, in a part of the table that no tile, label (at its
// longest, 44 bytes), hide box, riichi stick or other box reaches at any position (the hand and
// meld areas, the fullest discard rows and the dora boxes held apart; AnalysisPlacesTest checks
// it). The front seat's follows its label when a box of kMaxLength there ends before the right
// seat's label (x 524),
// else it goes right of the front hand, under the right hide box; the right seat's ends below its
// discards; the far seat's lies between its discards and the right seat's, under its label; the
// left seat's between its discards and the front seat's, above the front label.
constexpr int kFrontRightEnd = 523;
constexpr QPoint kFrontLowBox{454, 378};
constexpr QPoint kFarBox{414, 100};
constexpr QPoint kLeftBox{104, 320};
constexpr int kRightEnd = 520;
constexpr int kRightTop = 333;

QPoint boxPlace(const LabelData& labels, int seat, int length) {
    switch (seat) {
    case 1: {
        const std::size_t longest = std::max(nameLabel(labels, 1, LabelKind::End).size(),
                                             nameLabel(labels, 1, LabelKind::Start).size());
        // Chosen for the longest box, so that the box keeps its place as its content changes.
        const int left = NameX[1] + static_cast<int>(longest) * kFontColumnWidth + kGap;
        if (left + AnalysisOverlay::kMaxLength <= kFrontRightEnd)
            return {left, NameY[1]};
        return kFrontLowBox;
    }
    case 2:
        return {kRightEnd - length, kRightTop};
    case 3:
        return kFarBox;
    default:
        return kLeftBox;
    }
}

QFont boxFont() {
    static const QString family = DispFont().family();
    QFont f(family);
    f.setPixelSize(12);
    f.setStyleStrategy(QFont::NoAntialias); // crisp like the labels beside it
    return f;
}

} // namespace

std::string AnalysisOverlay::shantenText(int shanten) {
    if (shanten < 0)
        return codec::toSjis(QStringLiteral("和了形"));
    if (shanten == 0)
        return codec::toSjis(QStringLiteral("聴牌"));
    return std::to_string(shanten) + codec::toSjis(QStringLiteral("向聴"));
}

QRect AnalysisOverlay::boxOf(const LabelData& labels, int seat, int length) {
    if (seat < 1 || seat > 4 || nameLabel(labels, seat, LabelKind::Start).empty())
        return {};
    length = std::min(length, kMaxLength);
    return {boxPlace(labels, seat, length), QSize(length, kDepth)};
}

void AnalysisOverlay::paint(QPainter& painter, const TileSheet& sheet, const LabelData& labels,
                            const replay::HandAnalysis& analysis, int front,
                            const std::array<bool, 4>& hidden) {
    const QFont font = boxFont();
    const QFontMetrics metrics(font);
    const int seats = labels.threePlayer ? 3 : 4;
    for (int seat = 1; seat <= seats; ++seat) {
        const auto& a = analysis.seat(table::seatAt(seat, front, seats));
        if (!a.present || hidden[static_cast<std::size_t>(seat - 1)] ||
            nameLabel(labels, seat, LabelKind::Start).empty())
            continue;
        const QString head = codec::fromSjis(shantenText(a.shanten));
        // Lay the box out along the label first, to know its length.
        struct Wait {
            int x;
            QImage tile;
            QString count;
        };
        std::vector<Wait> waits;
        int x = 3 + metrics.horizontalAdvance(head) + 3;
        if (a.shanten == 0) {
            for (const auto& w : a.waits()) {
                const QString count = QString::number(w.unseen);
                const int width = kTileW + 1 + metrics.horizontalAdvance(count) + 3;
                if (x + width > kMaxLength)
                    break; // thirteen-sided waits and the like: as many as there is room for
                QImage tile;
                const auto cell = tileCell(replay::kindCode(w.kind));
                if (cell && cell->inGrid()) {
                    const QPoint src = TileSheet::cellOrigin(1, cell->column, cell->row);
                    if (sheet.contains(src.x(), src.y(), kCellW, kCellH))
                        tile = sheet.image()
                                   .copy(src.x(), src.y(), kCellW, kCellH)
                                   .scaled(kTileW, kTileH, Qt::IgnoreAspectRatio,
                                           Qt::FastTransformation);
                }
                waits.push_back({x, tile, count});
                x += width;
            }
        }
        const QRect box = boxOf(labels, seat, x);
        painter.save();
        painter.translate(box.topLeft());
        painter.fillRect(QRect(0, 0, box.width(), kDepth), QColor(0, 48, 0));
        painter.setFont(font);
        // Ready in yellow, ready but furiten in pink.
        painter.setPen(a.shanten != 0 ? QColor(255, 255, 255)
                       : a.furiten    ? QColor(255, 128, 192)
                                      : QColor(255, 255, 0));
        const int baseline = (kDepth + metrics.ascent() - metrics.descent()) / 2;
        painter.drawText(3, baseline, head);
        painter.setPen(QColor(255, 255, 255));
        for (const auto& w : waits) {
            if (!w.tile.isNull())
                painter.drawImage(w.x, 0, w.tile);
            painter.drawText(w.x + kTileW + 1, baseline, w.count);
        }
        painter.restore();
    }
}

QImage AnalysisOverlay::compose(const QImage& table, const TileSheet& sheet,
                                const LabelData& labels, const replay::HandAnalysis& analysis,
                                int front, const std::array<bool, 4>& hidden) {
    QImage out = table.copy();
    QPainter painter(&out);
    paint(painter, sheet, labels, analysis, front, hidden);
    return out;
}

} // namespace zuvex::render
