/*
 * Builds the main window and ties its parts together: menu and button signals go to the command
 * objects and the playback controller, which answers through the PlaybackView methods at the end.
 * The lists, the data panel and the table share one rectangle, and showing or hiding them chooses
 * the face. The trace driver holds the position; showPosition() paints it into picture_, and the
 * table widget then has to be updated to show it. Display settings and hide boxes pass through
 * table_ on their way to the picture. Widgets must exist before they are wired, and the options
 * dialog comes after both.
 */
#include "app/MainWindow.h"

#include "table/StateLines.h"

#include "app/StatsWindow.h"
#include "app/UiFonts.h"
#include "codec/SjisCodec.h"
#include "render/AnalysisOverlay.h"
#include "score/ScoreLayout.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>

#include <algorithm>

namespace zuvex::app {

namespace {

// The parent owns the label, so callers need not delete it.
QLabel* makeStatusPanel(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setLineWidth(1);
    l->setIndent(4);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

} // namespace

// The order matters: wire() connects widgets made by buildForm(), and options_ stays null until
// after readSettings(). Callbacks set up in wire() that can run earlier therefore test options_
// first.
MainWindow::MainWindow(const AppPaths& paths, UserDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), paths_(paths), dialogs_(dialogs) {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(UiFonts::mainFont());
    setWindowTitle(mainCaption());
    setAcceptDrops(true);
    buildForm();
    wire();
    const Settings settings = readSettings();

    // The options dialog comes second; a stored 640 x 480 mode switches this window now.
    options_ = new OptionsDialog(dialogs_, this);
    // The connections and the bitmap loader are in place before loadSettings(), so whatever the
    // dialog signals while loading already reaches this window.
    connect(options_, &OptionsDialog::mode640Changed, this, &MainWindow::set640x480);
    connect(options_, &OptionsDialog::displayOptionsChanged, this, [this] {
        table_.options = options_->renderOptions();
        // Two steps are needed: showPosition() paints the picture's image, and update() makes the
        // widget draw it again together with the overlay.
        showPosition();
        tableView_->tableImage()->update(); // the hand analysis may have been switched
    });
    // On failure the loader returns before any repaint, and the error text goes back to the dialog
    // through the pointer.
    options_->loadTileBitmap = [this](const QString& path, QString* error) {
        if (!table_.sheet.load(path, error))
            return false;
        showPosition();
        tableView_->tableImage()->update();
        return true;
    };
    options_->loadSettings(settings, tileBitmapName_);
    options_->setDefaultWavePaths(paths_.defaultCues());
    // Taken once more after loading, so table_ has the stored options even if no change was
    // signalled.
    table_.options = options_->renderOptions();
}

// playback_ is a child object, which Qt deletes only after this class's members, driver_ among
// them, are gone. Stopping the timer and detaching the events cuts both links between the two
// beforehand.
MainWindow::~MainWindow() {
    // The controller's timer must not tick into a half-destroyed window.
    if (playback_ != nullptr)
        playback_->timer().stop();
    driver_.setEvents(nullptr);
}

QString MainWindow::mainCaption() {
    // The program's name is added by the window system (the application's display name).
    return QStringLiteral("[東風荘] 牌譜トレースプログラム");
}

// With a textName_ of "a.txt" the result is the main caption followed by " - a.txt"; with no file
// open it is the main caption alone.
QString MainWindow::listCaption() const {
    return textName_.isEmpty() ? mainCaption() : mainCaption() + QStringLiteral(" - ") + textName_;
}

// Called by keys_, which showTable() switches on and off together with the table. There is no
// default case, so a new action does nothing until it gets its own case here.
void MainWindow::runTableKey(TableKeys::Action action) {
    using A = TableKeys::Action;
    switch (action) {
    case A::StepForward:
        playback_->stepForward();
        break;
    case A::StepBack:
        playback_->stepBack();
        break;
    case A::PlayOrPause:
        playback_->playOrPause();
        break;
    case A::ToFirstMove:
        playback_->toFirstMove();
        break;
    case A::ToEnd:
        playback_->toEnd();
        break;
    case A::PreviousHand:
        playback_->previousHand();
        break;
    case A::NextHand:
        playback_->nextHand();
        break;
    case A::BackToLists:
        playback_->backToLists();
        break;
    }
}

void MainWindow::buildForm() {
    menu_ = new MainMenu(*menuBar(), this);

    client_ = new QWidget(this);
    client_->resize(kClientWidth, kClientHeight);
    // QMainWindow sizes its central widget itself; the filter lets eventFilter() see those resizes
    // and place the children again.
    client_->installEventFilter(this);
    setCentralWidget(client_);

    lists_ = new ScoreLists(session_, client_);

    statePanel_ = new QPlainTextEdit(client_);
    statePanel_->setGeometry(0, 0, kClientWidth, kFaceHeight);
    statePanel_->setReadOnly(true);
    statePanel_->setLineWrapMode(QPlainTextEdit::NoWrap);
    statePanel_->hide();

    tableView_ = new TableView(picture_.image(), client_);
    // Table and data panel start hidden, which leaves the lists as the first face.
    tableView_->hide();

    // Bottom-aligned panels, from the top: playback bar, result line, status line.
    playbackBar_ = new PlaybackBar(PlaybackBar::Kind::Large, client_);
    // The three panels fill the 96 pixels under the face: 46 for the bar, then 25 and 25 for the
    // two lines, at offsets 0, 46 and 71. layoutClient() repeats these numbers, so change both
    // together.
    playbackBar_->setGeometry(0, kFaceHeight, kClientWidth, 46);
    playbackBar_->setEnabled(false);
    resultLine_ = makeStatusPanel(client_);
    resultLine_->setGeometry(0, kFaceHeight + 46, kClientWidth, 25);
    statusLine_ = makeStatusPanel(client_);
    statusLine_->setGeometry(0, kFaceHeight + 71, kClientWidth, 25);
    stateSwitch_ = new QPushButton(QStringLiteral("表示テスト"), statusLine_);
    stateSwitch_->setGeometry(6, 4, 65, 17);
    stateSwitch_->hide();

    // Comes last because it ends in layoutClient(), which places all the widgets created above.
    applyOuterHeight();
}

// Creation order counts here: the cue player is needed by sound_, sound_ by playback_, and
// playback_ by wireBar(), which copies the pointer.
void MainWindow::wire() {
    cuePlayer_ = new QtCuePlayer(this);
    // The options are callbacks, not values, so a change in the options dialog counts as soon as
    // they are next asked. Before the dialog exists sound is off and the wave paths are empty.
    sound_ = std::make_unique<SoundCues>(
        *cuePlayer_,
        SoundCues::Options{
            [this] { return options_ != nullptr && options_->soundOn(); },
            [this](Cue c) { return options_ != nullptr ? options_->wavePath(c) : QString(); }});
    sound_->onReport = [this](const QString& text) { showNotice(text); };

    playback_ = new PlaybackController(driver_, *this, sound_.get(), this);
    driver_.setEvents(playback_);
    // The hide boxes take over the table's values before painting, and the data panel's text is
    // rebuilt only while the panel is on show.
    connect(playback_, &PlaybackController::tableChanged, this, [this] {
        syncHideBoxesFromTable();
        showPosition();
        tableView_->tableImage()->update();
        if (statePanel_->isVisible())
            statePanel_->setPlainText(replayStateText());
    });
    wireBar(playbackBar_);
    wireBar(tableView_->smallBar());
    keys_ = new TableKeys(*this, [this](TableKeys::Action a) { runTableKey(a); });
    // The opposite direction to tableChanged: here the user's boxes overwrite table_.hideBoxes,
    // and then the position is redrawn.
    connect(tableView_, &TableView::hideBoxesChanged, this, [this] {
        syncHideBoxesToTable();
        // A hand shown or hidden by its box is drawn so at once, not at its player's next move.
        playback_->redrawPosition();
    });

    // The hand analysis over the table: the options box, or the key A while the table is shown.
    tableView_->tableImage()->overlay = [this](QPainter& p) { paintHandAnalysis(p); };
    // The key works through the dialog's check box, so box and key cannot disagree about the
    // state.
    auto* analysisKey = new QShortcut(QKeySequence(Qt::Key_A), this);
    connect(analysisKey, &QShortcut::activated, this, [this] {
        if (tableShown())
            options_->handAnalysisBox()->toggle();
    });

    commands_ = new ScoreCommands(dialogs_, session_, *lists_, paths_.tempFile(), this);
    connect(commands_, &ScoreCommands::textReplaced, this, [this] {
        // Nothing of the last text stays on show.
        setPlaybackEnabled(false, false);
        statusLine_->clear();
        resultLine_->clear();
        statePanel_->clear();
    });
    connect(commands_, &ScoreCommands::recentFilesChanged, this, &MainWindow::fillRecentMenu);
    // While the table is shown the title is left alone; restoreMainCaption() uses the new
    // textName_ later.
    connect(commands_, &ScoreCommands::textShown, this, [this](const QString& name) {
        textName_ = name;
        if (!tableShown())
            setWindowTitle(listCaption());
        // Enter on the game list then starts its first hand.
        lists_->gameList()->setFocus();
    });
    // Choosing a game switches playback off; a handShown with a traceable hand switches it on
    // again.
    connect(lists_, &ScoreLists::gameChosen, this, [this] {
        setPlaybackEnabled(false, false);
        resultLine_->clear(); // the result of the game shown before
    });
    connect(lists_, &ScoreLists::handActivated, this, [this] {
        // As ">": only for a hand that can be traced (the trace command is disabled while it is
        // hidden).
        if (playbackBar_->start->isEnabled())
            playback_->startOrResume();
    });
    connect(lists_, &ScoreLists::handShown, this, [this](bool traceable, const QString& title) {
        statusLine_->setText(title);
        if (traceable)
            setPlaybackEnabled(true, true);
        else {
            // Unlike setPlaybackEnabled(false, false), this leaves the bars themselves as they
            // were and turns off only the trace command and the trace buttons.
            menu_->traceAction()->setEnabled(false);
            playbackBar_->setTraceButtonsEnabled(false);
            tableView_->smallBar()->setTraceButtonsEnabled(false);
        }
    });
    connect(lists_, &ScoreLists::hiddenHandsClicked, this, &MainWindow::applyHiddenHandsMode);
    connect(lists_, &ScoreLists::failed, this, &MainWindow::showError);

    // The commands that replace the score text leave the table first: the lists show the new one.
    connect(menu_->openAction(), &QAction::triggered, this, [this] {
        // The table must be left before the text changes, because the trace on show belongs to the
        // old text. Paste, recent files and dropped files keep the same order.
        leaveTable();
        commands_->askAndOpenFile();
    });
    connect(menu_->saveHandAction(), &QAction::triggered, commands_, &ScoreCommands::saveHand);
    connect(menu_->saveGameAction(), &QAction::triggered, commands_, &ScoreCommands::saveGame);
    connect(menu_->statsAction(), &QAction::triggered, this, &MainWindow::showPlayerStats);
    connect(menu_->copyHandAction(), &QAction::triggered, commands_, &ScoreCommands::copyHand);
    connect(menu_->copyGameAction(), &QAction::triggered, commands_, &ScoreCommands::copyGame);
    connect(menu_->pasteAction(), &QAction::triggered, this, [this] {
        leaveTable();
        commands_->pasteScoreText();
    });
    exports_ = new ExportCommands(dialogs_, session_, *lists_, table_, this);
    connect(menu_->saveJsonAction(), &QAction::triggered, exports_, &ExportCommands::saveJson);
    connect(menu_->copyJsonAction(), &QAction::triggered, exports_, &ExportCommands::copyJson);
    connect(menu_->saveGifAction(), &QAction::triggered, exports_, &ExportCommands::saveGif);
    connect(menu_->exitAction(), &QAction::triggered, this, &MainWindow::exitProgram);
    connect(menu_->optionsAction(), &QAction::triggered, this, &MainWindow::showOptions);
    connect(menu_->versionAction(), &QAction::triggered, this, &MainWindow::showVersion);
    connect(menu_->traceAction(), &QAction::triggered, playback_,
            [this] { playback_->toggleTraceFromMenu(); });
    connect(menu_->zoomFitAction(), &QAction::triggered, this, [this] { zoomTable(TableZoom()); });
    connect(menu_->zoomInAction(), &QAction::triggered, this, [this] {
        // The next step is worked out from the current zoom and the size the picture has now.
        zoomTable(tableView_->tableImage()->zoom().larger(tableView_->tableImage()->size()));
    });
    connect(menu_->zoomOutAction(), &QAction::triggered, this, [this] {
        zoomTable(tableView_->tableImage()->zoom().smaller(tableView_->tableImage()->size()));
    });
    connect(stateSwitch_, &QPushButton::clicked, this, &MainWindow::toggleStatePanel);
}

// Run once for the large bar and once for the small one, so both drive the same controller.
// playback_ must already exist. Rewind and fast forward last as long as the button is held:
// mouseDown starts them and mouseUp stops them.
void MainWindow::wireBar(PlaybackBar* bar) {
    PlaybackController* p = playback_;
    connect(bar->start, &QPushButton::clicked, p, [p] { p->startOrResume(); });
    connect(bar->back, &QPushButton::clicked, p, &PlaybackController::backToLists);
    connect(bar->pause, &QPushButton::clicked, p, &PlaybackController::pause);
    connect(bar->toStart, &QPushButton::clicked, p, &PlaybackController::restartHand);
    connect(bar->rewind, &HoldButton::mouseDown, p, &PlaybackController::startRewind);
    connect(bar->rewind, &HoldButton::mouseUp, p, &PlaybackController::stopRewind);
    connect(bar->fastForward, &HoldButton::mouseDown, p, &PlaybackController::startFastForward);
    connect(bar->fastForward, &HoldButton::mouseUp, p, &PlaybackController::stopFastForward);
    connect(bar->next, &QPushButton::clicked, p, &PlaybackController::nextHand);
    connect(bar->previous, &QPushButton::clicked, p, &PlaybackController::previousHand);
    connect(bar, &PlaybackBar::speedMoved, p, &PlaybackController::applySpeed);
    connect(bar->stepBack, &QPushButton::clicked, p, &PlaybackController::stepBack);
    connect(bar->stepForward, &QPushButton::clicked, p, &PlaybackController::stepForward);
    connect(bar->progress, &SeekBar::seekRequested, p, &PlaybackController::seekToFraction);
}

// The exit command also comes through here, since exitProgram() calls close(). The settings are
// written before the event is accepted.
void MainWindow::closeEvent(QCloseEvent* event) {
    writeSettingsAtClose();
    event->accept();
}

void MainWindow::openAtStart(const QString& file) {
    commands_->openFile(file);
}

void MainWindow::leaveTable() {
    if (tableShown())
        playback_->backToLists();
}

void MainWindow::fillRecentMenu() {
    QMenu* recent = menu_->recentMenu();
    // Clearing deletes the actions the menu owns, and their connections with them, so rebuilding
    // leaves no old entries behind.
    recent->clear();
    int n = 0;
    for (const QString& file : commands_->recentFiles) {
        ++n;
        // The number becomes the mnemonic: on Windows the first file C:/logs/a.txt is listed as
        // "&1 C:\logs\a.txt". The path is put in last, so a percent sign in it is not taken for a
        // placeholder.
        QAction* a =
            recent->addAction(QStringLiteral("&%1 %2").arg(n).arg(QDir::toNativeSeparators(file)));
        // The path is captured by value, as the loop variable refers to a list that may change
        // before the entry is clicked.
        connect(a, &QAction::triggered, this, [this, file] {
            leaveTable();
            commands_->openFile(file);
        });
    }
    recent->setEnabled(n > 0);
}

// Only the first URL decides, and it must be a local file. dropEvent() applies the same test and
// opens that one file, ignoring further ones.
void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls() && !event->mimeData()->urls().isEmpty() &&
        event->mimeData()->urls().first().isLocalFile())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasUrls() || event->mimeData()->urls().isEmpty())
        return;
    const QUrl url = event->mimeData()->urls().first();
    if (!url.isLocalFile())
        return;
    event->acceptProposedAction();
    leaveTable();
    commands_->openFile(url.toLocalFile());
}

