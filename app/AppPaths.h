#pragma once
// Where the program keeps its files: the settings file, the temporary paste file and the
// default tile bitmap. A portable copy keeps them beside the executable; an installed one, whose
// folder cannot be written, keeps the settings and the paste file in the user's configuration
// folder. A settings file beside the executable wins whenever it exists.
#include "app/Settings.h"

#include <QString>

#include <array>

namespace zuvex::app {

class AppPaths {
public:
    // exePath: the executable's full path. configDir: the user's configuration folder for this
    // program (used only when the executable's folder cannot be written). dataDir: where an
    // installed tile set lies (may be empty). processId makes the paste file's name unique per
    // running copy.
    AppPaths(const QString& exePath, const QString& configDir, const QString& dataDir,
             qint64 processId);

    // The paths of the running program (QCoreApplication must exist).
    static AppPaths forThisProgram();

    // The settings file (".ini").
    const QString& iniFile() const { return iniFile_; }
    // The temporary file that holds pasted score text; unique to this process.
    const QString& tempFile() const { return tempFile_; }
    // The tile bitmap used when the settings name none: the ".bmp" beside the executable, or
    // the installed tile set when there is none beside it.
    const QString& defaultBitmap() const { return defaultBitmap_; }
    // The program's own wave file of a cue, played when the options name none: sounds/NAME.wav
    // beside the executable, or in the installed data folder; empty when neither exists.
    QString defaultCue(Cue cue) const { return defaultCues_[static_cast<std::size_t>(cue)]; }
    // Every cue's own wave file, in the order of Cue.
    const std::array<QString, kCueCount>& defaultCues() const { return defaultCues_; }
    // True when the settings live in the user's configuration folder.
    bool usesConfigDir() const { return usesConfigDir_; }

private:
    QString iniFile_;
    QString tempFile_;
    QString defaultBitmap_;
    std::array<QString, kCueCount> defaultCues_;
    bool usesConfigDir_ = false;
};

} // namespace zuvex::app
