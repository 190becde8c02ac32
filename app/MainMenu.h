#pragma once
// The menu bar of the main window and its commands. "ｵﾌﾟｼｮﾝ(&O)", "ﾊﾞｰｼﾞｮﾝ情報(&A)" and the trace
// command N3 are commands on the bar itself; N3 is shown only in the 640 x 480 mode.
#include <QObject>

class QAction;
class QMenu;
class QMenuBar;

namespace zuvex::app {

class MainMenu : public QObject {
    Q_OBJECT
public:
    // Fills bar.
    MainMenu(QMenuBar& bar, QObject* parent = nullptr);

    // The menus and commands that the trace disables while the table is shown.
    void setMenusEnabled(bool enabled);

    QMenu* File1 = nullptr;         // ﾌｧｲﾙ(&F)
    QAction* Open1 = nullptr;       // 開く(&O)
    QAction* Save1 = nullptr;       // 現在の局を保存する(&S)
    QAction* SaveAs1 = nullptr;     // 現在の試合を保存する(&A)
    QAction* SaveJson = nullptr;    // JSON形式で書き出す(&J)
    QAction* SaveGif = nullptr;     // GIFで書き出す(&G)
    QAction* PlayerStats = nullptr; // 成績(&T)…
    QAction* Exit1 = nullptr;       // 終了(&X)
    QMenu* Edit1 = nullptr;         // 編集(&E)
    QAction* Copy1 = nullptr;       // 局ｺﾋﾟｰ(&C)
    QAction* c1 = nullptr;          // 試合ｺﾋﾟｰ(&B)
    QAction* CopyJson = nullptr;    // JSONｺﾋﾟｰ(&J)
    QAction* N2 = nullptr;          // 張り付け(&P)
    QAction* Option = nullptr;      // ｵﾌﾟｼｮﾝ(&O)
    QAction* VerDisp = nullptr;     // ﾊﾞｰｼﾞｮﾝ情報(&A)
    QAction* N3 = nullptr;          // トレース開始 / トレース終了
    QMenu* View1 = nullptr;         // 表示(&V): the table's zoom
    QAction* zoomFit = nullptr;     // 画面に合わせる (Ctrl+0)
    QAction* zoomIn = nullptr;      // 拡大 (Ctrl++)
    QAction* zoomOut = nullptr;     // 縮小 (Ctrl+-)
};

} // namespace zuvex::app
