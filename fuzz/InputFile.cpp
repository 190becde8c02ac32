/*
 * Gives each fuzz input a real path, in a folder named after the process id. The first write()
 * creates the folder through folder(), later ones reuse it, and a static object deletes it at
 * exit. Writing the same name again replaces the earlier input.
 */
#include "InputFile.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace zuvex::fuzz {

namespace {

std::filesystem::path makeFolder() {
    std::error_code ec;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, ec))
        base = std::filesystem::temp_directory_path();
    std::filesystem::path dir = base / ("zuvex-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "fuzz: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        std::abort();
    }
    return dir;
}

struct Cleanup {
    ~Cleanup() {
        std::error_code ec;
        std::filesystem::remove_all(InputFile::folder(), ec);
    }
};

} // namespace

const std::filesystem::path& InputFile::folder() {
    static const std::filesystem::path dir = makeFolder();
    // Constructed after dir, so destroyed before it: the destructor calls folder() and still needs
    // the path alive.
    static Cleanup cleanup;
    return dir;
}

std::filesystem::path InputFile::write(std::string_view name, const std::uint8_t* data,
                                       std::size_t size) {
    std::filesystem::path path = folder() / std::string(name);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // An empty input skips fwrite, so data is not read and the file is left empty.
    bool ok = f != nullptr && (size == 0 || std::fwrite(data, 1, size, f) == size);
    // Buffered bytes may only reach the file here, so a failed close counts as a failed write.
    if (f != nullptr && std::fclose(f) != 0)
        ok = false;
    if (!ok) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
    return path;
}

} // namespace zuvex::fuzz
