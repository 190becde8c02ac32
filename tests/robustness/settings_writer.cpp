// robust_settings_writer: writes the settings file as the program's close does (load, write
// every key over it, save through the temporary file).
//
//   robust_settings_writer once INI USER   one write with System/User = USER; exit 1 and the
//                                          message on stderr when the save fails
//   robust_settings_writer loop INI        writes two different large settings in turn until
//                                          killed; reports "begin N" before save N (from 0) and
//                                          "end N" once it is done, each line flushed at once
//   robust_settings_writer part OUT        starts writing OUT through score::OutputFile, writes
//                                          1 MB, reports "written" and waits for a signal
#include "app/IniFile.h"
#include "app/Settings.h"
#include "score/OutputFile.h"

#include <QString>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

using namespace zuvex::app;

namespace {

bool writeOnce(const QString& path, const std::string& user, QString* error) {
    IniFile ini;
    ini.load(path);
    Settings s = Settings::read(ini, Settings{});
    s.user = user;
    s.write(ini);
    return ini.save(path, error);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: robust_settings_writer once INI USER | loop INI\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[2]);
    QString error;
    if (std::strcmp(argv[1], "once") == 0 && argc == 4) {
        if (writeOnce(path, argv[3], &error))
            return 0;
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 1;
    }
    if (std::strcmp(argv[1], "part") == 0) {
        zuvex::score::OutputFile out;
        std::string reason;
        if (!out.open(argv[2], reason) || !out.write(std::string(1 << 20, 'p'))) {
            std::fprintf(stderr, "%s\n", reason.c_str());
            return 1;
        }
        std::printf("written\n");
        std::fflush(stdout);
        for (;;)
            ::pause(); // the test ends it: the write is cut here, and only here
    }
    if (std::strcmp(argv[1], "loop") == 0) {
        // Large values make each write take long enough to be cut in the middle.
        const std::string a(200000, 'a'), b(300000, 'b');
        for (unsigned long i = 0;; ++i) {
            std::printf("begin %lu\n", i);
            std::fflush(stdout);
            if (!writeOnce(path, i % 2 == 0 ? a : b, &error)) {
                std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
                return 1;
            }
            std::printf("end %lu\n", i);
            std::fflush(stdout);
        }
    }
    std::fprintf(stderr, "usage: robust_settings_writer once INI USER | loop INI\n");
    return 2;
}
