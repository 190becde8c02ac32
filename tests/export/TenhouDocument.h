/*
 * Builds the expected JSON tree top down: gameDocument sets the keys and appends one entryDocument
 * per log entry, which leans on items and arrayOf for its lists. Since ordered_json keeps
 * insertion order, reordering the key assignments changes the dumped text.
 */
#pragma once
// A game or a log entry as a document built value by value with nlohmann-json: what the
// streaming writer's text must equal, byte for byte.
#include "export/TenhouGame.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <vector>

namespace zuvex::exporter::reference {

using nlohmann::ordered_json;

inline ordered_json items(const std::vector<TenhouItem>& list) {
    ordered_json a = ordered_json::array();
    // A non-empty text wins and becomes a string; otherwise the tile goes in as a number.
    for (const auto& i : list)
        a.push_back(i.text.empty() ? ordered_json(i.tile) : ordered_json(i.text));
    return a;
}

template <class T, std::size_t N> ordered_json arrayOf(const std::array<T, N>& values) {
    ordered_json a = ordered_json::array();
    for (const auto& v : values)
        a.push_back(v);
    return a;
}

inline ordered_json entryDocument(const TenhouEntry& e) {
    ordered_json entry = ordered_json::array();
    // The three braced numbers become one nested array, not three elements.
    entry.push_back({e.kyoku, e.honba, e.sticks});
    entry.push_back(arrayOf(e.scores));
    entry.push_back(e.dora);
    entry.push_back(e.ura);
    // Seat s fills indices 4+3s to 6+3s, so seat 2's takes sit at 11 and the result lands at 16.
    for (std::size_t s = 0; s < 4; ++s) {
        entry.push_back(e.haipai[s]);
        entry.push_back(items(e.takes[s]));
        entry.push_back(items(e.discards[s]));
    }
    ordered_json result = ordered_json::array();
    result.push_back(e.won ? "和了" : "流局");
    result.push_back(arrayOf(e.changes));
    // A draw's result stops at two elements.
    if (e.won) {
        ordered_json info = arrayOf(e.winInfo);
        info.push_back(e.pointText);
        for (const auto& y : e.yaku)
            info.push_back(y);
        result.push_back(std::move(info));
    }
    entry.push_back(std::move(result));
    return entry;
}

inline ordered_json gameDocument(const TenhouGame& g) {
    ordered_json d;
    d["title"] = arrayOf(g.title);
    d["name"] = arrayOf(g.names);
    // An unset optional leaves its key out instead of writing null.
    if (g.dan)
        d["dan"] = arrayOf(*g.dan);
    if (g.rate)
        d["rate"] = arrayOf(*g.rate);
    if (g.sx)
        d["sx"] = arrayOf(*g.sx);
    d["rule"] = {{"disp", g.disp}, {"aka", g.aka}};
    if (g.sc)
        d["sc"] = arrayOf(*g.sc);
    d["log"] = ordered_json::array();
    for (const auto& e : g.log)
        d["log"].push_back(entryDocument(e));
    return d;
}

} // namespace zuvex::exporter::reference
