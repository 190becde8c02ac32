// The log written with RapidJSON's streaming writer: no document is built.
#include "export/TenhouLog.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>

namespace zuvex::exporter {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void string(Writer& w, const std::string& s) {
    // RapidJSON writes a control character without a short escape as \u001F, nlohmann-json as
    // \u001f; the output stays the same as a document's. Such text is rare: escape it here.
    const bool plain = std::none_of(s.begin(), s.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 && u != '\b' && u != '\f' && u != '\n' && u != '\r' && u != '\t';
    });
    if (plain) {
        w.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
        return;
    }
    std::string raw = "\"";
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        static constexpr char kHex[] = "0123456789abcdef";
        switch (c) {
        case '"':
            raw += "\\\"";
            break;
        case '\\':
            raw += "\\\\";
            break;
        case '\b':
            raw += "\\b";
            break;
        case '\f':
            raw += "\\f";
            break;
        case '\n':
            raw += "\\n";
            break;
        case '\r':
            raw += "\\r";
            break;
        case '\t':
            raw += "\\t";
            break;
        default:
            if (u < 0x20) {
                raw += "\\u00";
                raw += kHex[u >> 4];
                raw += kHex[u & 15];
            } else {
                raw += c;
            }
        }
    }
    raw += '"';
    w.RawValue(raw.data(), raw.size(), rapidjson::kStringType);
}

void key(Writer& w, const char* k) {
    w.Key(k);
}

template <class T, std::size_t N, class Put>
void array(Writer& w, const std::array<T, N>& values, Put put) {
    w.StartArray();
    for (const auto& v : values)
        put(v);
    w.EndArray();
}

void tiles(Writer& w, const std::vector<int>& list) {
    w.StartArray();
    for (const int t : list)
        w.Int(t);
    w.EndArray();
}

void items(Writer& w, const std::vector<TenhouItem>& list) {
    w.StartArray();
    for (const auto& item : list) {
        if (item.text.empty())
            w.Int(item.tile);
        else
            string(w, item.text);
    }
    w.EndArray();
}

void entry(Writer& w, const TenhouEntry& e) {
    w.StartArray();
    w.StartArray();
    w.Int(e.kyoku);
    w.Int(e.honba);
    w.Int64(e.sticks);
    w.EndArray();
    array(w, e.scores, [&](std::int64_t v) { w.Int64(v); });
    tiles(w, e.dora);
    tiles(w, e.ura);
    for (std::size_t s = 0; s < 4; ++s) {
        tiles(w, e.haipai[s]);
        items(w, e.takes[s]);
        items(w, e.discards[s]);
    }
    w.StartArray();
    string(w, e.won ? "和了" : "流局");
    array(w, e.changes, [&](std::int64_t v) { w.Int64(v); });
    if (e.won) {
        w.StartArray();
        for (const int v : e.winInfo)
            w.Int(v);
        string(w, e.pointText);
        for (const auto& y : e.yaku)
            string(w, y);
        w.EndArray();
    }
    w.EndArray();
    w.EndArray();
}

} // namespace

std::string tenhouJson(const TenhouGame& game) {
    std::string text;
    appendTenhouJson(game, text);
    return text;
}

void appendTenhouJson(const TenhouGame& game, std::string& out) {
    // One buffer per thread, cleared but kept: a walk over every game of a file writes each
    // game's text without growing a new buffer from nothing.
    thread_local rapidjson::StringBuffer buffer;
    buffer.Clear();
    Writer w(buffer);
    w.StartObject();
    key(w, "title");
    array(w, game.title, [&](const std::string& s) { string(w, s); });
    key(w, "name");
    array(w, game.names, [&](const std::string& s) { string(w, s); });
    if (game.dan) {
        key(w, "dan");
        array(w, *game.dan, [&](const std::string& s) { string(w, s); });
    }
    if (game.rate) {
        key(w, "rate");
        array(w, *game.rate, [&](double v) { w.Double(v); });
    }
    if (game.sx) {
        key(w, "sx");
        array(w, *game.sx, [&](const std::string& s) { string(w, s); });
    }
    key(w, "rule");
    w.StartObject();
    key(w, "disp");
    string(w, game.disp);
    key(w, "aka");
    w.Int(game.aka);
    w.EndObject();
    if (game.sc) {
        key(w, "sc");
        array(w, *game.sc, [&](double v) { w.Double(v); });
    }
    key(w, "log");
    w.StartArray();
    for (const auto& e : game.log)
        entry(w, e);
    w.EndArray();
    w.EndObject();
    out.append(buffer.GetString(), buffer.GetSize());
}

} // namespace zuvex::exporter
