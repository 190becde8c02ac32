// The log written with RapidJSON's streaming writer: no document is built.
#include "export/TenhouLog.h"

#include <rapidjson/writer.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace zuvex::exporter {

namespace {

// RapidJSON's output stream: a buffer the thread keeps from game to game (grown, never shrunk or
// cleared), into which the writer puts each character unchecked once it has reserved the room.
class JsonText {
public:
    using Ch = char;

    // Starts a new text, keeping the buffer.
    void start() {
        next_ = buffer_.data();
        end_ = next_ + buffer_.size();
    }
    std::string_view text() const {
        return {buffer_.data(), static_cast<std::size_t>(next_ - buffer_.data())};
    }

    void Put(char c) {
        if (next_ == end_)
            grow(1);
        *next_++ = c;
    }
    // Room for count more characters, for the writer's unchecked puts.
    void reserve(std::size_t count) {
        if (static_cast<std::size_t>(end_ - next_) < count)
            grow(count);
    }
    void putUnchecked(char c) { *next_++ = c; }
    void Flush() {}

    // Where the next character goes, after a reserve; written up to `to`, the text ends there.
    char* next() { return next_; }
    void wroteUpTo(char* to) { next_ = to; }

private:
    void grow(std::size_t count) {
        const auto used = static_cast<std::size_t>(next_ - buffer_.data());
        buffer_.resize(std::max(2 * buffer_.size(), used + count + 4096));
        next_ = buffer_.data() + used;
        end_ = buffer_.data() + buffer_.size();
    }

    std::string buffer_;
    char* next_ = nullptr;
    char* end_ = nullptr;
};

// The writer's reserve-then-put calls, found by argument lookup, go straight to the buffer.
void PutReserve(JsonText& out, std::size_t count) {
    out.reserve(count);
}
void PutUnsafe(JsonText& out, char c) {
    out.putUnchecked(c);
}

// RapidJSON's writer with one more kind of value: an array whose text is put straight into the
// output by the caller, after the writer's own separator, as RapidJSON's PrettyWriter extends it
// through the same protected members. The tile lists are most of a log and their values are one
// or two digits, where the writer's work per value (its checks, its conversion, its copy of each
// character in a loop) would be most of the cost.
class Writer : public rapidjson::Writer<JsonText> {
public:
    // fill(to) writes the value's text, at most most characters, from to on and returns its end.
    template <class Fill> void rawValue(rapidjson::Type type, std::size_t most, Fill fill) {
        Prefix(type);
        os_->reserve(most);
        os_->wroteUpTo(fill(os_->next()));
        EndValue(true);
    }
    template <class Fill> void rawArray(std::size_t most, Fill fill) {
        rawValue(rapidjson::kArrayType, most, fill);
    }
    // A string holding no character the writer escapes, copied whole between its quotes: what
    // String writes for it, without a look at each character.
    void plainString(std::string_view text) {
        Prefix(rapidjson::kStringType);
        os_->reserve(text.size() + 2);
        char* to = os_->next();
        *to++ = '"';
        to = std::copy(text.begin(), text.end(), to);
        *to++ = '"';
        os_->wroteUpTo(to);
        EndValue(true);
    }
};

// The text of the numbers 0 to 99 (every tile number, 11 to 53, 60 and 0) after a comma, made
// once.
struct SmallNumber {
    std::array<char, 4> text{};
    std::size_t size = 0;
};
constexpr int kSmallNumbers = 100;
constexpr std::array<SmallNumber, kSmallNumbers> kSmallText = [] {
    std::array<SmallNumber, kSmallNumbers> table{};
    for (int n = 0; n < kSmallNumbers; ++n) {
        auto& t = table[static_cast<std::size_t>(n)];
        t.text[t.size++] = ',';
        if (n >= 10)
            t.text[t.size++] = static_cast<char>('0' + n / 10);
        t.text[t.size++] = static_cast<char>('0' + n % 10);
    }
    return table;
}();

// A comma and n as the writer writes an int, at to (which has room for four characters more
// than that text); returns the end of its text. A small number goes in with one four-byte copy.
char* putCommaNumber(char* to, int n) {
    if (n >= 0 && n < kSmallNumbers) {
        const auto& t = kSmallText[static_cast<std::size_t>(n)];
        std::memcpy(to, t.text.data(), t.text.size());
        return to + t.size;
    }
    *to++ = ',';
    return std::to_chars(to, to + 11, n).ptr;
}
constexpr std::size_t kMostNumberChars = 11; // "-2147483648"
constexpr std::size_t kMostWideChars = 20;   // "-9223372036854775808"
// The room of one list item: a number or a short call string, its comma, and the slack of the
// four-byte copy.
constexpr std::size_t kItemRoom = kMostNumberChars + 4;

char* putPlainString(char* to, std::string_view text) {
    *to++ = '"';
    to = std::copy(text.begin(), text.end(), to);
    *to++ = '"';
    return to;
}

// Ends a list whose items were put from open on, each after a comma: the first comma becomes
// the opening bracket. Returns the end of the list's text.
char* closeList(char* open, char* to) {
    if (to == open)
        *to++ = '[';
    else
        *open = '[';
    *to++ = ']';
    return to;
}

// Whether the writer puts text between its quotes as it is: no character it escapes.
bool unescaped(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\';
    });
}

