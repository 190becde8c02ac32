#include "render/NameLabel.h"

#include "codec/SjisCodec.h"
#include "replay/SeatRotation.h"
#include "score/SjisText.h"

#include <algorithm>
#include <cstdio>

namespace zuvex::render {

namespace {

std::string number(std::int64_t v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
    return buf;
}

} // namespace

std::optional<SeatEntry> seatEntry(const LabelData& data, int seat) {
    // A front index outside the player list counts as 0, as the move-list builder takes it.
    const int n = replay::playerCount(data.threePlayer);
    const int front = (data.front >= 0 && data.front < n) ? data.front : 0;
    const int b = replay::playerAtSeat(seat, front, data.threePlayer);
    const auto& record = data.handRecord;
    if (b < 1 || b > 4 || static_cast<std::size_t>(b + 1) >= record.size())
        return std::nullopt;
    const std::string& line = record[static_cast<std::size_t>(b + 1)];
    const std::size_t p = score::sjisPos(line, "[");
    if (p == 0)
        return std::nullopt;
    SeatEntry entry;
    entry.item = static_cast<std::size_t>(b - 1);
    entry.wind = score::copyBytes(line, p + 2, 2);
    const std::vector<std::int64_t>& points = data.PointTable[entry.item];
    auto pointAt = [&](int h) {
        return (h >= 0 && static_cast<std::size_t>(h) < points.size())
                   ? points[static_cast<std::size_t>(h)]
                   : std::int64_t{0};
    };
    // Where the program follows the hand, the points of the position shown; the change takes
    // them to the next hand's start either way.
    entry.before = data.pointsNow ? (*data.pointsNow)[entry.item] : pointAt(data.handIndex);
    entry.gain = pointAt(data.handIndex + 1) - entry.before;
    return entry;
}

std::string nameLabel(const LabelData& data, int seat, LabelKind kind) {
    const auto entry = seatEntry(data, seat);
    if (!entry)
        return {};
    const auto& [item, wind, before, gain] = *entry;
    // 20 bytes of the player row, cut on whole characters and padded back to 20 when cut; a
    // rating that would be cut is left out, so the name and its padding stay whole.
    const std::string_view row =
        item < data.players.size() ? std::string_view(data.players[item]) : std::string_view();
    const std::string_view bare =
        item < data.names.size() ? std::string_view(data.names[item]) : std::string_view();
    std::string_view shown = row;
    if (row.size() > 20 && !bare.empty() && row.starts_with(bare))
        shown = row.substr(0, std::max<std::size_t>(bare.size(), 14));
    std::string name(score::cutWhole(shown, 20));
    if (row.size() > 20)
        name.append(20 - name.size(), ' ');
    static const std::string space = codec::toSjis(QStringLiteral("　"));
    static const std::string ten = codec::toSjis(QStringLiteral("点"));

    // Every game shows its running scores, with or without a result section.
    std::string text = space + "[" + wind + "]" + name + " " + number(before) + ten;
    switch (kind) {
    case LabelKind::Start:
        break;
    case LabelKind::End:
        text += "[" + number(gain) + ten + "]";
        break;
    case LabelKind::EndUndone:
        // Blanks paint over the gain: ten bytes hold a five-digit loss with brackets, sign and 点.
        text += std::string(10, ' ');
        break;
    }
    return text;
}

} // namespace zuvex::render
