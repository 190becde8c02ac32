/*
 * Paints tile pictures with QPainter from plain shapes, font glyphs and tables of spots. The work
 * meets in cell(), which turns a grid position into a suit and a number, lays down the tile's body
 * and then adds the suit's drawing; uprightGrid() pastes the finished cells side by side. Circles
 * and bamboo share one scheme: a pattern function lists spots as fractions of the face, and a
 * drawing function turns them into pixels through at(). The helpers set the render hints and the
 * brush or pen they need themselves, since the painter keeps its state from one call to the next.
 */
#include "tools/tiles/TilePainter.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <vector>

namespace zuvex::tiles {

namespace {

const QColor kOutline(60, 60, 60);
const QColor kFace(252, 250, 238);
const QColor kBack(232, 128, 24);
const QColor kBackDark(190, 96, 10);
const QColor kBackLight(250, 178, 90);
const QColor kInk(24, 24, 24);
const QColor kRed(210, 20, 30);
const QColor kGreen(0, 128, 64);
const QColor kBlue(30, 60, 170);
// The same green as SheetLayout's fill; if they differed, the free cells of row 4 would stand out
// from the sheet's empty region.
const QColor kTable(0, 128, 0);

// The face: x 1..18, y 1..22 of the cell; below it the back shows as a 4-pixel strip.
constexpr QRectF kFaceRect(1, 1, 18, 22);

// Maps fractions of the face to cell pixels: (0.5, 0.5) gives (1 + 9, 1 + 11) = (10, 12), the
// centre of the face and not of the cell.
QPointF at(double fx, double fy) {
    return {kFaceRect.left() + kFaceRect.width() * fx, kFaceRect.top() + kFaceRect.height() * fy};
}

// A mark's centre as fractions of the face, for use with at(), and its colour.
struct Spot {
    double fx, fy;
    QColor colour;
};

// Fills the whole cell with the outline colour and then all but its outermost pixels with fill,
// which leaves a border one pixel wide.
void frame(QPainter& p, const QColor& fill) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(0, 0, TilePainter::kWidth, TilePainter::kHeight, kOutline);
    p.fillRect(1, 1, 18, 26, fill);
}

// The strip covers y 23..26, right below the face; its first row is darker to set off the edge.
void blankFace(QPainter& p) {
    frame(p, kFace);
    p.fillRect(1, 23, 18, 4, kBack);
    p.fillRect(1, 23, 18, 1, kBackDark);
}

void text(QPainter& p, const QString& family, const QRectF& box, const QString& s, int px,
          const QColor& colour, bool heavy) {
    QFont f(family);
    // A size in pixels, not points, keeps the glyphs fitting the cell whatever the screen
    // resolution.
    f.setPixelSize(px);
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    p.setFont(f);
    p.setPen(colour);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.drawText(box, Qt::AlignCenter, s);
    if (heavy) // a second pass one pixel over thickens thin strokes at this size
        p.drawText(box.translated(0.5, 0), Qt::AlignCenter, s);
}

// Draws each spot as a ring: a disc of radius r, then a face-coloured disc of 0.38 r over its
// middle.
void dots(QPainter& p, const std::vector<Spot>& spots, double r) {
    p.setRenderHint(QPainter::Antialiasing, true);
    for (const Spot& s : spots) {
        p.setPen(Qt::NoPen);
        p.setBrush(s.colour);
        p.drawEllipse(at(s.fx, s.fy), r, r);
        p.setBrush(kFace);
        p.drawEllipse(at(s.fx, s.fy), r * 0.38, r * 0.38);
    }
}

// Draws each spot as a w x h bar centred on it. Antialiasing is off so that these narrow bars keep
// hard edges.
void sticks(QPainter& p, const std::vector<Spot>& spots, double w, double h) {
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const Spot& s : spots) {
        const QPointF c = at(s.fx, s.fy);
        const QRectF r(c.x() - w / 2, c.y() - h / 2, w, h);
        p.fillRect(r, s.colour);
        // a node in the middle, as on a bamboo stick
        p.fillRect(QRectF(r.left(), c.y() - 0.5, w, 1), s.colour.lighter(160));
    }
}

