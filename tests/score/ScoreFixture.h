#pragma once
// Fixtures for the score tests: CP932 text from readable UTF-8, temporary files, small games.
#include "support/Cp932.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace zuvex::test {

// A folder of its own for one test, removed with everything in it at the end.
class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zuvex-score-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes bytes to name inside the folder and returns its path.
    std::filesystem::path write(const std::string& name, std::string_view bytes) const {
        const auto p = path_ / name;
        std::ofstream f(p, std::ios::binary);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return p;
    }

private:
    std::filesystem::path path_;
};

inline std::string readBytes(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Lines joined with eol after each (after all but the last when lastEol is false).
inline std::string joinLines(const std::vector<std::string>& lines, std::string_view eol = "\r\n",
                             bool lastEol = true) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += lines[i];
        if (lastEol || i + 1 < lines.size())
            out += eol;
    }
    return out;
}

// Lines (UTF-8) of a hand record: header, outcome, starting hands, dora line, move lines.
inline std::vector<std::string> handLines(const std::string& header, const std::string& outcome,
                                          int players = 4) {
    static const char* const kHands[] = {
        "    [1東]1m2m3m4m5m6m7m8m9m1p2p3p4p", "    [2南]1s2s3s4s5s6s7s8s9s1p2p3p5p",
        "    [3西]1m1m2m2m3m3m4m4m5m5m6m6m7m", "    [4北]東東南南西西北北白白発発中"};
    std::vector<std::string> out = {"  " + header, "    " + outcome};
    for (int p = 0; p < players; ++p)
        out.push_back(kHands[p]);
    out.push_back("    [表ドラ]3s [裏ドラ]");
    out.push_back("    * 1G8m 1d8m 2G9m 2d9m");
    out.push_back("    * 3G7m 3A");
    out.push_back("");
    return out;
}

// A four-player game (UTF-8 lines) with the given hands and, when ranking is true, a result
// section in which the four players finish in the order 対面, あなた, 下家, 上家.
inline std::vector<std::string>
gameLines(const std::vector<std::vector<std::string>>& hands, bool ranking = true,
          const std::string& playerLine = "  持点25000 [1]あなた R1500 [2]下家 R1500 "
                                          "[3]対面 R1500 [4]上家 R1500",
          const std::string& title = "東風戦 1卓 開始 00:43") {
    std::vector<std::string> out = {"===== " + title + " =====", playerLine};
    for (const auto& h : hands)
        out.insert(out.end(), h.begin(), h.end());
    if (ranking) {
        out.push_back("  ---- 試合結果 ----");
        out.push_back("  1位 対面          +10");
        out.push_back("  2位 あなた        +0");
        out.push_back("  3位 下家          -3");
        out.push_back("  4位 上家          -7");
        out.push_back("----- 1卓 終了 -----");
    }
    return out;
}

// CP932 bytes of UTF-8 lines, each followed by CR LF.
inline std::string sjText(const std::vector<std::string>& utf8Lines) {
    return sj(joinLines(utf8Lines));
}

} // namespace zuvex::test
