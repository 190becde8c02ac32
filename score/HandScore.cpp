/*
 * Turns one hand record into each player's change of points and settles whether the declarers'
 * riichi payments still have to be taken off. HandScore::read gathers the figures from the header,
 * the outcome line and the moves; settleStyle then asks styleTold which kind they show and applies
 * it. gameHeaderStyle only counts votes over hands already read, so its answer takes effect on a
 * hand through applyStyle.
 */
#include "score/HandScore.h"

#include "score/RiichiMoves.h"
#include "score/ScoreLayout.h"
#include "score/SjisText.h"

namespace zuvex::score {

namespace {

constexpr std::int64_t kStick = 1000;

std::optional<HeaderStyle> styleOfFigures(const HandScore& h) {
    std::int64_t stood = 0;
    std::int64_t sum = 0;
    for (int n = 0; n < h.playerCount; ++n) {
        stood += h.riichiStood[static_cast<std::size_t>(n)] ? 1 : 0;
        sum += h.headerChange[static_cast<std::size_t>(n)];
    }
    return styleTold(sum, stood, h.sticksBefore, h.drawn);
}

} // namespace

std::optional<std::int64_t> headerChangeOf(std::string_view trimmedHeader,
                                           std::string_view storedName, std::string& text) {
    // The added blank lets the last number of the header end at a blank too. One buffer for every
    // call: the statistics read each player's change of every hand of a file.
    thread_local std::string withBlank;
    withBlank.assign(trimmedHeader);
    withBlank += ' ';
    std::size_t length = 0;
    const std::size_t q = layout::findStoredName(withBlank, storedName, &length);
    if (q == 0)
        return 0;
    // q counts from 1, so q - 1 + length is the index just past the name. In "A+1000 B-1000" with
    // the name A, from is 1 and blank is 6, which makes text "+1000".
    const std::size_t from = q - 1 + length;
    const std::size_t blank = withBlank.find(' ', from);
    text.assign(withBlank, from, blank - from);
    return layout::toInteger(text);
}

std::int64_t sticksOnTable(std::string_view header) {
    const std::size_t at = sjisPos(header, layout::kHonba);
    if (at == 0)
        return -1;
    std::int64_t value = -1;
    for (std::size_t i = at - 1 + layout::kHonba.size(); i < header.size();
         i += charLength(header, i)) {
        const char c = header[i];
        if (c == ')')
            break;
        if (c >= '0' && c <= '9') {
            // A value of -1 means no digit yet, so the first digit starts from 0: "12)" gives 1,
            // then 12. The bound below stops a long run of digits before it can overflow.
            value = (value < 0 ? 0 : value) * 10 + (c - '0');
            if (value > 1000000)
                return -1;
        } else if (value >= 0) {
            break;
        }
    }
    return value;
}

std::optional<HandScore> HandScore::read(const std::vector<std::string>& record,
                                         const std::array<std::string, 4>& storedNames,
                                         int playerCount, std::string& error) {
    HandScore h;
    h.playerCount = playerCount;
    const std::string_view header = record.empty() ? std::string_view{} : record[0];
    const std::string_view trimmed = trimLeadingBlanks(header);
    for (int n = 0; n < playerCount; ++n) {
        std::string text;
        const auto change = headerChangeOf(trimmed, storedNames[static_cast<std::size_t>(n)], text);
        // One unreadable change fails the whole hand; the scores already read for earlier players
        // are dropped with h.
        if (!change) {
            error = layout::notIntegerMessage(text);
            return std::nullopt;
        }
        h.headerChange[static_cast<std::size_t>(n)] = *change;
    }
    h.drawn = record.size() > 1 && sjisContains(record[1], layout::kRyukyoku);
    h.sticksBefore = sticksOnTable(trimmed);
    const auto stood = stoodRiichis(record, playerCount);
    for (int n = 0; n < playerCount; ++n)
        h.riichiStood[static_cast<std::size_t>(n)] = stood[static_cast<std::size_t>(n)];
    // Must come last, because it reads the changes, drawn, sticksBefore and riichiStood set above.
    h.settleStyle();
    return h;
}

void HandScore::settleStyle() {
    // ownStyle keeps nullopt when the figures tell nothing, so that gameHeaderStyle does not count
    // the hand as a vote for Net.
    ownStyle = styleOfFigures(*this);
    applyStyle(ownStyle.value_or(HeaderStyle::Net));
}

void HandScore::applyStyle(HeaderStyle s) {
    style = s;
    for (std::size_t n = 0; n < netChange.size(); ++n) {
        // Starts from headerChange each time, so calling this again with another style never takes
        // a stick off twice.
        netChange[n] = headerChange[n];
        if (s == HeaderStyle::RiichiLeftOut && riichiStood[n])
            netChange[n] -= kStick;
    }
}

HeaderStyle gameHeaderStyle(const std::vector<HandScore>& hands) {
    int net = 0;
    int leftOut = 0;
    for (const auto& h : hands) {
        if (h.ownStyle == HeaderStyle::Net)
            ++net;
        else if (h.ownStyle == HeaderStyle::RiichiLeftOut)
            ++leftOut;
    }
    return leftOut > net ? HeaderStyle::RiichiLeftOut : HeaderStyle::Net;
}

std::optional<HeaderStyle> styleTold(std::int64_t headerSum, std::int64_t stood,
                                     std::int64_t sticksBefore, bool drawn) {
    // Without a standing riichi both sums below are equal. A won hand also needs the sticks before
    // it, while a drawn one does not. With sticksBefore 1 and stood 2, a won hand sums to 1000
    // (net) or 3000 (left out), a drawn one to -2000 or 0.
    if (stood == 0 || (!drawn && sticksBefore < 0))
        return std::nullopt;
    const std::int64_t net = drawn ? -kStick * stood : kStick * sticksBefore;
    const std::int64_t leftOut = drawn ? 0 : kStick * (sticksBefore + stood);
    if (headerSum == net)
        return HeaderStyle::Net;
    if (headerSum == leftOut)
        return HeaderStyle::RiichiLeftOut;
    return std::nullopt;
}

} // namespace zuvex::score
