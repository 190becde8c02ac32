#pragma once
// The lines of text of the band below the table (the draw list's Line texts): the table font's
// face at 12 pixels without antialiasing, left aligned in a box and centred in its height, exactly
// as QPainter::drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text) draws them on the picture.
//
// Laying text out through QPainter costs far more than setting its pixels, and the band's lines
// come back: so the ink of a text drawn in its box is kept and set again. The status line differs
// from one step to the next only in its last number; a line that ends in a number after a blank is
// drawn as two kept pieces, the part up to the blank and the number after it, where the font lays
// out such a line as those two pieces side by side (every character from the face itself, and the
// part's width a whole number of pixels). What is kept is pixels of text, never anything of the
// game. Needs a QGuiApplication.
#include "render/TableCanvas.h"

#include <QFont>
#include <QImage>
#include <QRawFont>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zuvex::render {

class BandText {
public:
    // The face of family at 12 pixels, without antialiasing.
    explicit BandText(const QString& family);

    // Draws the Shift-JIS text in colour in box on canvas, inside the canvas's clip rectangle.
    void draw(TableCanvas& canvas, const QRect& box, QRgb colour, std::string_view sjis);
    // The part of box whose pixels differ between the text before and the text after drawn
    // there, when both are drawn as the same kept part and a number: the two numbers' pixels.
    // Empty when that is not so (the whole box may differ).
    QRect changedPart(const QRect& box, QRgb colour, std::string_view before,
                      std::string_view after);
    // The same through QPainter::drawText, with nothing kept: what draw must give.
    void drawDirect(TableCanvas& canvas, const QRect& box, QRgb colour,
                    std::string_view sjis) const;

    const QFont& font() const { return font_; }

private:
    // One row's run of ink pixels, [from, to).
    struct Span {
        int y, from, to;
    };
    struct Ink {
        std::vector<Span> spans;
        QRgb value = 0;      // what an ink pixel is set to
        QRect bounds;        // of the spans
        int boundsRight = 0; // the right edge of the text's layout (QPainter's bounding rect)
        double advance = 0;  // the text's width as the font lays it out (when asked for)
        bool exact = true;   // false: the text drew pixels that were not all ink or ground
        bool inFace = false; // every character from the face itself
    };
    struct Key {
        std::string text;
        int x, y, w, h;
        QRgb colour;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    // A line drawn as two kept pieces: the part up to the blank where it lies, and the number,
    // kept at the box's start, moved right by shift.
    struct Pieces {
        const Ink* head;
        const Ink* number;
        int shift;
    };
    std::optional<Pieces> pieces(std::string_view sjis, const QRect& box, QRgb colour);
    // The kept ink of the text in box (made now if not kept; its advance measured if asked).
    const Ink& ink(std::string_view sjis, const QRect& box, QRgb colour, bool advance);
    Ink render(const QString& text, const QRect& box, QRgb colour, bool advance);
    // Sets the ink's pixels, moved right by shift, inside the canvas's clip.
    void set(TableCanvas& canvas, const Ink& ink, int shift) const;
    // Whether every character of text comes from the face itself (no fallback face, whose
    // heights would move the line).
    bool allInFace(const QString& text) const;

    QFont font_;
    QRawFont face_;  // the face the font chose, without the faces that stand in for it
    QImage scratch_; // the picture's size: a text is laid out here where it lies on the picture
    std::vector<QRgb> groundRow_; // scratch: a row of the ground a text is laid out on
    std::unordered_map<Key, Ink, KeyHash> cache_;
    Key lookup_{}; // scratch: the key looked up, its text's storage kept
    // The pieces of the text changedPart was last given as the one after, in its box and colour
    // (nothing when it has none, or the store was emptied since).
    std::optional<Pieces> lastPieces_;
    std::string lastText_;
    QRect lastBox_;
    QRgb lastColour_ = 0;
};

} // namespace zuvex::render
