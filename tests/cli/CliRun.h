#pragma once
// Runs the built zuvex-cli with arguments and captures what it prints.
#include "support/TestPaths.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zuvex::test {

struct CliResult {
    int status = -1; // exit status, or -1 when the program did not exit normally
    std::string out;
    std::string err;

    // stdout split at "\n" (the last, empty piece after the final "\n" dropped).
    std::vector<std::string> lines() const {
        std::vector<std::string> v;
        std::size_t start = 0;
        while (start < out.size()) {
            const auto end = out.find('\n', start);
            if (end == std::string::npos) {
                v.push_back(out.substr(start));
                break;
            }
            v.push_back(out.substr(start, end - start));
            start = end + 1;
        }
        return v;
    }
};

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Runs zuvex-cli args, with stdout and stderr caught in files under work, and with the
// environment variables env ("NAME=VALUE") added. stdoutTo, when given, takes stdout instead
// (the result's out is then empty).
inline CliResult runCli(const std::vector<std::string>& args, const std::filesystem::path& work,
                        const std::vector<std::string>& env = {},
                        const std::filesystem::path& stdoutTo = {}) {
    const auto outPath = stdoutTo.empty() ? work / "cli.out" : stdoutTo;
    const auto errPath = work / "cli.err";
    const std::string exe = (binDir() / "zuvex-cli").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int o = stdoutTo.empty() ? ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)
                                       : ::open(outPath.c_str(), O_WRONLY);
        const int e = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(o, 1);
        ::dup2(e, 2);
        for (const auto& v : env)
            ::putenv(const_cast<char*>(v.c_str()));
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(exe.c_str()));
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(exe.c_str(), argv.data());
        ::_exit(127);
    }
    CliResult r;
    int st = 0;
    if (pid > 0 && ::waitpid(pid, &st, 0) == pid && WIFEXITED(st))
        r.status = WEXITSTATUS(st);
    if (stdoutTo.empty())
        r.out = slurp(outPath);
    r.err = slurp(errPath);
    return r;
}

} // namespace zuvex::test
