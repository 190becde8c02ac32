#include "table/TableInfo.h"

namespace zuvex::table {

namespace {

constexpr int kStickLong = 48;
constexpr int kStickThin = 5;
constexpr int kDot = 3;

// The dora boxes span x 220..382 and y 196..244. The front seat's first discard row starts at
// y 254, the far seat's ends above y 190, the left seat's ends left of x 201 and the right seat's
// starts at x 422.
constexpr std::array<int, 5> kStickX{0, 277, 400, 277, 208};
constexpr std::array<int, 5> kStickY{0, 247, 196, 190, 196};

void fill(DrawList& out, int x, int y, int w, int h, Colour colour) {
    out.push_back(filledRect(x, y, w, h, colour));
}

} // namespace

table::Rect riichiStick(int seat) {
    if (seat < 1 || seat > 4)
        return {};
    const auto s = static_cast<std::size_t>(seat);
    const bool across = seat % 2 == 1;
    const int w = across ? kStickLong : kStickThin;
    const int h = across ? kStickThin : kStickLong;
    return {kStickX[s], kStickY[s], kStickX[s] + w, kStickY[s] + h};
}

void appendRiichiSticks(DrawList& out, const Scene& scene) {
    for (int seat = 1; seat <= scene.seats && seat <= 4; ++seat) {
        if (!scene.riichiStood[static_cast<std::size_t>(seat)])
            continue;
        const table::Rect r = riichiStick(seat);
        const int w = r.right - r.left;
        const int h = r.bottom - r.top;
        fill(out, r.left, r.top, w, h, kWhite);
        fill(out, r.left + (w - kDot) / 2, r.top + (h - kDot) / 2, kDot, kDot, kRed);
    }
}

} // namespace zuvex::table
