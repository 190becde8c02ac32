/*
 * Builds the list widgets of the main window and turns selections in them into calls on the
 * ScoreSession. A new current game row runs showChosenGame, which has the session build the game,
 * refills the dependent lists and selects the first hand; that selection runs showChosenHand,
 * which fills the record and emits handShown. The work hangs on the current-row signals, so a row
 * set from code takes the same path as a mouse click. The flags gameJustChanged_ and
 * handJustChanged_ keep a row change and its click from showing the same thing twice.
 */
#include "app/ScoreLists.h"

#include "codec/SjisCodec.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>

namespace zuvex::app {

namespace {

QGroupBox* makeGroup(QWidget* parent, const QString& title, int x, int y, int w, int h) {
    auto* g = new QGroupBox(title, parent);
    g->setGeometry(x, y, w, h);
    return g;
}

QListWidget* makeList(QWidget* parent, int x, int y, int w, int h) {
    auto* l = new QListWidget(parent);
    l->setGeometry(x, y, w, h);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setUniformItemSizes(true);
    return l;
}

// The rows are Shift-JIS byte strings. Items keep the order of rows, so a list row can be used as
// an index into the session's data.
void fill(QListWidget* list, const std::vector<std::string>& rows) {
    list->clear();
    for (const auto& r : rows)
        list->addItem(codec::fromSjis(r));
}

} // namespace

ScoreLists::ScoreLists(ScoreSession& session, QWidget* parent)
    : QWidget(parent), session_(session), games_(this) {
    // The widget is still hidden here, so Qt holds the resize event back until it is shown; by
    // then buildControls has set the pointers that resizeEvent uses.
    setGeometry(0, 0, 627, 437); // the designed size; the window gives it more
    buildControls();
}

void ScoreLists::buildControls() {
    gameGroup_ = makeGroup(this, QStringLiteral("試合記録"), 0, 8, 423, 182);
    // A child of the form, not of its frame, so its place is in form coordinates: the frame starts
    // at y 8, the list at y 24 below the title. The hand list is built the same way.
    gameList_ = new QListView(this);
    gameList_->setGeometry(2, 24, 418, 164);
    gameList_->setModel(&games_);
    // Rows of one height: the view lays out millions of rows without measuring each.
    gameList_->setUniformItemSizes(true);
    gameList_->setSelectionMode(QAbstractItemView::SingleSelection);
    gameList_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* ranking = rankingGroup_ = makeGroup(this, QStringLiteral("順位"), 424, 8, 201, 83);
    // A child of its group, so it moves along when resizeEvent moves the group.
    rankingList_ = makeList(ranking, 2, 16, 197, 65);

    auto* front = frontGroup_ =
        makeGroup(this, QStringLiteral("正面にする人を選択"), 424, 95, 201, 95);
    playerList_ = makeList(front, 2, 14, 135, 59);
    playerList_->setToolTip(
        QStringLiteral("トレースするときに，ここで選択した人を正面から見ることが出来ます"));
    auto* hidden = makeGroup(front, QStringLiteral("伏牌ﾓｰﾄﾞ"), 137, 19, 62, 54);
    hiddenHandsBox_ = new QCheckBox(hidden);
    hiddenHandsBox_->setGeometry(24, 18, 15, 17);
    frontNameEdit_ = new QLineEdit(front);
    frontNameEdit_->setGeometry(2, 73, 98, 20);
    frontNameEdit_->setToolTip(QStringLiteral("ここで指定した人を自動的に正面に設定します"));
    frontByNameBox_ = new QCheckBox(QStringLiteral("使用者指定"), front);
    frontByNameBox_->setGeometry(104, 74, 89, 17);
    frontByNameBox_->setToolTip(QStringLiteral("自動的に正面指定を行う場合チェックします"));

    handGroup_ = makeGroup(this, QStringLiteral("局"), 0, 193, 625, 125);
    handList_ = makeList(this, 2, 207, 621, 109);

    auto* record = recordGroup_ =
        makeGroup(this, QStringLiteral("配牌，ドラ，牌譜"), 0, 320, 627, 117);
    recordView_ = new QPlainTextEdit(record);
    recordView_->setReadOnly(true);
    recordView_->setLineWrapMode(QPlainTextEdit::NoWrap);
    recordView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The layout fits the record to its group, so resizeEvent sizes the group alone.
    auto* recordLayout = new QVBoxLayout(record);
    recordLayout->setContentsMargins(2, 2, 2, 2);
    recordLayout->addWidget(recordView_);

    // The lists lie on the form over their frames.
    gameList_->raise();
    handList_->raise();

    // setModel() gives the view a new selection model, so this connection has to come after it.
    connect(gameList_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!current.isValid())
                    return;
                gameJustChanged_ = true;
                showChosenGame();
            });
    // A click on the row already selected shows the game again (e.g. after a new user name).
    connect(gameList_, &QListView::clicked, this, [this] {
        if (!gameJustChanged_)
            showChosenGame();
        gameJustChanged_ = false;
    });
    connect(handList_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Clearing the list reports row -1, which is no hand to show.
        if (row < 0)
            return;
        handJustChanged_ = true;
        showChosenHand();
    });
    // Pressing on another hand changes the current row first, which shows the hand and sets the
    // flag; the click then just resets it. A click on the current hand finds the flag false and
    // shows the hand again.
    connect(handList_, &QListWidget::itemClicked, this, [this] {
        if (!handJustChanged_)
            showChosenHand();
        handJustChanged_ = false;
    });
    connect(hiddenHandsBox_, &QCheckBox::clicked, this, &ScoreLists::hiddenHandsClicked);
    connect(handList_, &QListWidget::itemDoubleClicked, this, &ScoreLists::handActivated);
    handList_->installEventFilter(this);
    gameList_->installEventFilter(this);
}

