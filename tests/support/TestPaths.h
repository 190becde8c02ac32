#pragma once
// Where tests find the real score files and the built programs.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace zuvex::test {

inline std::filesystem::path corpusDir() {
    return ZUVEX_CORPUS_DIR;
}
inline std::filesystem::path sourceDir() {
    return ZUVEX_SOURCE_DIR;
}
inline std::filesystem::path binDir() {
    return ZUVEX_BIN_DIR;
}

// The real score files (NN-*.txt), sorted by name. Empty when the folder is missing.
inline std::vector<std::filesystem::path> corpusFiles() {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(corpusDir(), ec)) {
        const auto name = e.path().filename().string();
        if (e.is_regular_file() && e.path().extension() == ".txt" && name.size() > 2 &&
            std::isdigit(static_cast<unsigned char>(name[0])))
            files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace zuvex::test
