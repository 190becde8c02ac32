// The log written as it goes, straight onto the output: no document is built. RapidJSON's
// streaming writer keeps the structure (separators, keys, doubles); the arrays of numbers and
// the strings, nearly all of the text, are put in by hand after the separator it writes.
#include "export/TenhouLog.h"

#include <rapidjson/writer.h>

#include <charconv>
#include <string_view>

namespace zuvex::exporter {

namespace {

// The writer's output goes straight onto the caller's text: no buffer of its own to copy out.
class TextStream {
public:
    using Ch = char;
    explicit TextStream(std::string& out) : out_(out) {}
    void Put(char c) { out_.push_back(c); }
    void Flush() {}

private:
    std::string& out_;
};

using Writer = rapidjson::Writer<TextStream>;

// Text the writer does not make itself (numbers of an array, strings) goes onto out right after
// the writer has put the separator that comes before a value of type.
void startRaw(Writer& w, rapidjson::Type type) {
    w.RawValue("", 0, type);
}

void appendNumber(std::string& out, std::int64_t v) {
    // Tiles and most counts are below 100: no general conversion for them.
    if (v >= 0 && v < 10) {
        out += static_cast<char>('0' + v);
    } else if (v >= 10 && v < 100) {
        out += static_cast<char>('0' + v / 10);
        out += static_cast<char>('0' + v % 10);
    } else {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
        out.append(digits, end);
    }
}

// A JSON string as nlohmann-json's dump writes it (and RapidJSON, but for the hex digits of a
// control character: RapidJSON writes \u001F, nlohmann-json \u001f): '"', '\\' and the
// control characters escaped, every other byte as it is.
void appendString(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t plain = 0; // the start of the run of bytes written as they are
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto u = static_cast<unsigned char>(s[i]);
        if (u >= 0x20 && u != '"' && u != '\\')
            continue;
        out.append(s.data() + plain, i - plain);
        plain = i + 1;
        out += '\\';
        switch (u) {
        case '"':
        case '\\':
            out += static_cast<char>(u);
            break;
        case '\b':
            out += 'b';
            break;
        case '\f':
            out += 'f';
            break;
        case '\n':
            out += 'n';
            break;
        case '\r':
            out += 'r';
            break;
        case '\t':
            out += 't';
            break;
        default:
            out += "u00";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    out.append(s.data() + plain, s.size() - plain);
    out += '"';
}

void string(Writer& w, std::string& out, std::string_view s) {
    startRaw(w, rapidjson::kStringType);
    appendString(out, s);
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

// An array of numbers, written by hand: the writer's call per number costs more than the digits.
template <class Range> void numbers(Writer& w, std::string& out, const Range& values) {
    startRaw(w, rapidjson::kArrayType);
    out += '[';
    bool first = true;
    for (const auto v : values) {
        if (!first)
            out += ',';
        first = false;
        appendNumber(out, v);
    }
    out += ']';
}

void items(Writer& w, std::string& out, const std::vector<TenhouItem>& list) {
    startRaw(w, rapidjson::kArrayType);
    out += '[';
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i != 0)
            out += ',';
        if (list[i].text.empty())
            appendNumber(out, list[i].tile);
        else
            appendString(out, list[i].text);
    }
    out += ']';
}

void entry(Writer& w, std::string& out, const TenhouEntry& e) {
    w.StartArray();
    numbers(w, out, std::array<std::int64_t, 3>{e.kyoku, e.honba, e.sticks});
    numbers(w, out, e.scores);
    numbers(w, out, e.dora);
    numbers(w, out, e.ura);
    for (std::size_t s = 0; s < 4; ++s) {
        numbers(w, out, e.haipai[s]);
        items(w, out, e.takes[s]);
        items(w, out, e.discards[s]);
    }
    w.StartArray();
    string(w, out, e.won ? "和了" : "流局");
    numbers(w, out, e.changes);
    if (e.won) {
        w.StartArray();
        for (const int v : e.winInfo)
            w.Int(v);
        string(w, out, e.pointText);
        for (const auto& y : e.yaku)
            string(w, out, y);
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
    TextStream stream(out);
    Writer w(stream);
    const auto text = [&](const std::string& s) { string(w, out, s); };
    w.StartObject();
    key(w, "title");
    array(w, game.title, text);
    key(w, "name");
    array(w, game.names, text);
    if (game.dan) {
        key(w, "dan");
        array(w, *game.dan, text);
    }
    if (game.rate) {
        key(w, "rate");
        array(w, *game.rate, [&](double v) { w.Double(v); });
    }
    if (game.sx) {
        key(w, "sx");
        array(w, *game.sx, text);
    }
    key(w, "rule");
    w.StartObject();
    key(w, "disp");
    string(w, out, game.disp);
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
        entry(w, out, e);
    w.EndArray();
    w.EndObject();
}

} // namespace zuvex::exporter
