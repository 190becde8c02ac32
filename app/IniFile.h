#pragma once
// A Windows-style profile (ini) file held in memory as raw bytes. Section names, keys and values
// are byte strings (the settings file is Shift-JIS, its Options keys are Japanese), so nothing
// here converts text. Reads follow the profile rules: names compare without regard to ASCII case,
// an absent key gives the caller's default, integers are decimal or 0x hexadecimal and anything
// else reads as the default. Writes replace a key in place or append it to its section, and
// append a missing section at the end, so a file built by writes alone keeps the order of the
// writes.
#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace zuvex::app {

class IniFile {
public:
    IniFile() = default;

    // Parses profile text (CR LF or LF line ends). Lines that are neither "[section]" nor
    // "key=value" are ignored, as are keys before the first section.
    static IniFile parse(std::string_view bytes);

    // Reads the file at path. Returns false when it does not exist or cannot be read; the object
    // is then empty.
    bool load(const QString& path);

    // Writes the whole file at path through a temporary file that replaces the old one only once
    // it is complete, so a failed write never leaves a truncated file. On failure returns false
    // and sets error to a message that names the file.
    bool save(const QString& path, QString* error) const;

    // The file's text as written by save: every line ends with CR LF.
    std::string serialize() const;

    bool hasKey(std::string_view section, std::string_view key) const;
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view fallback) const;
    int readInteger(std::string_view section, std::string_view key, int fallback) const;
    // Booleans are integers; any non-zero value is true.
    bool readBool(std::string_view section, std::string_view key, bool fallback) const;

    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, int value);
    // Written as "1" or "0".
    void writeBool(std::string_view section, std::string_view key, bool value);

    // Section names in file order, and the keys of one section in file order.
    std::vector<std::string> sections() const;
    std::vector<std::string> keys(std::string_view section) const;

    // Profile integer text: optional blanks, an optional sign, then decimal digits or 0x and
    // hexadecimal digits, then optional blanks. Anything else, or a value outside the signed
    // 32-bit range, gives fallback.
    static int parseInteger(std::string_view text, int fallback);

private:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    const Section* findSection(std::string_view name) const;
    Section& sectionFor(std::string_view name);
    const Entry* findEntry(std::string_view section, std::string_view key) const;

    std::vector<Section> sections_;
};

} // namespace zuvex::app