// Spots for 2 to 9 circles; other numbers give an empty list, and cell() draws the one itself. The
// red flag recolours the finished list, so positions are the same as for the ordinary tile.
std::vector<Spot> circlePattern(int n, bool red) {
    const QColor b = kBlue, g = kGreen, r = kRed;
    std::vector<Spot> s;
    switch (n) {
    case 2:
        s = {{0.5, 0.26, g}, {0.5, 0.74, b}};
        break;
    case 3:
        s = {{0.2, 0.18, b}, {0.5, 0.5, r}, {0.8, 0.82, g}};
        break;
    case 4:
        s = {{0.27, 0.26, b}, {0.73, 0.26, g}, {0.27, 0.74, g}, {0.73, 0.74, b}};
        break;
    case 5:
        s = {{0.24, 0.2, b}, {0.76, 0.2, g}, {0.5, 0.5, r}, {0.24, 0.8, g}, {0.76, 0.8, b}};
        break;
    case 6:
        s = {{0.28, 0.17, g}, {0.72, 0.17, g}, {0.28, 0.5, r},
             {0.72, 0.5, r},  {0.28, 0.83, r}, {0.72, 0.83, r}};
        break;
    case 7:
        s = {{0.2, 0.12, g},  {0.5, 0.25, g},  {0.8, 0.38, g}, {0.28, 0.63, r},
             {0.72, 0.63, r}, {0.28, 0.88, r}, {0.72, 0.88, r}};
        break;
    case 8:
        // Four rows at 0.12, 0.373, 0.626 and 0.879 of the face height.
        for (int i = 0; i < 4; ++i) {
            s.push_back({0.28, 0.12 + 0.253 * i, b});
            s.push_back({0.72, 0.12 + 0.253 * i, b});
        }
        break;
    case 9:
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                s.push_back({0.2 + 0.3 * col, 0.17 + 0.33 * row, row == 0 ? b : row == 1 ? r : g});
        break;
    default:
        break;
    }
    if (red)
        for (Spot& x : s)
            x.colour = kRed;
    return s;
}

// The bamboo counterpart of circlePattern; here too the one is missing, because cell() calls
// bird() for it.
std::vector<Spot> bambooPattern(int n, bool red) {
    const QColor g = kGreen, r = kRed, b = kBlue;
    std::vector<Spot> s;
    switch (n) {
    case 2:
        s = {{0.5, 0.27, g}, {0.5, 0.73, g}};
        break;
    case 3:
        s = {{0.5, 0.27, g}, {0.28, 0.73, g}, {0.72, 0.73, g}};
        break;
    case 4:
        s = {{0.28, 0.27, g}, {0.72, 0.27, g}, {0.28, 0.73, b}, {0.72, 0.73, b}};
        break;
    case 5:
        s = {{0.2, 0.25, g}, {0.8, 0.25, g}, {0.5, 0.5, r}, {0.2, 0.75, g}, {0.8, 0.75, g}};
        break;
    case 6:
        for (int col = 0; col < 3; ++col) {
            s.push_back({0.2 + 0.3 * col, 0.27, g});
            s.push_back({0.2 + 0.3 * col, 0.73, b});
        }
        break;
    case 7:
        s.push_back({0.5, 0.15, r});
        for (int col = 0; col < 3; ++col) {
            s.push_back({0.2 + 0.3 * col, 0.5, g});
            s.push_back({0.2 + 0.3 * col, 0.84, g});
        }
        break;
    case 8:
        // Columns lie 0.24 x 18 = 4.32 pixels apart, which leaves a little over a pixel between
        // sticks 3 wide.
        for (int col = 0; col < 4; ++col) {
            s.push_back({0.14 + 0.24 * col, 0.27, g});
            s.push_back({0.14 + 0.24 * col, 0.73, b});
        }
        break;
    case 9:
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                s.push_back({0.2 + 0.3 * col, 0.17 + 0.33 * row, col == 1 ? r : g});
        break;
    default:
        break;
    }
    if (red)
        for (Spot& x : s)
            x.colour = kRed;
    return s;
}

// The one of bamboo: a small bird on a stalk.
void bird(QPainter& p) {
    // The parts overlap and later ones cover earlier ones, so the order matters: the body hides
    // the root of the tail, and the wing and the eye have to follow what they lie on.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    // tail feathers
    p.setBrush(kBlue);
    QPainterPath tail;
    tail.moveTo(at(0.45, 0.55));
    tail.lineTo(at(0.08, 0.95));
    tail.lineTo(at(0.42, 0.86));
    tail.closeSubpath();
    p.drawPath(tail);
    // body
    p.setBrush(kGreen);
    p.drawEllipse(QRectF(at(0.25, 0.32), at(0.8, 0.72)));
    // wing
    p.setBrush(QColor(0, 90, 40));
    p.drawEllipse(QRectF(at(0.38, 0.45), at(0.7, 0.62)));
    // head and beak
    p.setBrush(kRed);
    p.drawEllipse(at(0.7, 0.24), 3.0, 3.0);
    p.setBrush(QColor(230, 160, 0));
    QPainterPath beak;
    beak.moveTo(at(0.82, 0.2));
    beak.lineTo(at(0.98, 0.27));
    beak.lineTo(at(0.82, 0.3));
    beak.closeSubpath();
    p.drawPath(beak);
    p.setBrush(kInk);
    p.drawEllipse(at(0.72, 0.22), 0.8, 0.8);
    // legs
    p.setRenderHint(QPainter::Antialiasing, false);
    // The legs start at 0.72, the lower bound of the body's ellipse.
    p.fillRect(QRectF(at(0.48, 0.72), QSizeF(1, 3)), kInk);
    p.fillRect(QRectF(at(0.6, 0.72), QSizeF(1, 3)), kInk);
}

const std::array<const char*, 9> kNumerals{"一", "二", "三", "四", "五", "六", "七", "八", "九"};
// Indexed by the column of row 3, so the order has to match the grid's.
const std::array<const char*, 7> kHonours{"東", "南", "西", "北", "白", "発", "中"};

} // namespace

