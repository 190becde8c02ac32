#pragma once
// A file written whole or not at all: the text goes to a temporary file beside the target, which
// is renamed over the target once everything is written and flushed to disk.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace zuvex::exporter {

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile(); // an unfinished file is removed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Starts the temporary file beside path. False, with error set, when it cannot be created.
    bool open(const std::filesystem::path& path, std::string& error);
    // Appends text; a failure is kept and reported by commit().
    void write(std::string_view text);
    // Flushes, closes and renames the file into place. False, with error set and no file left
    // behind, when anything failed.
    bool commit(std::string& error);

private:
    void abandon();

    std::FILE* file_ = nullptr;
    std::filesystem::path path_, temp_;
    int errno_ = 0;
};

} // namespace zuvex::exporter
