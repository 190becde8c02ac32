#pragma once
// A small score text whose every figure is worked out by hand (see the expected table in
// StatsFiguresTest.cpp): two finished four- and three-player games and one unfinished game, with
// ron and tsumo wins, a deal-in, a robbed added kan, riichi won, lost and drawn, a chi, pons, an
// open and a closed kan, a drawn hand and a tie in the final totals.
#include "ScoreFixture.h"

#include <string>

namespace zuvex::test {

inline std::string handMadeRecord() {
    return sj(joinLines({
        "===== 東風戦 1卓 開始 2020/01/05 10:00 =====",
        "  持点25000 [1]アリス R1500 [2]ボブ R1600 [3]チカ R1700 [4]ダン R1800",
        // Hand 1: チカ chis, アリス pons, ボブ declares riichi and loses it, アリス wins on ダン's
        // discard.
        "  東1局 0本場(リーチ0) アリス 8000 ボブ -1000 ダン -7000 ",
        "    40符 三飜ロン",
        "    [1東]1m2m3m",
        "    [2南]1m2m3m",
        "    [3西]1m2m3m",
        "    [4北]1m2m3m",
        "    [表ドラ]1m [裏ドラ]2m",
        "    * 1G1m 1d9m 2G2m 2d3m 3C1m2m 3d9p 4G1p 4d5s 1N 1d7p 2G3s 2R 2d4p",
        "    * 3G5p 3d6p 4G7p 4d8s 1A",
        "",
        // Hand 2: ダン's open kan on ボブ's discard; アリス wins by tsumo after riichi.
        "  東2局 0本場(リーチ0) アリス 5000 ボブ -1300 チカ -1300 ダン -2400 ",
        "    満貫ツモ",
        "    [1東]1m2m3m",
        "    [2南]1m2m3m",
        "    [3西]1m2m3m",
        "    [4北]1m2m3m",
        "    [表ドラ]1m [裏ドラ]2m",
        "    * 2G1m 2d白 4K白 4G1s 4d2s 1G3s 1R 1d4s 2G5s 2d6s 3G7s 3d8s 4G9s 4d1p",
        "    * 1G2p 1A",
        "",
        // Hand 3: ボブ pons チカ's 東, adds the fourth 東 as a kan, and チカ robs it.
        "  東3局 0本場(リーチ0) チカ 2000 ボブ -2000 ",
        "    30符 二飜ロン",
        "    [1東]1m2m3m",
        "    [2南]1m2m3m",
        "    [3西]1m2m3m",
        "    [4北]1m2m3m",
        "    [表ドラ]1m [裏ドラ]2m",
        "    * 3G1m 3d東 2N 2d1p 3G2p 3d3p 4G4p 4d5p 1G6p 1d7p 2G東 2K東 3A",
        "",
        // Hand 4: drawn; チカ's riichi, ダン's closed kan (no call).
        "  東4局 0本場(リーチ0) チカ 2000 アリス -1000 ボブ -1000 ダン -1000 ",
        "    流局",
        "    [1東]1m2m3m",
        "    [2南]1m2m3m",
        "    [3西]1m2m3m",
        "    [4北]1m2m3m",
        "    [表ドラ]1m [裏ドラ]2m",
        "    * 1G1m 1d1m 2G2m 2d2m 3G3m 3R 3d3m 4G4m 4K4m 4G5m 4d5m",
        "",
        // Hand 5: ダン wins on チカ's discard; ダン and ボブ end level at -5300.
        "  東4局 1本場(リーチ1) ダン 5100 チカ -5100 ",
        "    30符 二飜ロン",
        "    [1東]1m2m3m",
        "    [2南]1m2m3m",
        "    [3西]1m2m3m",
        "    [4北]1m2m3m",
        "    [表ドラ]1m [裏ドラ]2m",
        "    * 3G1m 3d1m 4A",
        "",
        "  ---- 試合結果 ----",
        "  1位 アリス    +37",
        "  2位 チカ      +23",
        "  3位 ダン      +20",
        "  4位 ボブ      +20",
        "----- 1卓 終了 2020/01/05 10:30 -----",
        "",
        "===== 三人東風戦 2卓 開始 2020/02/10 11:00 =====",
        "  持点35000 [1]アリス R1500 [2]ボブ R1600 [3]エマ R1900",
        // Hand 1: エマ wins by tsumo.
        "  東1局 0本場(リーチ0) エマ 3000 アリス -1500 ボブ -1500 ",
        "    満貫ツモ",
        "    [1東]1m2m3m",
        "    [2南]1m2m3m",
        "    [3西]1m2m3m",
        "    [表ドラ]1m [裏ドラ]2m",
        "    * 3G1m 3A",
        "",
        // Hand 2: アリス pons エマ's 2m and wins on ボブ's discard.
        "  東2局 0本場(リーチ0) アリス 2000 ボブ -2000 ",
        "    30符 二飜ロン",
        "    [1東]1m2m3m",
        "    [2南]1m2m3m",
        "    [3西]1m2m3m",
        "    [表ドラ]1m [裏ドラ]2m",
        "    * 3G2m 3d2m 1N 1d4m 2G3m 2d3m 1A",
        "",
        "  ---- 試合結果 ----",
        "  1位 エマ      +8",
        "  2位 アリス    +0",
        "  3位 ボブ      -8",
        "----- 2卓 終了 2020/02/10 11:20 -----",
        "",
        // Unfinished (no result section): its hand counts, the game does not.
        "===== 東風戦 3卓 開始 2021/03/01 12:00 =====",
        "  持点25000 [1]アリス R1500 [2]ボブ R1600 [3]チカ R1700 [4]ダン R1800",
        "  東1局 0本場(リーチ0) ボブ 1000 アリス -1000 ",
        "    30符 一飜ロン",
        "    [1東]1m2m3m",
        "    [2南]1m2m3m",
        "    [3西]1m2m3m",
        "    [4北]1m2m3m",
        "    [表ドラ]1m [裏ドラ]2m",
        "    * 1G1m 1d1m 2A",
    }));
}

} // namespace zuvex::test
