/*
 * Turns a scene's counts and texts into the band's draw items, and cuts the round text out of a
 * hand header. appendPanel drives the rest: it pushes the fill, then has lineText place the
 * strings that statusLine and seatResult compose. All text stays in Shift-JIS bytes, the form a
 * Text item carries.
 */
#include "table/ResultLayout.h"

#include "score/SjisText.h"

#include <cstdio>

namespace zuvex::table {

namespace {

constexpr std::string_view kDeposit = "\x8B\x9F\x91\xF5";  // 供託
constexpr std::string_view kWallLeft = "\x8E\x63\x82\xE8"; // 残り
constexpr int kMargin = 6;
// (623 - 12) / 2 = 305; the odd pixel stays unused at the right.
constexpr int kColumnW = (kTableW - 2 * kMargin) / 2;

std::string signedNumber(std::int64_t v) {
    char buf[24];
    // The plus flag signs zero too ("+0"); the longest 64-bit value takes 20 characters and the
    // terminator.
    std::snprintf(buf, sizeof buf, "%+lld", static_cast<long long>(v));
    return buf;
}

void lineText(DrawList& out, int line, int x, int w, std::string text) {
    if (text.empty())
        return;
    DrawItem t;
    t.kind = DrawKind::Text;
    t.style = TextStyle::Line;
    t.x = x;
    t.y = kPanelTop + kPanelPad + line * kPanelLine;
    t.w = w;
    t.h = kPanelLine;
    t.colour = kWhite;
    t.text = std::move(text);
    out.push_back(std::move(t));
}

} // namespace

std::string roundOf(const std::string& header) {
    std::size_t from = 0;
    while (from < header.size() && header[from] == ' ')
        ++from;
    // Walk whole characters, so that no second byte of a double-byte one is taken for "(".
    std::size_t at = from;
    while (at < header.size() && at - from <= 20) {
        const char c = header[at];
        // In "東1局 1本場(" the single blank at byte 5 is passed and the "(" at byte 11 ends the text.
        if (c == '(' || (c == ' ' && at + 1 < header.size() && header[at + 1] == ' '))
            return header.substr(from, at - from);
        at += score::isLeadByte(static_cast<unsigned char>(c)) ? 2 : 1;
    }
    return {};
}

std::string statusLine(const Scene& scene) {
    // One string grown in place: the line is made again for every picture.
    std::string line;
    line.reserve(scene.texts.round.size() + 32);
    line = scene.texts.round;
    if (!line.empty())
        line += "  ";
    line += kDeposit;
    line += ' ';
    line += std::to_string(scene.sticks);
    line += "  ";
    line += kWallLeft;
    line += ' ';
    line += std::to_string(scene.wallCount);
    return line;
}

std::string seatResult(const std::string& seat, std::int64_t gain, bool riichiStood) {
    std::string text = seat + " " + signedNumber(gain);
    // gain already contains the deposit, so 1000 is added back: -1000 shows as "-1000 (+0 供託
    // -1000)".
    if (riichiStood)
        text += " (" + signedNumber(gain + 1000) + " " + std::string(kDeposit) + " -1000)";
    return text;
}

void appendPanel(DrawList& out, const Scene& scene) {
    // The fill must come first, since items paint in order and it would cover the text.
    out.push_back(filledRect(0, kPanelTop, kTableW, kPanelH, kGreen));
    lineText(out, 0, kMargin, kTableW - 2 * kMargin, statusLine(scene));
    if (!scene.ended)
        return;
    lineText(out, 1, kMargin, kTableW - 2 * kMargin, scene.texts.resultLines[0]);
    int entry = 0;
    for (int seat = 1; seat <= scene.seats && seat <= 4; ++seat) {
        const auto s = static_cast<std::size_t>(seat);
        if (scene.texts.resultSeats[s].empty())
            continue;
        lineText(
            out, 2 + entry / 2, kMargin + (entry % 2) * kColumnW, kColumnW,
            seatResult(scene.texts.resultSeats[s], scene.texts.gains[s], scene.riichiStood[s]));
        ++entry;
    }
}

} // namespace zuvex::table
