#include "app/MainMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace zuvex::app {

MainMenu::MainMenu(QMenuBar& bar, QObject* parent) : QObject(parent) {
    File1 = bar.addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    Open1 = File1->addAction(QStringLiteral("開く(&O)"));
    Save1 = File1->addAction(QStringLiteral("現在の局を保存する(&S)"));
    SaveAs1 = File1->addAction(QStringLiteral("現在の試合を保存する(&A)"));
    SaveJson = File1->addAction(QStringLiteral("JSON形式で書き出す(&J)"));
    SaveGif = File1->addAction(QStringLiteral("GIFで書き出す(&G)"));
    PlayerStats = File1->addAction(QStringLiteral("成績(&T)…"));
    File1->addSeparator();
    Exit1 = File1->addAction(QStringLiteral("終了(&X)"));

    Edit1 = bar.addMenu(QStringLiteral("編集(&E)"));
    Copy1 = Edit1->addAction(QStringLiteral("局ｺﾋﾟｰ(&C)"));
    c1 = Edit1->addAction(QStringLiteral("試合ｺﾋﾟｰ(&B)"));
    CopyJson = Edit1->addAction(QStringLiteral("JSONｺﾋﾟｰ(&J)"));
    N2 = Edit1->addAction(QStringLiteral("張り付け(&P)"));

    View1 = bar.addMenu(QStringLiteral("表示(&V)"));
    zoomFit = View1->addAction(QStringLiteral("盤面を画面に合わせる(&F)"));
    zoomFit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    zoomIn = View1->addAction(QStringLiteral("盤面を拡大(&I)"));
    zoomIn->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    zoomOut = View1->addAction(QStringLiteral("盤面を縮小(&O)"));
    zoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    for (QAction* a : {zoomFit, zoomIn, zoomOut})
        a->setShortcutContext(Qt::WindowShortcut);

    Option = bar.addAction(QStringLiteral("ｵﾌﾟｼｮﾝ(&O)"));
    VerDisp = bar.addAction(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"));
    N3 = bar.addAction(QStringLiteral("トレース開始"));
    N3->setVisible(false);
    N3->setEnabled(false);
}

void MainMenu::setMenusEnabled(bool enabled) {
    File1->menuAction()->setEnabled(enabled);
    Edit1->menuAction()->setEnabled(enabled);
    Option->setEnabled(enabled);
}

} // namespace zuvex::app
