#pragma once
// Score text for the bad-input rows: well-formed games and hands in the 東風荘 layout, written in
// readable UTF-8 here and stored as CP932, with raw bytes wherever a row needs broken text.
#include "support/Cp932.h"

#include <string>
#include <string_view>
#include <vector>

namespace zuvex::test {

class ScoreText {
public:
    // CP932 bytes of UTF-8 text.
    static std::string sj(std::string_view utf8) { return test::sj(utf8); }

    // The players' names as the player line stores them (name and one blank).
    static constexpr const char* kNames[4] = {"alpha", "bravo", "charlie", "delta"};

    // One line of CP932 bytes followed by CR LF.
    ScoreText& line(std::string_view cp932) {
        text_.append(cp932);
        text_ += "\r\n";
        return *this;
    }
    ScoreText& utf8(std::string_view text) { return line(sj(text)); }
    // Bytes without a line end.
    ScoreText& raw(std::string_view bytes) {
        text_.append(bytes);
        return *this;
    }

    ScoreText& gameHeader(int players = 4) {
        return utf8(players == 3 ? "===== 三人東風戦 12卓 開始 2001/02/03 04:05 ====="
                                 : "===== 東風戦 12卓 開始 2001/02/03 04:05 =====");
    }
    ScoreText& playerLine(int players = 4) {
        std::string l = "  持点27000";
        for (int n = 0; n < players; ++n)
            l += " [" + std::to_string(n + 1) + "]" + kNames[n] + " R" + std::to_string(1500 + n);
        return utf8(l);
    }
    // Hand header in which player 1 wins change points from player 2.
    ScoreText& handHeader(int change = 1000) {
        return utf8("  東1局 0本場(リーチ0) alpha " + std::to_string(change) + " bravo " +
                    std::to_string(-change) + " ");
    }
    // The lines after the hand header of a short, sound four-player hand: a draw and discard
    // each, an open kan of a discarded 中, and a ron on player 1's 白.
    ScoreText& handBody(std::string_view moves = kMoves,
                        std::string_view dora = "[表ドラ]1m [裏ドラ]9s") {
        return handBodyCp932(sj(moves), sj(dora));
    }
    // The same with the move line and the dora text given as CP932 bytes.
    ScoreText& handBodyCp932(std::string_view moves, std::string_view dora) {
        utf8("    30符 一飜ロン");
        for (const auto& h : startingHands())
            utf8(h);
        line("    " + std::string(dora));
        return line("    * " + std::string(moves));
    }
    ScoreText& hand(int change = 1000) { return handHeader(change).handBody(); }
    // Result line and one ranking line per player, highest first.
    ScoreText& result(int players = 4) {
        utf8("  ---- 試合結果 ----");
        for (int n = 0; n < players; ++n)
            utf8("  " + std::to_string(n + 1) + "位 " + kNames[n] + " 0点");
        return line("");
    }
    // A whole four-player game of the given number of hands, with its result.
    ScoreText& game(int hands = 1) {
        gameHeader().playerLine();
        for (int h = 0; h < hands; ++h)
            hand().line("");
        return result();
    }

    const std::string& bytes() const { return text_; }

    static constexpr std::string_view kMoves =
        "1G5m 1d5m 2G6m 2d6m 3G中 3d中 4K中 4G1m 4d1m 1G白 1d白 2A";

    static std::vector<std::string> startingHands() {
        return {"    [1東]1m2m3m4p5p6p7s8s9s東東白白", "    [2南]1p1p1p2s3s4s5m5m7m西西北北",
                "    [3西]9m9m9p9p1s1s2s2s3s3s発発中", "    [4北]4m5m6m7p8p9p1s2s3s中中中北"};
    }

private:
    std::string text_;
};

} // namespace zuvex::test