void MainWindow::exitProgram() {
    close();
}

// Runs as the overlay of the table widget's painting, so the analysis is brought up to date with
// the driver's model on each repaint. The null test covers painting before the options dialog
// exists.
void MainWindow::paintHandAnalysis(QPainter& p) {
    if (!options_ || !options_->handAnalysis())
        return;
    // The driver's model stands at the position shown.
    const replay::HandModel& model = driver_.model();
    analysis_.update(model.state(), model.moves(), model.played());
    render::AnalysisOverlay::paint(p, table_.sheet, table_.labels, analysis_, table_.labels.front,
                                   table_.hideBoxes);
}

void MainWindow::showOptions() {
    // The dialog is modal and kept for the window's whole life; its changes arrive through the
    // connected signals, not through a result of exec().
    options_->exec();
}

void MainWindow::showVersion() {
    // kVersion begins with a space, which separates it from the name.
    dialogs_.information(this, QStringLiteral("Zuvex") + QString::fromLatin1(kVersion));
}

// Box 0 belongs to the front seat and is cleared whatever the switch says; boxes 1 to 3 follow the
// switch.
void MainWindow::applyHiddenHandsMode() {
    const bool on = lists_->hiddenHandsBox()->isChecked();
    tableView_->hideBox()[0]->setChecked(false);
    for (int i = 1; i < 4; ++i)
        tableView_->hideBox()[i]->setChecked(on);
}