void string(Writer& w, std::string_view s) {
    if (unescaped(s)) {
        w.plainString(s);
        return;
    }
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

// A list's text is written exactly as the writer writes its values: numbers as ints, call
// strings (letters and digits) between quotes.
char* putTiles(char* to, const std::vector<int>& list) {
    // A range loop reads the list's bounds once: the characters written could alias them.
    char* const open = to;
    for (const int t : list)
        to = putCommaNumber(to, t);
    return closeList(open, to);
}

void tiles(Writer& w, const std::vector<int>& list) {
    w.rawArray(2 + list.size() * kItemRoom, [&](char* to) { return putTiles(to, list); });
}

// Every call string the export makes is short and plain: it goes in with the numbers.
bool plainItems(const std::vector<TenhouItem>& list) {
    return std::all_of(list.begin(), list.end(), [](const TenhouItem& item) {
        return item.text.empty() || (item.text.size() + 3 <= kItemRoom && unescaped(item.text));
    });
}

char* putItems(char* to, const std::vector<TenhouItem>& list) {
    char* const open = to;
    for (const auto& item : list) {
        if (item.text.empty()) {
            to = putCommaNumber(to, item.tile);
        } else {
            *to++ = ',';
            to = putPlainString(to, item.text);
        }
    }
    return closeList(open, to);
}

void items(Writer& w, const std::vector<TenhouItem>& list) {
    if (!plainItems(list)) {
        // A longer string, or one that needs an escape, goes through the writer.
        w.StartArray();
        for (const auto& item : list) {
            if (item.text.empty())
                w.Int(item.tile);
            else
                string(w, item.text);
        }
        w.EndArray();
        return;
    }
    w.rawArray(2 + list.size() * kItemRoom, [&](char* to) { return putItems(to, list); });
}

// A double as the writer writes it. A whole number below 1e15 (every rating and score) is its
// digits and ".0", as RapidJSON's dtoa writes it, put straight; any other through the writer.
void number(Writer& w, double d) {
    if (d == std::trunc(d) && std::fabs(d) < 1e15 && !(d == 0 && std::signbit(d))) {
        w.rawValue(rapidjson::kNumberType, 20, [&](char* to) {
            to = std::to_chars(to, to + 17, static_cast<std::int64_t>(d)).ptr;
            *to++ = '.';
            *to++ = '0';
            return to;
        });
        return;
    }
    w.Double(d);
}

// The parts of an entry put straight into the output, each returning the end of its text.
char* putWide(char* to, std::int64_t n) {
    return std::to_chars(to, to + kMostWideChars, n).ptr;
}

template <std::size_t N> char* putWideList(char* to, const std::array<std::int64_t, N>& values) {
    *to++ = '[';
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0)
            *to++ = ',';
        to = putWide(to, values[i]);
    }
    *to++ = ']';
    return to;
}

// The whole entry as the writer writes it, put straight into the output in one pass where every
// string in it is plain and every call string short (the export's entries); false, with nothing
// written, where one is not.
bool plainEntry(Writer& w, const TenhouEntry& e) {
    std::size_t listed = e.dora.size() + e.ura.size();
    std::size_t texts = 0;
    for (std::size_t s = 0; s < 4; ++s) {
        listed += e.haipai[s].size() + e.takes[s].size() + e.discards[s].size();
        if (!plainItems(e.takes[s]) || !plainItems(e.discards[s]))
            return false;
    }
    if (e.won) {
        for (const std::string& text : e.yaku) {
            if (!unescaped(text))
                return false;
            texts += text.size() + 3;
        }
        if (!unescaped(e.pointText))
            return false;
        texts += e.pointText.size() + 3;
    }
    // Brackets and commas (two and one for each list), the outcome word, the 14 wide numbers with
    // their commas, the lists' items and the texts.
    const std::size_t most = 128 + 14 * (kMostWideChars + 1) + listed * kItemRoom + texts;
    w.rawValue(rapidjson::kArrayType, most, [&](char* to) {
        *to++ = '[';
        *to++ = '[';
        to = putWide(to, e.kyoku);
        *to++ = ',';
        to = putWide(to, e.honba);
        *to++ = ',';
        to = putWide(to, e.sticks);
        *to++ = ']';
        *to++ = ',';
        to = putWideList(to, e.scores);
        *to++ = ',';
        to = putTiles(to, e.dora);
        *to++ = ',';
        to = putTiles(to, e.ura);
        for (std::size_t s = 0; s < 4; ++s) {
            *to++ = ',';
            to = putTiles(to, e.haipai[s]);
            *to++ = ',';
            to = putItems(to, e.takes[s]);
            *to++ = ',';
            to = putItems(to, e.discards[s]);
        }
        *to++ = ',';
        *to++ = '[';
        to = putPlainString(to, e.won ? "和了" : "流局");
        *to++ = ',';
        to = putWideList(to, e.changes);
        if (e.won) {
            *to++ = ',';
            *to++ = '[';
            for (const int v : e.winInfo) {
                to = putWide(to, v);
                *to++ = ',';
            }
            to = putPlainString(to, e.pointText);
            for (const std::string& text : e.yaku) {
                *to++ = ',';
                to = putPlainString(to, text);
            }
            *to++ = ']';
        }
        *to++ = ']';
        *to++ = ']';
        return to;
    });
    return true;
}

void entry(Writer& w, const TenhouEntry& e) {
    if (plainEntry(w, e))
        return;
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
    // One writer and one buffer per thread, started again for each game: a walk over every game
    // of a file grows neither from nothing each time.
    thread_local JsonText text;
    thread_local Writer w;
    text.start();
    w.Reset(text);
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
        array(w, *game.rate, [&](double v) { number(w, v); });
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
        array(w, *game.sc, [&](double v) { number(w, v); });
    }
    key(w, "log");
    w.StartArray();
    for (const auto& e : game.log)
        entry(w, e);
    w.EndArray();
    w.EndObject();
    out += text.text();
}

} // namespace zuvex::exporter
