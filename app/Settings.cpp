/*
 * Maps the Settings fields to sections and keys of an IniFile, in both directions. read starts
 * from the given defaults and overrides them key by key, while write puts the keys out in a fixed
 * order. Both take their Japanese key names from one shared OptionKeys object, so the two
 * directions cannot drift apart in those names.
 */
#include "app/Settings.h"

#include "codec/SjisCodec.h"

#include <QString>

#include <algorithm>

namespace zuvex::app {

namespace {

constexpr const char* kWindow = "Window";
constexpr const char* kView = "View";
constexpr const char* kSystem = "System";
constexpr const char* kControl = "Control";
constexpr const char* kOptions = "Options";
constexpr const char* kRecent = "Recent";
constexpr std::size_t kRecentCount = 8;

// The Options keys in the file's encoding. They are written here in UTF-8 and converted once.
struct OptionKeys {
    std::string haiBmp = sjis("牌画像");
    std::string tsumoKiri = sjis("つも切り");
    std::string uraDora = sjis("裏ドラ");
    std::string kanDora = sjis("カンドラ");
    std::string sound = sjis("音の有無");
    // The index is the same as in Settings::waves, so the order here decides which file belongs to
    // which cue.
    std::array<std::string, kCueCount> waves = {sjis("ロン"), sjis("ツモ"), sjis("リーチ"),
                                                sjis("ポン"), sjis("チー"), sjis("カン")};
    std::string handAnalysis = sjis("手牌分析");

    static std::string sjis(const char* utf8) { return codec::toSjis(QString::fromUtf8(utf8)); }
};

// Built at the first call and kept, so the key names are converted once.
const OptionKeys& keys() {
    static const OptionKeys k;
    return k;
}

} // namespace

Settings Settings::read(const IniFile& ini, const Settings& defaults) {
    const OptionKeys& k = keys();
    Settings s = defaults;
    s.left = ini.readInteger(kWindow, "Left", defaults.left);
    s.top = ini.readInteger(kWindow, "Top", defaults.top);
    s.load = ini.readString(kSystem, "Load", defaults.load);
    s.save = ini.readString(kSystem, "Save", defaults.save);
    s.user = ini.readString(kSystem, "User", defaults.user);
    s.userCheck = ini.readBool(kSystem, "UserCheck", defaults.userCheck);
    // A stored 5000 becomes 3000 and a stored -5 becomes 0. The default passes through the same
    // limits.
    s.time = std::clamp(ini.readInteger(kControl, "Time", defaults.time), kTimeMin, kTimeMax);
    s.haiBmp = ini.readString(kOptions, k.haiBmp, defaults.haiBmp);
    s.tsumoKiri = ini.readBool(kOptions, k.tsumoKiri, defaults.tsumoKiri);
    s.uraDora = ini.readBool(kOptions, k.uraDora, defaults.uraDora);
    s.kanDora = ini.readBool(kOptions, k.kanDora, defaults.kanDora);
    s.sound = ini.readBool(kOptions, k.sound, defaults.sound);
    s.mode640 = ini.readBool(kOptions, "640x480", defaults.mode640);
    for (int i = 0; i < kCueCount; ++i)
        s.waves[i] = ini.readString(kOptions, k.waves[i], defaults.waves[i]);
    s.handAnalysis = ini.readBool(kOptions, k.handAnalysis, defaults.handAnalysis);
    // A negative size becomes 0, which stands for the designed size.
    s.width = std::max(ini.readInteger(kView, "Width", defaults.width), 0);
    s.height = std::max(ini.readInteger(kView, "Height", defaults.height), 0);
    s.maximized = ini.readBool(kView, "Maximized", defaults.maximized);
    s.zoom = ini.readInteger(kView, "Zoom", defaults.zoom);
    // The list comes from the file alone; recent files in defaults are not carried over.
    s.recent.clear();
    // Keys run from File1 to File8. Empty or absent ones are skipped, so File1 and File3 alone
    // give a list of two, still in order.
    for (std::size_t i = 1; i <= kRecentCount; ++i) {
        const std::string file = ini.readString(kRecent, "File" + std::to_string(i), "");
        if (!file.empty())
            s.recent.push_back(file);
    }
    return s;
}

void Settings::write(IniFile& ini) const {
    const OptionKeys& k = keys();
    ini.writeInteger(kWindow, "Left", left);
    ini.writeInteger(kWindow, "Top", top);
    ini.writeString(kSystem, "Load", load);
    ini.writeString(kSystem, "Save", save);
    ini.writeString(kSystem, "User", user);
    ini.writeBool(kSystem, "UserCheck", userCheck);
    ini.writeInteger(kControl, "Time", time);
    ini.writeString(kOptions, k.haiBmp, haiBmp);
    ini.writeBool(kOptions, k.tsumoKiri, tsumoKiri);
    ini.writeBool(kOptions, k.uraDora, uraDora);
    ini.writeBool(kOptions, k.kanDora, kanDora);
    ini.writeBool(kOptions, k.sound, sound);
    ini.writeBool(kOptions, "640x480", mode640);
    // Must use the same key and index pairs as read, or the cues would swap their files.
    for (int i = 0; i < kCueCount; ++i)
        ini.writeString(kOptions, k.waves[i], waves[i]);
    // After the keys of old settings files, so that they keep their order.
    ini.writeBool(kOptions, k.handAnalysis, handAnalysis);
    ini.writeInteger(kView, "Width", width);
    ini.writeInteger(kView, "Height", height);
    ini.writeBool(kView, "Maximized", maximized);
    ini.writeInteger(kView, "Zoom", zoom);
    // Only the files there are, so a settings file of before stays as it was; a key of a longer
    // list before is emptied.
    for (std::size_t i = 0; i < kRecentCount; ++i) {
        // With three recent files, File1 to File3 are written; an existing File5 is set to empty,
        // which read skips, and an absent File6 is not created. Entries past the eighth are not
        // written.
        const std::string key = "File" + std::to_string(i + 1);
        if (i < recent.size())
            ini.writeString(kRecent, key, recent[i]);
        else if (ini.hasKey(kRecent, key))
            ini.writeString(kRecent, key, "");
    }
}

} // namespace zuvex::app