void ScoreLists::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Room beyond the designed 627 x 437: the games, the hands and the record share the height;
    // the lists and the record take the width, the ranking and the front choice move right.
    const int dx = std::max(width() - 627, 0);
    // With a height of 537, dy is 100: games and hands get 33 each and the record the remaining
    // 34, so the rounding of dy / 3 leaves no gap at the bottom.
    const int dy = std::max(height() - 437, 0);
    const int games = dy / 3;
    const int hands = dy / 3;
    gameGroup_->setGeometry(0, 8, 423 + dx, 182 + games);
    gameList_->setGeometry(2, 24, 418 + dx, 164 + games);
    rankingGroup_->move(424 + dx, 8);
    frontGroup_->move(424 + dx, 95);
    handGroup_->setGeometry(0, 193 + games, 625 + dx, 125 + hands);
    handList_->setGeometry(2, 207 + games, 621 + dx, 109 + hands);
    recordGroup_->setGeometry(0, 320 + games + hands, 627 + dx, 117 + dy - games - hands);
}

// Handles Enter for both lists and passes other events on. Returning true keeps the key from the
// list itself, even when there is nothing to trace. With no current game, row() is -1 and std::max
// turns it into row 0; an empty game list makes selectGame fail, and the key ends there.
bool ScoreLists::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || (watched != gameList_ && watched != handList_))
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QWidget::eventFilter(watched, event);
    // Enter on the game list chooses the game under the cursor first (its first hand).
    if (watched == gameList_ && selectedGame() < 0 &&
        !selectGame(std::max(gameList_->currentIndex().row(), 0)))
        return true;
    if (handList_->currentRow() >= 0)
        emit handActivated();
    return true;
}

// Clearing the hand list can signal row -1, which the row handler ignores, so no hand is shown
// from here.
void ScoreLists::clearGameLists() {
    handList_->clear();
    rankingList_->clear();
    playerList_->clear();
    recordView_->clear();
}

void ScoreLists::showNewText() {
    // The model is given the address of rows the session owns, so the session must hold the new
    // text before this call.
    games_.setRows(&session_.index().gameRows());
    clearGameLists();
}

bool ScoreLists::selectGame(int row) {
    if (row < 0 || row >= games_.rowCount())
        return false;
    // The signal for the new row runs showChosenGame before this returns, so callers find the hand
    // list already filled. A row that is already current gives no signal.
    gameList_->setCurrentIndex(games_.index(row));
    return true;
}

