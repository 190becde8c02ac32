#pragma once
// Every value the settings file keeps, and how it is read from and written to the profile.
// Texts are Shift-JIS byte strings exactly as the file holds them; the window converts them
// where they are shown.
#include "app/IniFile.h"

#include <array>
#include <string>
#include <vector>

namespace zuvex::app {

// The wave files of the sound cues, in the order of the settings file and the options dialog.
enum class Cue { Ron, Tsumo, Riichi, Pon, Chi, Kan };
constexpr int kCueCount = 6;

struct Settings {
    static constexpr int kDesignedLeft = 255;
    static constexpr int kDesignedTop = 106;
    static constexpr int kTimeMin = 0;
    static constexpr int kTimeMax = 3000;
    static constexpr int kTimeDefault = 1000;

    // Window
    int left = kDesignedLeft;
    int top = kDesignedTop;
    // System
    std::string load; // folder of the last opened score file
    std::string save; // folder of the last written cut-out file
    std::string user; // player put at the front automatically
    bool userCheck = false;
    // Control
    int time = kTimeDefault; // ms between two trace steps, 0..3000
    // Options
    std::string haiBmp;                       // tile bitmap path
    bool tsumoKiri = true;                    // mark discards of the drawn tile
    bool uraDora = false;                     // ura-dora shown from the start
    bool kanDora = false;                     // kan-dora shown from the start
    bool sound = false;                       // sound cues on
    bool mode640 = false;                     // 640 x 480 layout
    std::array<std::string, kCueCount> waves; // ロン, ツモ, リーチ, ポン, チー, カン
    bool handAnalysis = false;                // shanten and waits beside the hands
    // View (after the keys above; a file without them opens the window as designed)
    int width = 0; // outer size of the normal layout; 0: as designed
    int height = 0;
    bool maximized = false; // the window was maximised
    int zoom = 0;           // table zoom: 0 fitted, 1..8 a whole factor
    // Recent (after View): the files opened last, newest first, at most 8
    std::vector<std::string> recent;

    // Reads every key; an absent key or a key that does not read as an integer keeps the value
    // it has in defaults. Time is clamped to 0..3000.
    static Settings read(const IniFile& ini, const Settings& defaults);

    // Writes all 24 keys and the recent files, sections and keys in the file's order.
    void write(IniFile& ini) const;

    friend bool operator==(const Settings&, const Settings&) = default;
};

} // namespace zuvex::app
