// The settings-file reader over arbitrary bytes: every value reads within its range, and what the
// program writes back at its close reads back as the same settings, with or without the unknown
// keys of the file it read.
#include "FuzzCheck.h"
#include "InputFile.h"

#include "app/IniFile.h"
#include "app/Settings.h"

#include <QString>

#include <string>

using namespace zuvex;

namespace {

app::Settings defaults() {
    app::Settings d;
    d.haiBmp = "/opt/zuvex/zuvex.bmp";
    return d;
}

app::Settings reread(const app::IniFile& ini) {
    return app::Settings::read(app::IniFile::parse(ini.serialize()), defaults());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    app::IniFile ini = app::IniFile::parse(bytes);
    const app::Settings s = app::Settings::read(ini, defaults());
    FUZZ_CHECK(s.time >= app::Settings::kTimeMin && s.time <= app::Settings::kTimeMax, "Time");

    // The file read from disk is the file parsed from its bytes.
    const auto path = fuzz::InputFile::write("zuvex.ini", data, size);
    app::IniFile loaded;
    FUZZ_CHECK(loaded.load(QString::fromStdString(path.string())), "load");
    FUZZ_CHECK(loaded.serialize() == ini.serialize(), "load and parse differ");

    // Written alone, and written over the file it came from (unknown keys kept).
    app::IniFile fresh;
    s.write(fresh);
    FUZZ_CHECK(reread(fresh) == s, "settings changed across a write and a read");
    s.write(ini);
    FUZZ_CHECK(reread(ini) == s, "settings changed when written over the old file");
    // Writing twice changes nothing more.
    const std::string once = ini.serialize();
    s.write(ini);
    FUZZ_CHECK(ini.serialize() == once, "a second write changed the file");

    // Saved through the temporary file and loaded again: the same bytes.
    const QString target =
        QString::fromStdString((fuzz::InputFile::folder() / "saved.ini").string());
    QString error;
    FUZZ_CHECK(ini.save(target, &error), "save into a writable folder");
    app::IniFile again;
    FUZZ_CHECK(again.load(target) && again.serialize() == once,
               "saved file reads back differently");
    return 0;
}