// Table and data panel replace each other. The text is filled in before the panel appears, because
// tableChanged does not refresh it while it is hidden.
void MainWindow::toggleStatePanel() {
    if (!tableView_->isHidden()) {
        tableView_->hide();
        statePanel_->setPlainText(replayStateText());
        statePanel_->show();
    } else {
        tableView_->show();
        statePanel_->hide();
    }
}

void MainWindow::set640x480(bool on) {
    // Set first, since applyOuterHeight() and layoutClient() read it. outerHeight_ likewise has to
    // hold its new value before the call at the end.
    compact_ = on;
    if (on)
        outerHeight_ = kOuterHeightCompact;
    menu_->traceAction()->setVisible(on);
    tableView_->smallBar()->setVisible(on);
    tableView_->relayout();
    resultLine_->setVisible(!on);
    statusLine_->setVisible(!on);
    playbackBar_->setVisible(!on);
    if (!on)
        outerHeight_ = kOuterHeightNormal;
    applyOuterHeight();
}

// The 46 pixels of frame allowance come off the outer height, and the menu bar's real height is
// added back. In the 640 x 480 mode that is 479 - 46 = 433 for the client area, so a 22-pixel menu
// bar gives a window 455 high, not counting the frame.
void MainWindow::applyOuterHeight() {
    const int clientHeight = outerHeight_ - kFrameAllowance;
    const int menuHeight = menuBar()->sizeHint().height();
    if (compact_) {
        // The 640 x 480 mode keeps its one size.
        setWindowState(windowState() & ~Qt::WindowMaximized);
        // A fixed size sets minimum and maximum alike; the normal branch has to replace both, or
        // the window could not be resized after leaving the mode.
        setFixedSize(kClientWidth, clientHeight + menuHeight);
        client_->resize(kClientWidth, clientHeight);
    } else {
        setMinimumSize(kClientWidth, clientHeight + menuHeight);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // A window nobody sized yet (Qt starts it at 640 x 480) takes the designed size; one the
        // user or the settings sized keeps it, growing to the minimum when needed.
        if (!testAttribute(Qt::WA_Resized))
            resize(kClientWidth, clientHeight + menuHeight);
        else if (!isMaximized())
            resize(std::max(width(), kClientWidth), std::max(height(), clientHeight + menuHeight));
        client_->resize(std::max(client_->width(), kClientWidth),
                        std::max(client_->height(), clientHeight));
    }
    // Called directly because a mode change can alter the face's height without changing the
    // client's size, in which case no resize event comes.
    layoutClient();
}