// The font is chosen once and used for every glyph, so all cells match; "Sans" leaves the choice
// to the system when IPAGothic is not installed.
TilePainter::TilePainter() {
    const QStringList families = QFontDatabase::families();
    family_ = families.contains(QStringLiteral("IPAGothic")) ? QStringLiteral("IPAGothic")
                                                             : QStringLiteral("Sans");
}

// Expects column 0..8 and row 0..4; neither is checked, and both lead to array indexes. The
// special pictures return early, and what is left gets a blank face first.
QImage TilePainter::cell(int column, int row) const {
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before anything is drawn.
    img.fill(kTable);
    QPainter p(&img);
    const bool red = row == 4;
    // In row 4 the column names the suit: column 1 gives suit 1 with n = 5, the red five of
    // circles. For row 3 suit has no meaning, and that row returns before the switch.
    const int suit = red ? column : row; // 0 characters, 1 circles, 2 bamboo
    const int n = red ? 5 : column + 1;
    // Comes before any drawing, so these cells stay plain table green.
    if (red && column > 2)
        return img;

    if (row == 3 && column == 7) { // 裏: the back of a tile lying face down
        frame(p, kBack);
        // The inner rectangle is one pixel smaller on each side, which leaves a thin dark line
        // around the back.
        p.fillRect(3, 3, 14, 22, kBackDark);
        p.fillRect(4, 4, 12, 20, kBack);
        p.fillRect(1, 1, 18, 1, kBackLight);
        return img;
    }
    if (row == 3 && column == 8) { // 立: a standing tile seen from behind, its top edge light
        frame(p, kBack);
        p.fillRect(1, 1, 18, 3, kBackLight);
        p.fillRect(1, 4, 18, 1, kBackDark);
        p.fillRect(1, 23, 18, 4, kBackDark);
        return img;
    }

    blankFace(p);
    if (row == 3) {
        // Columns 7 and 8 have returned above, so the index stays within the seven honours.
        const QString h = QString::fromUtf8(kHonours[static_cast<std::size_t>(column)]);
        if (column == 4) { // 白: an empty framed face
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(kBlue);
            p.setBrush(Qt::NoBrush);
            // With a pen, drawRect reaches one pixel beyond the given size: this outline covers x
            // 4..15 and y 4..19, and the next lies directly inside it, giving a frame two pixels
            // thick.
            p.drawRect(4, 4, 11, 15);
            p.drawRect(5, 5, 9, 13);
            return img;
        }
        const QColor c = column == 5 ? kGreen : column == 6 ? kRed : kInk;
        text(p, family_, kFaceRect.adjusted(-1, 0, 1, 0), h, 16, c, true);
        return img;
    }
    switch (suit) {
    case 0: {
        // n counts from 1, the array from 0. In a red five just the numeral changes colour, since
        // the character below it is red on every tile of the suit.
        const QString numeral = QString::fromUtf8(kNumerals[static_cast<std::size_t>(n - 1)]);
        text(p, family_, QRectF(0, 1.5, 20, 10), numeral, 10, red ? kRed : kInk, true);
        text(p, family_, QRectF(0, 11, 20, 12), QString::fromUtf8("萬"), 12, kRed, true);
        break;
    }
    case 1:
        if (n == 1) {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(Qt::NoPen);
            // One large ornament instead of a spot: discs painted from the largest to the
            // smallest, each leaving a ring of the one before. Another order would bury the
            // smaller ones.
            const QPointF c = at(0.5, 0.5);
            p.setBrush(kGreen);
            p.drawEllipse(c, 8.0, 8.0);
            p.setBrush(kFace);
            p.drawEllipse(c, 6.3, 6.3);
            p.setBrush(kRed);
            p.drawEllipse(c, 5.0, 5.0);
            p.setBrush(kFace);
            p.drawEllipse(c, 2.6, 2.6);
            p.setBrush(kBlue);
            p.drawEllipse(c, 1.4, 1.4);
        } else {
            // Crowded patterns need smaller rings. The rows of the eight are 0.253 x 22, about 5.6
            // pixels apart: radius 2.6 fits with 5.2 across, while 3.2 would overlap.
            const double r = n <= 2 ? 4.0 : n <= 6 ? 3.2 : 2.6;
            dots(p, circlePattern(n, red), r);
        }
        break;
    default:
        // Seven and nine have three rows about 7.3 to 7.5 pixels apart, so their sticks are 6
        // tall; at 8 they would run into each other.
        if (n == 1)
            bird(p);
        else
            sticks(p, bambooPattern(n, red), 3, n == 7 || n == 9 ? 6 : 8);
        break;
    }
    return img;
}

QImage TilePainter::uprightGrid() const {
    QImage grid(9 * kWidth, 5 * kHeight, QImage::Format_RGB32);
    grid.fill(kTable);
    QPainter p(&grid);
    // The column sets x and the row y: cell(2, 4), the red five of bamboo, goes to (40, 112).
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 9; ++c)
            p.drawImage(c * kWidth, r * kHeight, cell(c, r));
    return grid;
}

} // namespace zuvex::tiles