// From the first hand of game 3, step -1 gives row -1, so game 2 is selected; that shows its first
// hand, and the last one is then selected. If the neighbouring game has no hands, the game stays
// selected but the result is false.
bool ScoreLists::selectNeighbourHand(int step) {
    const int row = handList_->currentRow() + step;
    if (handList_->currentRow() >= 0 && row >= 0 && row < handList_->count()) {
        handList_->setCurrentRow(row);
        return true;
    }
    // Past the first or last hand of a game: the neighbouring game's last or first hand.
    const int game = selectedGame();
    if (game < 0 || !selectGame(game + step))
        return false;
    const int hands = handList_->count();
    if (step < 0 && hands > 0)
        handList_->setCurrentRow(hands - 1);
    return selectedHand() >= 0;
}

int ScoreLists::selectedGame() const {
    const QModelIndex current = gameList_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

int ScoreLists::selectedHand() const {
    return handList_->currentRow();
}

int ScoreLists::frontSeat() const {
    return playerList_->currentRow();
}

bool ScoreLists::hiddenHands() const {
    return hiddenHandsBox_->isChecked();
}

// Empty when no game is built, no hand is selected or the row has no entry in the game's hand
// rows.
QString ScoreLists::handTitle() const {
    const int row = handList_->currentRow();
    if (!session_.hasGame() || row < 0 ||
        static_cast<std::size_t>(row) >= session_.game().handRows.size())
        return {};
    const std::string& line = session_.game().handRows[static_cast<std::size_t>(row)];
    return codec::fromSjis(score::HandView::statusCaption(line, hiddenHands()));
}

void ScoreLists::showChosenGame() {
    const int row = selectedGame();
    if (row < 0)
        return;
    // Sent before the session changes, so listeners react ahead of the new game.
    emit gameChosen();
    score::GameViewOptions options;
    options.useUserName = frontByNameBox_->isChecked();
    options.userName = codec::toSjis(frontNameEdit_->text());
    // The reference points into the session and holds until another game is chosen or the text is
    // replaced.
    const score::GameView& game = session_.chooseGame(static_cast<std::size_t>(row), options);

    clearGameLists();
    fill(rankingList_, game.rankingRows);
    fill(playerList_, game.playerRows);
    if (game.frontSeat >= 0)
        playerList_->setCurrentRow(game.frontSeat);
    {
        // The hand list is filled quietly; its first row is chosen below.
        const QSignalBlocker block(handList_);
        fill(handList_, game.handRows);
    }
    // Rows that were built before the error stay visible, but no hand is selected.
    if (!game.ok()) {
        emit failed(codec::fromSjis(game.error));
        return;
    }
    if (handList_->count() > 0) {
        // The list was refilled with no current row, so this signals a change to row 0 and the
        // handler shows the hand. No click follows, so the flag is reset here.
        handList_->setCurrentRow(0);
        if (!handJustChanged_)
            showChosenHand();
        handJustChanged_ = false;
    }
}

void ScoreLists::showChosenHand() {
    const int row = handList_->currentRow();
    // chooseHand reads the chosen game, so there has to be one.
    if (row < 0 || !session_.hasGame())
        return;
    const score::HandView& hand = session_.chooseHand(static_cast<std::size_t>(row));
    recordView_->clear();
    QStringList lines;
    for (const auto& l : hand.lines)
        lines << codec::fromSjis(l);
    recordView_->setPlainText(lines.join(QLatin1Char('\n')));
    // The caret goes to the end of the first line, which brings it into view.
    QTextCursor cursor(recordView_->document()->firstBlock());
    cursor.movePosition(QTextCursor::EndOfBlock);
    recordView_->setTextCursor(cursor);
    recordView_->ensureCursorVisible();
    // Sent once the record is in place; an error is reported after it, with the hand's lines
    // already on view.
    emit handShown(hand.traceable(), handTitle());
    if (!hand.ok())
        emit failed(codec::fromSjis(hand.error));
}

} // namespace zuvex::app