// For a client height of 589 the face gets 493, the bar starts at 493, the result line at 539 and
// the status line at 564, ending at 589. In the 640 x 480 mode the face takes the full height and
// the bars, hidden then, lie below the client's edge. A height under 96 gives a face of 0, never a
// negative one.
void MainWindow::layoutClient() {
    const int w = client_->width();
    const int h = client_->height();
    // The bars keep their heights under the lists; the lists and the table take the rest.
    const int face = compact_ ? h : std::max(h - 96, 0);
    lists_->setGeometry(0, 0, w, face);
    statePanel_->setGeometry(0, 0, w, face);
    // In the 640 x 480 mode the picture with its band is fitted below 1x, beside the small bar's
    // row (TableView::layoutTable).
    tableView_->setGeometry(0, 0, w, face);
    playbackBar_->setGeometry(0, face, w, 46);
    resultLine_->setGeometry(0, face + 46, w, 25);
    statusLine_->setGeometry(0, face + 71, w, 25);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize)
        layoutClient();
    // The event is passed on, not consumed, so normal handling goes ahead.
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::zoomTable(const TableZoom& zoom) {
    tableView_->setZoom(zoom);
}

// panels enables the two bars as a whole; buttons enables the trace buttons on them and the trace
// command in the menu, so all three ways to start a trace agree.
void MainWindow::setPlaybackEnabled(bool panels, bool buttons) {
    playbackBar_->setEnabled(panels);
    tableView_->smallBar()->setEnabled(panels);
    menu_->traceAction()->setEnabled(buttons);
    playbackBar_->setTraceButtonsEnabled(buttons);
    tableView_->smallBar()->setTraceButtonsEnabled(buttons);
}

