#pragma once
// The table drawing of a trace: implements the drawing calls of the replay steps on a 623 x 433
// QImage, copying tile pictures from the tile sheet. The program around it sets the tile sheet,
// the display options, the hide boxes and the label data, and shows image() (after each
// HaiDisp and Repaint the repaint hook is called, so a widget can update at once).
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
    // Called whenever the image should be shown at once (end of HaiDisp, Repaint).
    void setRepaintHook(std::function<void()> hook) { repaint_ = std::move(hook); }

    // Paints the rectangle (corners in any order) table green and leaves the normal state; the
    // program start paints (0,0)-(623,405) this way before any trace.
    void fillGreen(int x1, int y1, int x2, int y2);

    // replay::TableDrawing
    void attach(const replay::MoveList* moves, replay::ReplayState* state) override;
    void TakuDisp() override;
    void GenzaiDisp(int moveIndex) override;
    void GenzaiRevDisp(int moveIndex) override;
    void HaiDisp(int area, const std::string& text) override;
    void SuteHaiDisp(int seat, int count, int moveIndex, const std::string& token) override;
    void SuteHaiPon(int seat, int moveIndex) override;
    void SuteRev(int mode, int moveIndex) override;
    void DoraDisp(int count, const std::string& dora, const std::string& ura) override;
    void TokutenDisp(int mode) override;
    void FrameWin(const replay::Rect& r, bool red) override;
    void Repaint() override;
    std::array<bool, 4> hideBoxes() const override { return hide_; }
    void setHideBoxes(const std::array<bool, 4>& boxes) override { hide_ = boxes; }

    // DispFont on the table image with the current brush (solid: opaque cells).
    void DispFont(int escapement, int x, int y, std::string_view sjis);
    // Tsumogiri mark (X1,Y1)-(X2,Y2) when the option is on and line moveIndex is a "D" token.
    void Tumogiri(int x1, int y1, int x2, int y2, int moveIndex);

private:
    void drawHand(int area, const std::string& text);
    void drawMelds(int area, const std::string& text);
    void drawClaimMark(const replay::Rect& r);
    void drawMarker(int seat);
    void drawDoraRow(int x, std::string codes, int count);
    int seatCount() const;
    int seatDigit(int moveIndex) const;

    TableCanvas canvas_;
    TileSheet sheet_;
    render::DispFont font_;
    RenderOptions options_;
    LabelData labels_;
    std::array<bool, 4> hide_{};
    std::function<void()> repaint_;
    const replay::MoveList* moves_ = nullptr;
    replay::ReplayState* state_ = nullptr;
};

} // namespace zuvex::render
