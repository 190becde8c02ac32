#pragma once
// The thirteen values of the options dialog: what its snapshot copies and Cancel puts back.
#include "app/Settings.h"

#include <QString>

#include <array>

namespace zuvex::app {

struct OptionValues {
    QString bitmap;                       // tile bitmap path
    bool tsumoKiri = true;                // つも切りマークを付ける
    bool uraDora = false;                 // 裏ドラを初めから表示する
    bool kanDora = false;                 // カンドラを初めから表示する
    bool sound = false;                   // 音あり
    bool mode640 = false;                 // ６４０　ｘ　４８０モード
    std::array<QString, kCueCount> waves; // ロン, ツモ, リーチ, ポン, チー, カン
    bool handAnalysis = false; // 手牌分析を表示する (also the key A on the table)

    friend bool operator==(const OptionValues&, const OptionValues&) = default;
};

} // namespace zuvex::app