// Paints only the image held by picture_; callers update the table widget when the change has to
// appear. Sheet, options and hide boxes go in before show(), which paints with them.
void MainWindow::showPosition() {
    // A new sheet repaints the whole table; the same one keeps painting only the changes.
    if (table_.sheet.image().cacheKey() != picture_.sheet().image().cacheKey())
        picture_.setSheet(table_.sheet);
    picture_.setOptions(table_.options);
    picture_.setHideBoxes(table_.hideBoxes);
    // The driver's model stands at the position: the step plays its move once.
    picture_.show(driver_.model().state());
}

void MainWindow::syncHideBoxesToTable() {
    table_.hideBoxes = tableView_->hideBoxes();
}

void MainWindow::syncHideBoxesFromTable() {
    tableView_->setHideBoxesQuietly(table_.hideBoxes);
}

// The result line is hidden in the 640 x 480 mode, so the notice takes the window title there,
// until the next caption replaces it.
void MainWindow::showNotice(const QString& text) {
    if (compact_)
        setWindowTitle(text);
    else
        resultLine_->setText(text);
}

// The seat arrays are read from index 1 to 4. In each block the seat number fills every %1 first,
// then one arg() call with three texts fills %2 to %4 in a single pass, so an inserted text is not
// searched for placeholders.
QString MainWindow::replayStateText() const {
    const table::StateRecord s = table::stateRecord(driver_.model(), table_.labels.front);
    QString text;
    for (std::size_t seat = 1; seat <= 4; ++seat)
        text += QStringLiteral("Tehai[%1]=%2\nFuro[%1]=%3\nSuteMark[%1]=%4\n")
                    .arg(seat)
                    .arg(codec::fromSjis(s.hand[seat]), codec::fromSjis(s.melds[seat]),
                         codec::fromSjis(s.discardMarks[seat]));
    text += QStringLiteral("DoraText=%1\nUraText=%2\nRiichiText=%3\nTumoNo=%4\n")
                .arg(codec::fromSjis(s.dora), codec::fromSjis(s.ura), codec::fromSjis(s.riichi))
                .arg(driver_.nextMove());
    return text;
}

