#pragma once
// The main window: the list face (ScoreLists) and the table face (TableView, tableView_) over each
// other, the playback bar, the status and result lines and the menus. It reads the settings file
// when created and writes it when closed, and wires the controls to the score session, the
// playback control, the table picture and the sound cues; the logic lives in those classes.
#include "app/AppPaths.h"
#include "app/ExportCommands.h"
#include "app/MainMenu.h"
#include "app/OptionsDialog.h"
#include "app/PlaybackBar.h"
#include "app/PlaybackController.h"
#include "app/PlaybackView.h"
#include "app/QtCuePlayer.h"
#include "app/ScoreCommands.h"
#include "app/ScoreLists.h"
#include "app/ScoreSession.h"
#include "app/Settings.h"
#include "app/SoundCues.h"
#include "app/TableKeys.h"
#include "app/TableSettings.h"
#include "app/TableView.h"
#include "app/UserDialogs.h"
#include "render/HandPicture.h"
#include "replay/HandAnalysis.h"
#include "replay/TraceDriver.h"
#include "table/DrawList.h"

#include <QMainWindow>

#include <memory>

class QLabel;
class QPainter;
class QPlainTextEdit;
class QPushButton;

namespace zuvex::app {

class MainWindow : public QMainWindow, private PlaybackView {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 627;
    // The face (the lists, or the table view) holds the picture at 1x, the table and the band
    // below it, inside the view's 2-pixel frame; the bars take 96 pixels below it.
    static constexpr int kFaceHeight = table::kPictureH + 4;
    static constexpr int kClientHeight = kFaceHeight + 96;
    // Outer heights of the normal layout and of the 640 x 480 mode; the frame and the menu bar
    // take the 46 pixels between the outer height and the client area.
    static constexpr int kOuterHeightNormal = kClientHeight + 46;
    static constexpr int kOuterHeightCompact = 479;
    static constexpr int kFrameAllowance = kOuterHeightNormal - kClientHeight;
    static constexpr const char* kVersion = " Ver 1.33";

    // Creates the window and then the options dialog, reading the settings file of paths.
    MainWindow(const AppPaths& paths, UserDialogs& dialogs, QWidget* parent = nullptr);
    ~MainWindow() override;

    // "zuvex FILE": opens FILE as the open command would.
    void openAtStart(const QString& file);

    // MainCaption: the caption of the list face.
    static QString mainCaption();
    // The caption of the list face with the open file's name after it.
    QString listCaption() const;

    // Menu commands of the frame.
    void exitProgram();
    void showOptions();
    void showVersion();
    // 成績(&T)…: the record of the player chosen in 正面にする人を選択 (else the name typed
    // beside it, else of every player) over the whole file, in a window of its own.
    void showPlayerStats();
    // The 伏牌ﾓｰﾄﾞ switch, clicked by the user.
    void applyHiddenHandsMode();
    // The hidden test switch: table or data panel.
    void toggleStatePanel();
    // The 640 x 480 switch (run by the options dialog's box).
    void set640x480(bool on);

    // The table's zoom (menu 表示, Ctrl+0 / Ctrl++ / Ctrl+-).
    void zoomTable(const TableZoom& zoom);

    // The outer height the layout asks for (635 normal, 479 in the 640 x 480 mode).
    int outerHeight() const { return outerHeight_; }
    bool compact() const { return compact_; }
    const QString& tileBitmapName() const { return tileBitmapName_; }
    // The settings as the close would write them now.
    Settings currentSettings() const;

    // Parts, for the wiring and for tests.
    OptionsDialog& options() { return *options_; }
    ScoreSession& session() { return session_; }
    ScoreLists& lists() { return *lists_; }
    ScoreCommands& commands() { return *commands_; }
    PlaybackController& playback() { return *playback_; }
    SoundCues& sound() { return *sound_; }
    // The table's settings (tile sheet, display options, labels, hide boxes) as the window holds
    // them; the picture shown is tableImage(), painted from the position.
    TableSettings& tableSettings() { return table_; }
    const QImage& tableImage() const { return picture_.image(); }
    replay::TraceDriver& driver() { return driver_; }
    MainMenu& menu() { return *menu_; }

