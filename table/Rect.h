#pragma once
// A rectangle of table-image pixels: left and top included, right and bottom excluded.

namespace zuvex::table {

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace zuvex::table