// PlaybackView

bool MainWindow::tableShown() const {
    // isHidden() tells whether the view itself was hidden. isVisible() would also be false while
    // the main window is not on screen.
    return !tableView_->isHidden();
}

void MainWindow::showTable(bool shown) {
    // The lists under the table take no keys or clicks while it is shown.
    lists_->setVisible(!shown);
    tableView_->setVisible(shown);
    // The faces are siblings in the same rectangle, so the table has to be brought to the front.
    if (shown)
        tableView_->raise();
    keys_->setActive(shown);
}

QString MainWindow::handTitle() const {
    return lists_->handTitle();
}

// Without a chosen game and hand it returns a default TraceInput and leaves table_ and the picture
// untouched. Otherwise the labels are built for the same front seat that goes into the input, so
// names and seats match. Options and hide boxes are only stored in table_ here; showPosition()
// hands them to the picture.
TraceInput MainWindow::prepareTrace() {
    TraceInput input;
    if (!session_.hasGame() || !session_.hasHand())
        return input;
    const score::GameView& game = session_.game();
    input.record = session_.hand().lines;
    input.front = lists_->frontSeat();
    input.sannin = game.threePlayer;

    table_.labels =
        render::LabelData::fromViews(game, input.record, session_.handRow(), input.front);
    table_.options = options_->renderOptions();
    syncHideBoxesToTable();
    picture_.setLabels(table_.labels);
    picture_.setFront(input.front);
    return input;
}

