/*
 * Fills the main window's menu bar once, in the constructor, and keeps a pointer to each menu and
 * command. Nothing here runs a command: the window connects to the actions' triggered signals and
 * later changes their text, visibility or enabled state through the accessors. The menus and
 * actions belong to the bar, so the pointers are valid only as long as the bar lives.
 */
#include "app/MainMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace zuvex::app {

MainMenu::MainMenu(QMenuBar& bar, QObject* parent) : QObject(parent) {
    fileMenu_ = bar.addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    openAction_ = fileMenu_->addAction(QStringLiteral("開く(&O)"));
    openAction_->setShortcut(QKeySequence::Open);
    recentMenu_ = fileMenu_->addMenu(QStringLiteral("最近使ったファイル(&R)"));
    // It has no entries yet; the window enables it once it has filled in at least one file.
    recentMenu_->setEnabled(false);
    saveHandAction_ = fileMenu_->addAction(QStringLiteral("現在の局を保存する(&S)"));
    saveGameAction_ = fileMenu_->addAction(QStringLiteral("現在の試合を保存する(&A)"));
    saveJsonAction_ = fileMenu_->addAction(QStringLiteral("JSON形式で書き出す(&J)"));
    saveGifAction_ = fileMenu_->addAction(QStringLiteral("GIFで書き出す(&G)"));
    statsAction_ = fileMenu_->addAction(QStringLiteral("成績(&T)…"));
    fileMenu_->addSeparator();
    exitAction_ = fileMenu_->addAction(QStringLiteral("終了(&X)"));

    editMenu_ = bar.addMenu(QStringLiteral("編集(&E)"));
    copyHandAction_ = editMenu_->addAction(QStringLiteral("局ｺﾋﾟｰ(&C)"));
    copyGameAction_ = editMenu_->addAction(QStringLiteral("試合ｺﾋﾟｰ(&B)"));
    copyJsonAction_ = editMenu_->addAction(QStringLiteral("JSONｺﾋﾟｰ(&J)"));
    pasteAction_ = editMenu_->addAction(QStringLiteral("張り付け(&P)"));
    copyHandAction_->setShortcut(QKeySequence::Copy);
    copyGameAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    pasteAction_->setShortcut(QKeySequence::Paste);

    viewMenu_ = bar.addMenu(QStringLiteral("表示(&V)"));
    zoomFitAction_ = viewMenu_->addAction(QStringLiteral("盤面を画面に合わせる(&F)"));
    zoomFitAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    zoomInAction_ = viewMenu_->addAction(QStringLiteral("盤面を拡大(&I)"));
    // On many keyboards plus is Shift with the equals key, so Ctrl+= zooms in without Shift.
    zoomInAction_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    zoomOutAction_ = viewMenu_->addAction(QStringLiteral("盤面を縮小(&O)"));
    zoomOutAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    // These are the seven commands given a shortcut above.
    for (QAction* a : {openAction_, copyHandAction_, copyGameAction_, pasteAction_, zoomFitAction_,
                       zoomInAction_, zoomOutAction_})
        a->setShortcutContext(Qt::WindowShortcut);

    optionsAction_ = bar.addAction(QStringLiteral("ｵﾌﾟｼｮﾝ(&O)"));
    versionAction_ = bar.addAction(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"));
    traceAction_ = bar.addAction(QStringLiteral("トレース開始"));
    // Visibility and enabling are separate switches: the 640 x 480 mode shows the command, a
    // traceable hand enables it.
    traceAction_->setVisible(false);
    traceAction_->setEnabled(false);
}

} // namespace zuvex::app
