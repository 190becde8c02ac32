#pragma once
// The table drawing of a trace: implements the drawing calls of the replay steps on a 623 x 433
// QImage, copying tile pictures from the tile sheet. The program around it sets the tile sheet,
// the display options, the hide boxes and the label data, and shows image() (after each
// hand or meld drawing and showNow the repaint hook is called, so a widget can update at once).
#include "render/DispFont.h"
#include "render/LabelData.h"
#include "render/RenderOptions.h"
#include "render/TableCanvas.h"
#include "render/TileSheet.h"
#include "replay/TableDrawing.h"

#include <QString>

#include <functional>

namespace zuvex::render {

class TableRenderer final : public replay::TableDrawing {
public:
    // A green table, an empty tile sheet, default options, all hide boxes off. Needs a
    // QGuiApplication (for the font).
    TableRenderer();

    const QImage& image() const { return canvas_.image(); }
    const TableCanvas& canvas() const { return canvas_; }

    void setSheet(const TileSheet& sheet) { sheet_ = sheet; }
    const TileSheet& sheet() const { return sheet_; }
    // Loads the tile bitmap; on failure keeps the current sheet and returns false with a message.
    bool loadSheet(const QString& path, QString* error = nullptr) {
        return sheet_.load(path, error);
    }
    // The default tile bitmap of a program: its executable's path with ".bmp" for its extension.
    static QString defaultSheetPath(const QString& executablePath);

    void setOptions(const RenderOptions& options) { options_ = options; }
    const RenderOptions& options() const { return options_; }
    void setLabels(const LabelData& labels) { labels_ = labels; }
    const LabelData& labels() const { return labels_; }
    // Called whenever the image should be shown at once (end of drawHand, drawMelds, showNow).
    void setRepaintHook(std::function<void()> hook) { repaint_ = std::move(hook); }

    // Paints the rectangle (corners in any order) table green and leaves the normal state; the
    // program start paints (0,0)-(623,405) this way before any trace.
    void fillGreen(int x1, int y1, int x2, int y2);

    // replay::TableDrawing
    void clearTable() override;
    bool drawStartLabel(int seat) override;
    void drawHand(int seat, const std::string& hand) override;
    void drawMelds(int seat, const std::string& melds) override;
    void drawDiscard(const replay::DiscardPlacement& place, const std::string& tile,
                     bool drawnTile) override;
    void toggleClaimMark(const replay::Rect& discard) override;
    void eraseDiscard(const replay::Rect& discard) override;
    void drawDora(int count, const std::string& dora, const std::string& ura, bool open) override;
    void drawSeatLabels(replay::SeatLabels labels) override;
    void markTurn(int seat, int clearSeat) override;
    void frameWinningTile(const replay::Rect& r, bool shown) override;
    void showNow() override;
    std::array<bool, 4> hideBoxes() const override { return hide_; }
    void setHideBoxes(const std::array<bool, 4>& boxes) override { hide_ = boxes; }

    // DispFont on the table image with the current brush (solid: opaque cells).
    void DispFont(int escapement, int x, int y, std::string_view sjis);

private:
    // The tsumogiri mark: the rectangle's two corners as given, when the option is on.
    void drawTsumogiriMark(const replay::Rect& corners);
    void drawMarker(int seat);
    void drawDoraRow(int x, std::string codes, int count, bool open);
    int seatCount() const;

    TableCanvas canvas_;
    TileSheet sheet_;
    render::DispFont font_;
    RenderOptions options_;
    LabelData labels_;
    std::array<bool, 4> hide_{};
    std::function<void()> repaint_;
};

} // namespace zuvex::render
