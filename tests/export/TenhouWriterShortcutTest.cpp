// The writer's shortcuts (numbers of a list put in with their comma, short call strings copied
// with them, whole doubles written as digits and ".0") at their edges, against nlohmann-json's
// text of the same values.
#include "TenhouDocument.h"
#include "export/TenhouLog.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>

namespace zuvex::exporter {
namespace {

using nlohmann::ordered_json;

// The "rate" array of a game whose players' ratings are values, as the writer writes it.
std::string writtenRate(const std::array<double, 4>& values) {
    TenhouGame g;
    g.rate = values;
    const std::string text = tenhouJson(g);
    const std::size_t at = text.find("\"rate\":") + 7;
    return text.substr(at, text.find(']', at) + 1 - at);
}

TEST(TenhouWriterShortcut, DoublesAtTheEdgesOfTheWholeNumbers) {
    const std::array<std::array<double, 4>, 5> cases = {{
        {0.0, -0.0, 1.0, -1.0},
        {25000.0, -31500.0, 2238.0, 0.5},
        {999999999999999.0, -999999999999999.0, 123456789012.0, -0.25},
        {1e-300, 12.5, 2104.25, -3.0},
        {0.75, -2.5, 1e14, -1e14},
    }};
    for (const auto& values : cases) {
        ordered_json expected = ordered_json::array();
        for (const double v : values)
            expected.push_back(v);
        EXPECT_EQ(writtenRate(values), expected.dump()) << expected.dump();
    }
}

TEST(TenhouWriterShortcut, ListItemsOfEveryWidth) {
    // Call strings up to the longest one copied with the numbers (12 characters) and past it,
    // numbers of one, two and more digits and negative ones, lists empty and of one item.
    const std::vector<std::vector<TenhouItem>> lists = {
        {},
        {{7, ""}},
        {{0, "c123456789ab"}},
        {{0, "c123456789abc"}, {11, ""}},
        {{9, ""}, {10, ""}, {99, ""}, {100, ""}, {-1, ""}, {0, ""}, {60, ""}},
        {{0, "p111213"}, {0, "r23"}, {53, ""}, {0, "m41414141"}, {0, "a15151515"}},
        {{0, "x\"y"}, {-2147483647 - 1, ""}},
    };
    TenhouGame g;
    TenhouEntry e;
    ordered_json expected = ordered_json::array();
    for (std::size_t i = 0; i < lists.size() && i < 4; ++i)
        e.takes[i] = lists[i];
    for (std::size_t i = 4; i < lists.size(); ++i)
        e.discards[i - 4] = lists[i];
    g.log = {e};
    const std::string text = tenhouJson(g);
    for (const auto& list : lists) {
        const ordered_json a = reference::items(list);
        EXPECT_NE(text.find(a.dump()), std::string::npos) << a.dump() << " in " << text;
    }
}

TEST(TenhouWriterShortcut, WholeEntriesOfPlainStringsAndWideNumbers) {
    // Entries written in one pass (no string needs an escape): numbers of every width and sign
    // wherever a number goes, lists empty and full, with and without a win, no yaku and many.
    TenhouEntry wide;
    wide.kyoku = -2147483647 - 1;
    wide.honba = 2147483647;
    wide.sticks = INT64_MIN;
    wide.scores = {INT64_MAX, -1, 0, 123456789012345};
    wide.dora = {-7, 0, 100, 60};
    wide.ura = {11};
    wide.haipai[2] = {11, 12, 53, 47, 1000};
    wide.takes[1] = {{60, ""}, {0, "c123456789ab"}, {-30, ""}};
    wide.discards[0] = {{0, "r17"}, {0, ""}, {0, "a15151515"}};
    wide.won = true;
    wide.changes = {INT64_MIN, INT64_MAX, -1000, 0};
    wide.winInfo = {-1, 2147483647, 0};
    wide.pointText = "満貫2000-4000点";
    wide.yaku = {"立直(1飜)", "", "門前清自摸和(1飜)"};
    TenhouEntry drawn;
    drawn.sticks = 3;
    drawn.changes = {1500, -1500, 1500, -1500};
    TenhouEntry wonBare = wide;
    wonBare.yaku.clear();
    wonBare.pointText.clear();
    for (const TenhouEntry& e : {wide, drawn, wonBare, TenhouEntry{}}) {
        TenhouGame g;
        g.log = {e, e};
        const std::string text = tenhouJson(g);
        const std::string entry = reference::entryDocument(e).dump();
        EXPECT_NE(text.find("\"log\":[" + entry + "," + entry + "]}"), std::string::npos)
            << entry << "\n"
            << text;
    }
}

} // namespace
} // namespace zuvex::exporter
