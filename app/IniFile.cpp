/*
 * Turns profile text into a list of sections with their entries and back, and answers reads and
 * writes from that list. parse fills it line by line, and lookups go through findSection and
 * findEntry, which compare with sameName, so parsing, reading and writing agree on when two names
 * are equal. The typed reads and writes are thin layers over the stored strings. Nothing reaches
 * the disk until save is called.
 */
#include "app/IniFile.h"

#include "score/OutputFile.h"
#include "score/SjisText.h"

#include <QFile>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace zuvex::app {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Returns a view into s, so the text behind s must outlive the result. Cutting single bytes cannot
// split a double-byte character, since a Shift-JIS trail byte is neither a blank nor a tab.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Profile names compare without regard to ASCII case; the bytes of a double-byte character are
// compared exactly (a trail byte may look like an ASCII letter).
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size();) {
        // In Shift-JIS "ア" is 83 41 and "ヂ" is 83 61. Folding case byte by byte would make them
        // equal, because 41 and 61 are "A" and "a", so pairs are compared whole.
        const std::size_t n = score::charLength(a, i);
        if (n == 2) {
            if (a.substr(i, 2) != b.substr(i, 2))
                return false;
        } else if (asciiLower(a[i]) != asciiLower(b[i])) {
            return false;
        }
        i += n;
    }
    return true;
}

// Serves decimal text as well: the caller rejects -1 and any digit not below its base.
int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = asciiLower(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

IniFile IniFile::parse(std::string_view bytes) {
    IniFile ini;
    Section* current = nullptr;
    while (!bytes.empty()) {
        // Without a final line feed nl is npos, and the rest of the text is taken as the last
        // line.
        const std::size_t nl = bytes.find('\n');
        std::string_view line = bytes.substr(0, nl);
        bytes = (nl == std::string_view::npos) ? std::string_view{} : bytes.substr(nl + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::string_view t = trimmed(line);
        if (t.empty() || t.front() == ';')
            continue;
        if (t.front() == '[') {
            const std::size_t close = t.find(']');
            if (close == std::string_view::npos)
                continue;
            // sectionFor may grow the vector and move its sections, but current is set anew from
            // each call and so stays valid. A section name that appears again continues the
            // earlier section.
            current = &ini.sectionFor(trimmed(t.substr(1, close - 1)));
            continue;
        }
        // The first "=" divides the line, so "a=b=c" has the value "b=c". A byte search is enough,
        // because "=" (3D) lies below the range of Shift-JIS trail bytes.
        const std::size_t eq = t.find('=');
        if (current == nullptr || eq == std::string_view::npos)
            continue;
        const std::string_view key = trimmed(t.substr(0, eq));
        const std::string_view value = trimmed(t.substr(eq + 1));
        // A repeated key keeps its first value, as the profile functions read the first match.
        auto& entries = current->entries;
        if (std::none_of(entries.begin(), entries.end(),
                         [&](const Entry& e) { return sameName(e.key, key); }))
            entries.push_back({std::string(key), std::string(value)});
    }
    return ini;
}

bool IniFile::load(const QString& path) {
    sections_.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = f.readAll();
    *this = parse(std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
    return true;
}

// Writes only what parse kept: comment lines, blank lines and ignored lines do not come back after
// a load and a save.
std::string IniFile::serialize() const {
    std::string out;
    for (const auto& s : sections_) {
        out += '[';
        out += s.name;
        out += "]\r\n";
        for (const auto& e : s.entries) {
            out += e.key;
            out += '=';
            out += e.value;
            out += "\r\n";
        }
    }
    return out;
}

bool IniFile::save(const QString& path, QString* error) const {
    std::string reason;
    if (score::OutputFile::replace(QFile::encodeName(path).toStdString(), serialize(), reason))
        return true;
    if (error != nullptr)
        *error = QStringLiteral("設定ファイル %1 に書き込めません: %2")
                     .arg(path, QString::fromLocal8Bit(reason));
    return false;
}

const IniFile::Section* IniFile::findSection(std::string_view name) const {
    for (const auto& s : sections_)
        if (sameName(s.name, name))
            return &s;
    return nullptr;
}

// The reference points into sections_ and holds only until another section is added.
IniFile::Section& IniFile::sectionFor(std::string_view name) {
    for (auto& s : sections_)
        if (sameName(s.name, name))
            return s;
    sections_.push_back({std::string(name), {}});
    return sections_.back();
}

const IniFile::Entry* IniFile::findEntry(std::string_view section, std::string_view key) const {
    const Section* s = findSection(section);
    if (s == nullptr)
        return nullptr;
    for (const auto& e : s->entries)
        if (sameName(e.key, key))
            return &e;
    return nullptr;
}

bool IniFile::hasKey(std::string_view section, std::string_view key) const {
    return findEntry(section, key) != nullptr;
}

// The fallback stands in for a missing key only; a key with an empty value gives the empty string.
std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    const Entry* e = findEntry(section, key);
    return std::string(e != nullptr ? std::string_view(e->value) : fallback);
}

int IniFile::parseInteger(std::string_view text, int fallback) {
    std::string_view t = trimmed(text);
    bool negative = false;
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    int base = 10;
    // Needs a character after the prefix. A bare "0x" stays decimal and fails at the "x", which
    // gives the fallback.
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        base = 16;
        t.remove_prefix(2);
    }
    if (t.empty())
        return fallback;
    std::int64_t value = 0;
    for (char c : t) {
        const int d = hexDigit(c);
        if (d < 0 || d >= base)
            return fallback;
        value = value * base + d;
        // Tested after each digit, so value is below 2^32 before the next multiplication and the
        // 64-bit arithmetic cannot overflow, however long the text is.
        if (value > std::int64_t{std::numeric_limits<std::uint32_t>::max()})
            return fallback;
    }
    if (base == 16 && !negative) {
        // Hexadecimal text is a 32-bit pattern: 0xFFFFFFFF is -1.
        return static_cast<int>(static_cast<std::uint32_t>(value));
    }
    if (negative)
        value = -value;
    // "-2147483648" just fits, while "2147483648" gives the fallback. Hexadecimal with a minus
    // sign also ends here: "-0x10" is -16.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return fallback;
    return static_cast<int>(value);
}

int IniFile::readInteger(std::string_view section, std::string_view key, int fallback) const {
    const Entry* e = findEntry(section, key);
    return e != nullptr ? parseInteger(e->value, fallback) : fallback;
}

// The default travels as 1 or 0, so text that is no integer, such as "true", gives the caller's
// default, while "2" reads as true.
bool IniFile::readBool(std::string_view section, std::string_view key, bool fallback) const {
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

// Creates the section when it is missing. An existing key keeps its spelling and its place; only
// the value changes. With repeated names impossible through parse and this method, the first match
// is the only one.
void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    Section& s = sectionFor(section);
    for (auto& e : s.entries) {
        if (sameName(e.key, key)) {
            e.value = std::string(value);
            return;
        }
    }
    s.entries.push_back({std::string(key), std::string(value)});
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int value) {
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

std::vector<std::string> IniFile::sections() const {
    std::vector<std::string> names;
    for (const auto& s : sections_)
        names.push_back(s.name);
    return names;
}

// An unknown section gives an empty list, the same as a section without keys.
std::vector<std::string> IniFile::keys(std::string_view section) const {
    std::vector<std::string> names;
    if (const Section* s = findSection(section))
        for (const auto& e : s->entries)
            names.push_back(e.key);
    return names;
}

} // namespace zuvex::app
