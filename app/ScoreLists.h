#pragma once
// The list face of the main window: the game list, the ranking, the front-seat choice with the
// hidden-hands switch, the hand list and the hand view. It shows the score session's text, game
// and hand, and reports what the user chose; it knows nothing of the table.
#include "app/GameListModel.h"
#include "app/ScoreSession.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListView;
class QListWidget;
class QPlainTextEdit;

namespace zuvex::app {

class ScoreLists : public QWidget {
    Q_OBJECT
public:
    ScoreLists(ScoreSession& session, QWidget* parent = nullptr);

    // After the session got a new text: the game list shows its games, the other lists and the
    // hand view are empty, no game is selected.
    void showNewText();
    // Selects game row (which runs the game view); false when there is no such row.
    bool selectGame(int row);
    // Selects the hand step (+1 or -1) rows away from the selected one (which shows it); past the
    // first or last hand of a game, the neighbouring game's last or first hand. False when there
    // is none.
    bool selectNeighbourHand(int step);

    // showChosenGame: shows the selected game (players, ranking, hands) and its first hand.
    void showChosenGame();
    // showChosenHand: shows the selected hand's record.
    void showChosenHand();

    // The selected hand row as a title: whole, or its first 13 bytes in the hidden-hands mode.
    QString handTitle() const;
    int selectedGame() const;
    int selectedHand() const;
    // The player row chosen as the front seat, -1 for none.
    int frontSeat() const;
    bool hiddenHands() const;

    GameListModel& gameListModel() { return games_; }

    // Controls (tests and the window reach them).
    QListView* gameList() const { return gameList_; }         // games
    QListWidget* handList() const { return handList_; }       // hands
    QListWidget* rankingList() const { return rankingList_; } // ranking
    QListWidget* playerList() const {
        return playerList_;
    } // players: the selection is the front seat
    QCheckBox* hiddenHandsBox() const { return hiddenHandsBox_; } // 伏牌ﾓｰﾄﾞ
    QLineEdit* frontNameEdit() const { return frontNameEdit_; }   // put at the front automatically
    QCheckBox* frontByNameBox() const { return frontByNameBox_; } // 使用者指定
    QPlainTextEdit* recordView() const { return recordView_; }    // the hand record

signals:
    // A game is being shown: the playback controls go off until a hand enables them.
    void gameChosen();
    // A hand is shown; traceable says whether the playback controls go on; title is its line.
    void handShown(bool traceable, const QString& title);
    // Enter on the hand list (or on the game list, which chooses a game first) or a
    // double-click on a hand: trace it.
    void handActivated();
    // The user clicked the hidden-hands switch.
    void hiddenHandsClicked(bool on);
    // A view ended with an error (shown by the application's error box).
    void failed(const QString& message);

private:
    void buildControls();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void clearGameLists();

    QListView* gameList_ = nullptr;
    QListWidget* handList_ = nullptr;
    QListWidget* rankingList_ = nullptr;
    QListWidget* playerList_ = nullptr;
    QCheckBox* hiddenHandsBox_ = nullptr;
    QLineEdit* frontNameEdit_ = nullptr;
    QCheckBox* frontByNameBox_ = nullptr;
    QPlainTextEdit* recordView_ = nullptr;
    ScoreSession& session_;
    GameListModel games_;
    // Frames that move or grow when the lists get more room than designed.
    QGroupBox* gameGroup_ = nullptr;
    QGroupBox* rankingGroup_ = nullptr;
    QGroupBox* frontGroup_ = nullptr;
    QGroupBox* handGroup_ = nullptr;
    QGroupBox* recordGroup_ = nullptr;
    bool gameJustChanged_ = false;
    bool handJustChanged_ = false;
};

} // namespace zuvex::app
