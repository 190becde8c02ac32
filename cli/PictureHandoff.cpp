// zuvex-cli's side of the picture output: run zuvex-cli-png, which lies beside it.
#include "cli/PictureOutput.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace zuvex::cli {

namespace {

// The folder of the running program ("" when the system does not tell).
std::string programDir() {
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return {};
    const std::string self(path, static_cast<std::size_t>(n));
    const auto slash = self.rfind('/');
    return slash == std::string::npos ? std::string() : self.substr(0, slash);
}

} // namespace

std::optional<int> handOffPictureRun(const char* command, const Args& args) {
    const std::string program = programDir() + "/zuvex-cli-png";
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    argv.push_back(const_cast<char*>(command));
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::fflush(nullptr);
    ::execv(program.c_str(), argv.data());
    std::fprintf(stderr, "zuvex-cli: the picture output needs %s: %s\n", program.c_str(),
                 std::strerror(errno));
    return 1;
}

std::unique_ptr<TraceDrawing> pngDrawing(const std::string&, const std::optional<std::string>&,
                                         const TraceSetup&, CliOutput& out, int& status) {
    // Not reached: cmdTrace hands every picture run over first.
    out.error("no picture output in this program");
    status = 1;
    return nullptr;
}

int cmdGif(const Args& args) {
    return *handOffPictureRun("gif", args);
}

} // namespace zuvex::cli
