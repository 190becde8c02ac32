// The log written as it goes: no document is built. RapidJSON's streaming writer keeps the
// structure (separators, keys, doubles); the arrays of numbers and the strings, nearly all of the
// text, are put into its buffer by hand after the separator it writes.
#include "export/TenhouLog.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <cstring>
#include <string_view>

namespace zuvex::exporter {

namespace {

using Buffer = rapidjson::StringBuffer;
using Writer = rapidjson::Writer<Buffer>;

// The room a number or a string of size bytes may take as JSON text.
constexpr std::size_t kNumberRoom = 20;
constexpr std::size_t stringRoom(std::size_t size) {
    return 2 + 6 * size;
}

// Writes v at p; returns the end of its digits.
char* putNumber(char* p, std::int64_t v) {
    // Tiles and most counts are below 100: no general conversion for them.
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324"
                                     "25262728293031323334353637383940414243444546474849"
                                     "50515253545556575859606162636465666768697071727374"
                                     "75767778798081828384858687888990919293949596979899";
    if (v >= 0 && v < 10) {
        *p = static_cast<char>('0' + v);
        return p + 1;
    }
    if (v >= 10 && v < 100) {
        std::memcpy(p, kPairs + 2 * v, 2);
        return p + 2;
    }
    return std::to_chars(p, p + kNumberRoom, v).ptr;
}

// Writes s at p as a JSON string as nlohmann-json's dump writes it (and RapidJSON, but for the
// hex digits of a control character: RapidJSON writes \u001F, nlohmann-json \u001f): '"', '\\'
// and the control characters escaped, every other byte as it is. Returns the end.
char* putString(char* p, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    *p++ = '"';
    std::size_t plain = 0; // the start of the run of bytes written as they are
    const auto copy = [&](std::size_t from, std::size_t to) {
        std::memcpy(p, s.data() + from, to - from);
        p += to - from;
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto u = static_cast<unsigned char>(s[i]);
        if (u >= 0x20 && u != '"' && u != '\\')
            continue;
        copy(plain, i);
        plain = i + 1;
        *p++ = '\\';
        switch (u) {
        case '"':
        case '\\':
            *p++ = static_cast<char>(u);
            break;
        case '\b':
            *p++ = 'b';
            break;
        case '\f':
            *p++ = 'f';
            break;
        case '\n':
            *p++ = 'n';
            break;
        case '\r':
            *p++ = 'r';
            break;
        case '\t':
            *p++ = 't';
            break;
        default:
            *p++ = 'u';
            *p++ = '0';
            *p++ = '0';
            *p++ = kHex[u >> 4];
            *p++ = kHex[u & 15];
        }
    }
    copy(plain, s.size());
    *p++ = '"';
    return p;
}

// Text the writer does not make itself, put into its buffer right after the separator it writes
// before a value of type: room for at most `most` bytes is taken at once (start()), and what the
// text did not use is given back (finish), so that each byte costs a store.
class RawText {
public:
    RawText(Writer& w, Buffer& buffer, rapidjson::Type type, std::size_t most)
        : buffer_(buffer), start_(room(w, buffer, type, most)), most_(most) {}
    RawText(const RawText&) = delete;
    RawText& operator=(const RawText&) = delete;

    char* start() const { return start_; }
    void finish(const char* end) { buffer_.Pop(most_ - static_cast<std::size_t>(end - start_)); }

private:
    static char* room(Writer& w, Buffer& buffer, rapidjson::Type type, std::size_t most) {
        w.RawValue("", 0, type); // the separator
        return buffer.Push(most);
    }

    Buffer& buffer_;
    char* start_;
    std::size_t most_;
};

void string(Writer& w, Buffer& b, std::string_view s) {
    RawText raw(w, b, rapidjson::kStringType, stringRoom(s.size()));
    raw.finish(putString(raw.start(), s));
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
template <class Range> void numbers(Writer& w, Buffer& b, const Range& values) {
    RawText raw(w, b, rapidjson::kArrayType, 2 + values.size() * (kNumberRoom + 1));
    char* p = raw.start();
    *p++ = '[';
    for (const auto v : values) {
        p = putNumber(p, v);
        *p++ = ',';
    }
    if (!values.empty())
        --p; // the comma after the last
    *p++ = ']';
    raw.finish(p);
}

void items(Writer& w, Buffer& b, const std::vector<TenhouItem>& list) {
    std::size_t most = 2;
    for (const auto& item : list)
        most += 1 + (item.text.empty() ? kNumberRoom : stringRoom(item.text.size()));
    RawText raw(w, b, rapidjson::kArrayType, most);
    char* p = raw.start();
    *p++ = '[';
    for (const auto& item : list) {
        p = item.text.empty() ? putNumber(p, item.tile) : putString(p, item.text);
        *p++ = ',';
    }
    if (!list.empty())
        --p;
    *p++ = ']';
    raw.finish(p);
}

void entry(Writer& w, Buffer& b, const TenhouEntry& e) {
    w.StartArray();
    numbers(w, b, std::array<std::int64_t, 3>{e.kyoku, e.honba, e.sticks});
    numbers(w, b, e.scores);
    numbers(w, b, e.dora);
    numbers(w, b, e.ura);
    for (std::size_t s = 0; s < 4; ++s) {
        numbers(w, b, e.haipai[s]);
        items(w, b, e.takes[s]);
        items(w, b, e.discards[s]);
    }
    w.StartArray();
    string(w, b, e.won ? "和了" : "流局");
    numbers(w, b, e.changes);
    if (e.won) {
        w.StartArray();
        for (const int v : e.winInfo)
            w.Int(v);
        string(w, b, e.pointText);
        for (const auto& y : e.yaku)
            string(w, b, y);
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
    thread_local Buffer buffer;
    buffer.Clear();
    Writer w(buffer);
    const auto text = [&](const std::string& s) { string(w, buffer, s); };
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
    string(w, buffer, game.disp);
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
        entry(w, buffer, e);
    w.EndArray();
    w.EndObject();
    out.append(buffer.GetString(), buffer.GetSize());
}

} // namespace zuvex::exporter