bool MainWindow::handTraceable() const {
    // hasHand() comes first so that hand() is asked only when there is one.
    return session_.hasHand() && session_.hand().traceable();
}

bool MainWindow::selectNeighbourHand(int step) {
    return lists_->selectNeighbourHand(step);
}

void MainWindow::setCaption(const QString& caption) {
    setWindowTitle(caption);
}

void MainWindow::restoreMainCaption() {
    setWindowTitle(listCaption());
}

void MainWindow::setStatusLine(const QString& text) {
    statusLine_->setText(text);
}

void MainWindow::setResultLine(const QString& text) {
    resultLine_->setText(text);
}

// The data panel is closed on entering and on leaving the table, so it cannot stay over the next
// face. The back buttons and the menu text follow the same flag.
void MainWindow::setTraceFace(bool inTable) {
    statePanel_->hide();
    playbackBar_->back->setVisible(inTable);
    tableView_->smallBar()->back->setVisible(inTable);
    menu_->traceAction()->setText(
        QString::fromUtf8(inTable ? PlaybackController::kMenuEnd : PlaybackController::kMenuStart));
}

void MainWindow::clearFrontHide() {
    tableView_->hideBox()[0]->setChecked(false);
}

// Both bars get each value, though one is hidden, so a switch of the 640 x 480 mode during a trace
// shows the right position at once.
void MainWindow::setProgress(int position, int maximum) {
    playbackBar_->setProgress(position, maximum);
    tableView_->smallBar()->setProgress(position, maximum);
}

void MainWindow::setMoveCounter(int played, int total) {
    playbackBar_->setMoveCounter(played, total);
    tableView_->smallBar()->setMoveCounter(played, total);
}

void MainWindow::setSpeedControls(int position) {
    playbackBar_->setSpeedQuietly(position);
    tableView_->smallBar()->setSpeedQuietly(position);
    // The label shows the value read back from the large bar's slider after it was set, for
    // example "300ms" when that value is 300.
    playbackBar_->interval->setText(QStringLiteral("%1ms").arg(playbackBar_->speed->value()));
}

int MainWindow::speedPosition() const {
    // Reads the bar that belongs to the current mode, the one the user can move.
    return compact_ ? tableView_->smallBar()->speed->value() : playbackBar_->speed->value();
}

void MainWindow::showError(const QString& text) {
    dialogs_.error(this, text);
}

void MainWindow::showPlayerStats() {
    // A statistics window that already exists as a child is used again, so repeated calls do not
    // pile up windows.
    auto* window = findChild<StatsWindow*>();
    if (window == nullptr)
        window = new StatsWindow(this);
    std::string player;
    const int seat = lists_->frontSeat();
    // The seat must lie within the game's player count, so in a game of three seat 3 falls through
    // to the typed name. Both ways yield Shift-JIS bytes.
    if (session_.hasGame() && seat >= 0 && seat < session_.game().playerCount)
        player = std::string(
            score::layout::bareName(session_.game().playerName[static_cast<std::size_t>(seat)]));
    else
        player = codec::toSjis(lists_->frontNameEdit()->text().trimmed());
    // Nobody chosen and no name typed: the records of every player.
    if (!session_.hasText())
        window->showNotice(QStringLiteral("牌譜ファイルを開いてください"));
    else
        window->start(session_.index().path(), player);
    window->show();
    // A reused window may lie behind others, where show() alone would not bring it forward.
    window->raise();
    window->activateWindow();
}

} // namespace zuvex::app
