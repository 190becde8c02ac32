#pragma once
// DispFont: white text with a rotated font, 15-pixel cells, one byte of Shift-JIS text per
// half-width column. The face is "ＭＳ ゴシック" when installed, else the fixed-pitch IPAGothic.
// Needs a QGuiApplication.
#include <QFont>
#include <QString>

#include <QImage>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zuvex::render {

class TableCanvas;

class DispFont {
public:
    // Picks the face once.
    DispFont();

    // Writes text (at most 255 bytes) with the top-left corner of the unrotated text at (x, y),
    // turned counter-clockwise by escapement tenths of a degree (0, 900, 1800, 2700; other values
    // take the nearest of these). With a solid canvas brush every character cell is first filled
    // with the brush colour; with any other brush style the text is drawn transparently.
    void draw(TableCanvas& canvas, int escapement, int x, int y, std::string_view sjis) const;

    QString family() const { return font_.family(); }

private:
    // The text unrotated, white ink on transparent cells; the same labels and captions come back
    // often, so the last few are kept.
    const QImage& rendered(std::string_view sjis) const;
    // One character (one or two bytes) at its columns, kGlyphPad pixels in from the left; made
    // once, as drawing a character costs far more than copying its picture.
    struct Glyph {
        QImage image;
        int inkFrom = 0, inkTo = 0; // the columns that hold ink (none when equal)
    };
    const Glyph& glyph(std::string_view ch) const;
    // An opaque text's picture turned by turn quarter turns about (x, y), white ink on back,
    // the size of its box; the last few are kept.
    const QImage& face(std::string_view sjis, int turn, int x, int y, QRgb back) const;

    QFont font_;
    int baseline_ = 12; // from the top of the cell
    // Looked up by the text's bytes without making a string of them.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    mutable std::unordered_map<std::string, QImage, TextHash, std::equal_to<>> cache_;
    mutable std::unordered_map<std::uint32_t, Glyph> glyphs_; // by the character's bytes
    // By the text's bytes, the turn and the ground (faceKey_: scratch for the key).
    mutable std::unordered_map<std::string, QImage, TextHash, std::equal_to<>> faces_;
    mutable std::string faceKey_;
};

} // namespace zuvex::render
