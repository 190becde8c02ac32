#pragma once
// The readers under test take a path, so each fuzz input is written to a file of this process
// first (in /dev/shm when there is one: no disk traffic per execution). Every process has its
// own folder, so parallel fuzzing jobs never read each other's inputs.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace zuvex::fuzz {

class InputFile {
public:
    // Writes bytes to this process's file named name (e.g. "input.txt") and returns its path.
    // Aborts when the file cannot be written: a fuzz run without its input is worthless.
    static std::filesystem::path write(std::string_view name, const std::uint8_t* data,
                                       std::size_t size);

    // This process's folder, created on first use and removed at exit.
    static const std::filesystem::path& folder();
};

} // namespace zuvex::fuzz