    TableView* tableView() const { return tableView_; }
    PlaybackBar* playbackBar() const { return playbackBar_; }
    QLabel* statusLine() const { return statusLine_; }         // status line: the hand's line
    QLabel* resultLine() const { return resultLine_; }         // result line
    QPushButton* stateSwitch() const { return stateSwitch_; }  // 表示テスト, never shown
    QPlainTextEdit* statePanel() const { return statePanel_; } // data panel of the test switch

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildForm();
    void wire();
    void wireBar(PlaybackBar* bar);
    // Creation: reads the Window, System and Control keys, loads the tile bitmap, paints the
    // table green. Returns the settings read, for the options dialog.
    Settings readSettings();
    // Close: writes every key; stops the sound; deletes the temporary file.
    void writeSettingsAtClose();
    void applyOuterHeight();
    // Places the faces and the bars in the client area, whatever its size.
    void layoutClient();
    void setPlaybackEnabled(bool panels, bool buttons);
    // Back to the lists when the table is shown (before a command that replaces the text).
    void leaveTable();
    // The recent-files menu from the score commands' list.
    void fillRecentMenu();
    // Paints the position the trace is at (with the current options and hide boxes).
    void showPosition();
    void syncHideBoxesToTable();
    void syncHideBoxesFromTable();
    void showNotice(const QString& text);
    // The shanten and waits of the shown hands over the table, when the option is on.
    void paintHandAnalysis(QPainter& p);
    void runTableKey(TableKeys::Action action);
    QString replayStateText() const;

    // PlaybackView
    bool tableShown() const override;
    void showTable(bool shown) override;
    bool compactMode() const override { return compact_; }
    QString handTitle() const override;
    TraceInput prepareTrace() override;
    bool handTraceable() const override;
    bool selectNeighbourHand(int step) override;
    void setCaption(const QString& caption) override;
    void restoreMainCaption() override;
    void setStatusLine(const QString& text) override;
    void setResultLine(const QString& text) override;
    void setTraceFace(bool inTable) override;
    void clearFrontHide() override;
    void setProgress(int position, int maximum) override;
    void setMoveCounter(int played, int total) override;
    void setSpeedControls(int position) override;
    int speedPosition() const override;
    void showError(const QString& text) override;

    TableView* tableView_ = nullptr;
    PlaybackBar* playbackBar_ = nullptr;
    QLabel* statusLine_ = nullptr;
    QLabel* resultLine_ = nullptr;
    QPushButton* stateSwitch_ = nullptr;
    QPlainTextEdit* statePanel_ = nullptr;
    AppPaths paths_;
    UserDialogs& dialogs_;
    QString tileBitmapName_;
    int outerHeight_ = kOuterHeightNormal;
    bool compact_ = false;
    bool closed_ = false;
    Settings asRead_; // the settings file's values at the start, for texts nobody edited

    ScoreSession session_;
    TableSettings table_;
    // The driver steps the trace and tells its events; the picture is painted from the position.
    render::HandPicture picture_;
    replay::TraceDriver driver_;
    replay::HandAnalysis analysis_;
    QtCuePlayer* cuePlayer_ = nullptr;
    std::unique_ptr<SoundCues> sound_;
    QWidget* client_ = nullptr;
    ScoreLists* lists_ = nullptr;
    MainMenu* menu_ = nullptr;
    ScoreCommands* commands_ = nullptr;
    ExportCommands* exports_ = nullptr;
    PlaybackController* playback_ = nullptr;
    OptionsDialog* options_ = nullptr;
    TableKeys* keys_ = nullptr;
    QString textName_; // the open file's name, shown in the caption
};

} // namespace zuvex::app
