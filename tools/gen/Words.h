#pragma once
// The fixed Japanese words of the score layout, as CP932 bytes (converted once, on first use).
#include <array>
#include <string>

namespace zuvex::gen {

enum class Yaku : unsigned char {
    WhiteDragon,
    GreenDragon,
    RedDragon,
    RoundWind,
    SeatWind,
    AllSimples,
    HalfFlush,
    FullFlush,
    SevenPairs,
    Riichi,
    SelfDraw,
    LastTileDraw,
    LastTileDiscard,
    AfterKan,
    Count
};

struct Words {
    std::string tonpu;                   // 東風戦
    std::string tonnan;                  // 東南戦
    std::string threePlayers;            // 三人
    std::array<std::string, 4> rooms;    // ランキング, 上級, 超上級, 一般
    std::string table;                   // 卓
    std::string start;                   // 開始
    std::string end;                     // 終了
    std::string startingPoints;          // 持点
    std::string hand;                    // 局
    std::string repeats;                 // 本場
    std::string riichiSticks;            // (リーチ
    std::string fu;                      // 符
    std::string han;                     // 翻
    std::string ron;                     // ロン
    std::string tsumo;                   // ツモ
    std::array<std::string, 5> numerals; // 一 二 三 四 (index 1-4)
    std::array<std::string, 5> limits;   // 満貫, ハネ満貫, 倍満貫, 三倍満貫, 役満
    std::string drawnHand;               // 流局
    std::string dora;                    // ドラ
    std::string doraMarker;              // [表ドラ]
    std::string uraMarker;               // [裏ドラ]
    std::string resultLine;              // ---- 試合結果 ----
    std::string rank;                    // 位
    std::array<std::string, static_cast<int>(Yaku::Count)> yaku;

    static const Words& get();
};

} // namespace zuvex::gen
