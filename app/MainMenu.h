#pragma once
// The menu bar of the main window and its commands. "ｵﾌﾟｼｮﾝ(&O)", "ﾊﾞｰｼﾞｮﾝ情報(&A)" and the trace
// command (traceAction) are commands on the bar itself; the trace command is shown only in the 640
// x 480 mode.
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

    QMenu* fileMenu() const { return fileMenu_; }               // ﾌｧｲﾙ(&F)
    QAction* openAction() const { return openAction_; }         // 開く(&O), Ctrl+O
    QMenu* recentMenu() const { return recentMenu_; }           // 最近使ったファイル(&R)
    QAction* saveHandAction() const { return saveHandAction_; } // 現在の局を保存する(&S)
    QAction* saveGameAction() const { return saveGameAction_; } // 現在の試合を保存する(&A)
    QAction* saveJsonAction() const { return saveJsonAction_; } // JSON形式で書き出す(&J)
    QAction* saveGifAction() const { return saveGifAction_; }   // GIFで書き出す(&G)
    QAction* statsAction() const { return statsAction_; }       // 成績(&T)…
    QAction* exitAction() const { return exitAction_; }         // 終了(&X)
    QMenu* editMenu() const { return editMenu_; }               // 編集(&E)
    QAction* copyHandAction() const { return copyHandAction_; } // 局ｺﾋﾟｰ(&C)
    QAction* copyGameAction() const { return copyGameAction_; } // 試合ｺﾋﾟｰ(&B)
    QAction* copyJsonAction() const { return copyJsonAction_; } // JSONｺﾋﾟｰ(&J)
    QAction* pasteAction() const { return pasteAction_; }       // 張り付け(&P)
    QAction* optionsAction() const { return optionsAction_; }   // ｵﾌﾟｼｮﾝ(&O)
    QAction* versionAction() const { return versionAction_; }   // ﾊﾞｰｼﾞｮﾝ情報(&A)
    QAction* traceAction() const { return traceAction_; } // トレース開始 / トレース終了
    QMenu* viewMenu() const { return viewMenu_; }         // 表示(&V): the table's zoom
    QAction* zoomFitAction() const { return zoomFitAction_; } // 画面に合わせる (Ctrl+0)
    QAction* zoomInAction() const { return zoomInAction_; }   // 拡大 (Ctrl++)
    QAction* zoomOutAction() const { return zoomOutAction_; } // 縮小 (Ctrl+-)

private:
    QMenu* fileMenu_ = nullptr;
    QAction* openAction_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QAction* saveHandAction_ = nullptr;
    QAction* saveGameAction_ = nullptr;
    QAction* saveJsonAction_ = nullptr;
    QAction* saveGifAction_ = nullptr;
    QAction* statsAction_ = nullptr;
    QAction* exitAction_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QAction* copyHandAction_ = nullptr;
    QAction* copyGameAction_ = nullptr;
    QAction* copyJsonAction_ = nullptr;
    QAction* pasteAction_ = nullptr;
    QAction* optionsAction_ = nullptr;
    QAction* versionAction_ = nullptr;
    QAction* traceAction_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    QAction* zoomFitAction_ = nullptr;
    QAction* zoomInAction_ = nullptr;
    QAction* zoomOutAction_ = nullptr;
};

} // namespace zuvex::app
