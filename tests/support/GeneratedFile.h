#pragma once
// Generated games in a file of the temporary folder, for tests that read score files: the file is
// removed when the object goes, also when an assertion leaves the test early.
#include "tools/gen/ScoreGenerator.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace zuvex::test {

// Options of games games from seed, threePlayerPercent of them three-player games.
inline gen::GeneratorOptions generatorOptions(int seed, int games, int threePlayerPercent) {
    gen::GeneratorOptions o;
    o.seed = static_cast<std::uint64_t>(seed);
    o.games = games;
    o.threePlayerPercent = threePlayerPercent;
    return o;
}

class GeneratedFile {
public:
    // tag names the file ("zuvex-<tag>-<pid>.txt"), so that suites running at once never share one.
    GeneratedFile(const gen::GeneratorOptions& options, const std::string& tag)
        : path_(std::filesystem::temp_directory_path() /
                ("zuvex-" + tag + "-" + std::to_string(::getpid()) + ".txt")) {
        std::ofstream(path_, std::ios::binary) << gen::generateScoreText(options);
    }
    ~GeneratedFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    GeneratedFile(const GeneratedFile&) = delete;
    GeneratedFile& operator=(const GeneratedFile&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace zuvex::test
