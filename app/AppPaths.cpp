/*
 * Decides in the constructor which settings, paste, bitmap and sound files the program uses, by
 * looking at what exists on disk and whether the executable's folder accepts a new file. Bitmap
 * and sounds are sought beside the executable first and in the data folder second, wherever the
 * settings go. forThisProgram gathers the paths from Qt and the build and hands them to that
 * constructor.
 */
#include "app/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zuvex::app {

namespace {

// The executable's full path with its extension replaced (or added, on systems without one).
QString withExtension(const QFileInfo& exe, const QString& ext) {
    return exe.absoluteDir().filePath(exe.completeBaseName() + ext);
}

// True when a file can be created in dir: tried, not guessed from permission bits, so read-only
// mounts and access rules are seen too.
bool canCreateIn(const QString& dir) {
    // The process id in the name keeps two copies started together from removing each other's
    // probe.
    QFile probe(QDir(dir).filePath(
        QStringLiteral(".zuvex-write-test-%1").arg(QCoreApplication::applicationPid())));
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.close();
    probe.remove();
    return true;
}

} // namespace

AppPaths::AppPaths(const QString& exePath, const QString& configDir, const QString& dataDir,
                   qint64 processId) {
    const QFileInfo exe(exePath);
    const QString base = exe.completeBaseName();
    const QString besideIni = withExtension(exe, QStringLiteral(".ini"));

    QString home = exe.absolutePath();
    // An existing settings file settles the question before the write probe runs. With an empty
    // configDir, home stays the executable's folder even if the probe fails.
    if (!QFileInfo::exists(besideIni) && !canCreateIn(home) && !configDir.isEmpty()) {
        QDir().mkpath(configDir);
        home = configDir;
        usesConfigDir_ = true;
    }
    iniFile_ = QDir(home).filePath(base + QStringLiteral(".ini"));
    tempFile_ = QDir(home).filePath(QStringLiteral("%1.%2.tmp").arg(base).arg(processId));

    defaultBitmap_ = withExtension(exe, QStringLiteral(".bmp"));
    if (!QFileInfo::exists(defaultBitmap_) && !dataDir.isEmpty()) {
        const QString installed = QDir(dataDir).filePath(base + QStringLiteral(".bmp"));
        if (QFileInfo::exists(installed))
            defaultBitmap_ = installed;
    }

    // defaultCue uses the value of Cue as the index, so these names must stand in the order of its
    // enumerators.
    static const std::array<const char*, kCueCount> names = {"ron", "tsumo", "riichi",
                                                             "pon", "chi",   "kan"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const QString file = QStringLiteral("sounds/%1.wav").arg(QLatin1String(names[i]));
        for (const QString& folder : {exe.absolutePath(), dataDir}) {
            if (folder.isEmpty() || !QFileInfo::exists(QDir(folder).filePath(file)))
                continue;
            // The first folder that has the file wins; a cue found in neither keeps its empty
            // string.
            defaultCues_[i] = QDir(folder).filePath(file);
            break;
        }
    }
}

AppPaths AppPaths::forThisProgram() {
    const QString exe = QCoreApplication::applicationFilePath();
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
#ifdef ZUVEX_DATA_DIR_FROM_BIN
    const QString data = QDir(QFileInfo(exe).absolutePath())
                             .absoluteFilePath(QStringLiteral(ZUVEX_DATA_DIR_FROM_BIN));
#else
    const QString data;
#endif
    return AppPaths(exe, config, QDir::cleanPath(data), QCoreApplication::applicationPid());
}

} // namespace zuvex::app
