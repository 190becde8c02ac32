/*
 * Builds the main window and ties its parts together: score lists, replay table, two playback
 * bars, options dialog and menus. Signals from the lists, menus and bars go to command objects or
 * to the playback controller, which drives the engine and calls back here through the view methods
 * at the end to switch between lists and table and to update both bars. Construction order
 * matters: widgets first, then the wiring that uses them, then the stored settings, and the
 * options dialog last. Window size and layout depend on the shared compact_ flag and outerHeight_,
 * so a mode change sets these before laying out.
 */
#include "app/TForm1.h"

#include "app/IniFile.h"
#include "app/KeptText.h"
#include "app/StatsWindow.h"
#include "app/UiFonts.h"
#include "codec/SjisCodec.h"
#include "render/AnalysisOverlay.h"
#include "score/ScoreLayout.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSlider>
#include <QUrl>

#include <algorithm>

namespace zuvex::app {

namespace {

QLabel* makeStatusPanel(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setLineWidth(1);
    l->setIndent(4);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

} // namespace

// The members lean on each other: engine_ is given renderer_, and driver_ is given engine_. In the
// body, wire() needs the widgets of buildForm(), and readSettings() fills fields of commands_ and
// lists_, which exist only after both. The settings it returns are kept in a local until the
// options dialog has been created.
TForm1::TForm1(const AppPaths& paths, UserDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), paths_(paths), dialogs_(dialogs), engine_(renderer_), driver_(engine_) {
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
    options_ = new TForm3(dialogs_, this);
    // Connected before loadSettings() runs, because a signal sent while the settings are being
    // loaded would otherwise find no receiver.
    connect(options_, &TForm3::mode640Changed, this, &TForm1::set640x480);
    connect(options_, &TForm3::displayOptionsChanged, this, [this] {
        renderer_.setOptions(options_->renderOptions());
        MJP->Image1->update(); // the hand analysis may have been switched
    });
    options_->loadTileBitmap = [this](const QString& path, QString* error) {
        return renderer_.loadSheet(path, error);
    };
    options_->loadSettings(settings, haiBmpName_);
    options_->setDefaultWavePaths(paths_.defaultCues());
    renderer_.setOptions(options_->renderOptions());
}

TForm1::~TForm1() {
    // The controller's timer must not tick into a half-destroyed window.
    if (playback_ != nullptr)
        playback_->timer().stop();
    // The engine is a member and goes before the base class deletes the child objects, so the link
    // from engine to controller is cut here while both still exist.
    engine_.setEvents(nullptr);
}

QString TForm1::mainCaption() {
    return QStringLiteral("Zuvex [東風荘] 牌譜トレースプログラム");
}

// Gives the caption for the lists: the bare program caption while no text has a name, otherwise
// that caption followed by " - " and the name, so a text named "a.txt" ends the title with " -
// a.txt".
QString TForm1::listCaption() const {
    return textName_.isEmpty() ? mainCaption() : mainCaption() + QStringLiteral(" - ") + textName_;
}

// Receives the actions of keys_, which showTable() switches on and off with the table. Each action
// calls the controller directly, as the bar buttons do, so the keys hold no playback state of
// their own.
void TForm1::runTableKey(TableKeys::Action action) {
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

// Creates the widgets at their designed places. The bottom rows stack without gaps: the bar at 437
// is 46 high, so the result line starts at 483, the status line at 508, and the stack ends at 533.
// applyOuterHeight() comes last because it ends in layoutClient(), which dereferences the lists,
// the table and all the panels.
void TForm1::buildForm() {
    menu_ = new MainMenu(*menuBar(), this);

    client_ = new QWidget(this);
    client_->resize(kClientWidth, kClientHeight);
    // The filter calls layoutClient() on a resize of client_, so the panels must be created before
    // such an event is delivered.
    client_->installEventFilter(this);
    setCentralWidget(client_);

    lists_ = new ScoreLists(session_, client_);

    Panel2 = new QPlainTextEdit(client_);
    Panel2->setGeometry(0, 0, kClientWidth, 437);
    Panel2->setReadOnly(true);
    Panel2->setLineWrapMode(QPlainTextEdit::NoWrap);
    Panel2->hide();

    MJP = new TableView(renderer_.image(), client_);
    MJP->hide();

    // Bottom-aligned panels, from the top: playback bar, result line, status line.
    Panel1 = new PlaybackBar(PlaybackBar::Kind::Large, client_);
    Panel1->setGeometry(0, 437, kClientWidth, 46);
    Panel1->setEnabled(false);
    Panel4 = makeStatusPanel(client_);
    Panel4->setGeometry(0, 483, kClientWidth, 25);
    Panel3 = makeStatusPanel(client_);
    Panel3->setGeometry(0, 508, kClientWidth, 25);
    Button1 = new QPushButton(QStringLiteral("表示テスト"), Panel3);
    Button1->setGeometry(6, 4, 65, 17);
    Button1->hide();

    applyOuterHeight();
}

// Creates the helper objects and connects them. The order follows their needs: the cue player
// before the sound cues that use it, those before the controller that receives them, and the
// controller before wireBar(), which copies the playback_ pointer into its connections.
void TForm1::wire() {
    cuePlayer_ = new QtCuePlayer(this);
    // Both callbacks test options_ because the dialog is created only after wire() has returned.
    // Until then sound counts as off and the cue paths are empty.
    sound_ = std::make_unique<SoundCues>(
        *cuePlayer_,
        SoundCues::Options{
            [this] { return options_ != nullptr && options_->soundOn(); },
            [this](Cue c) { return options_ != nullptr ? options_->wavePath(c) : QString(); }});
    sound_->onReport = [this](const QString& text) { showNotice(text); };

    playback_ = new PlaybackController(driver_, *this, sound_.get(), this);
    engine_.setEvents(playback_);
    renderer_.setRepaintHook([this] { MJP->Image1->update(); });
    // After a table change the hide boxes are first matched to the renderer, then the picture is
    // repainted. The state text is rebuilt only while its panel is visible, which spares the work
    // during normal playback.
    connect(playback_, &PlaybackController::tableChanged, this, [this] {
        syncHideBoxesFromRenderer();
        MJP->Image1->update();
        if (Panel2->isVisible())
            Panel2->setPlainText(replayStateText());
    });
    wireBar(Panel1);
    wireBar(MJP->Panel5);
    keys_ = new TableKeys(*this, [this](TableKeys::Action a) { runTableKey(a); });
    connect(MJP, &TableView::hideBoxesChanged, this, &TForm1::syncHideBoxesToRenderer);

    // The hand analysis over the table: the options box, or the key A while the table is shown.
    MJP->Image1->overlay = [this](QPainter& p) { paintHandAnalysis(p); };
    auto* analysisKey = new QShortcut(QKeySequence(Qt::Key_A), this);
    connect(analysisKey, &QShortcut::activated, this, [this] {
        if (tableShown())
            options_->handAnalysisBox->toggle();
    });

    commands_ = new ScoreCommands(dialogs_, session_, *lists_, paths_.tempFile(), this);
    connect(commands_, &ScoreCommands::textReplaced, this,
            [this] { setPlaybackEnabled(false, false); });
    // The name is stored in any case, but the title changes only while the lists are shown. During
    // a trace the title belongs to the controller, and restoreMainCaption() later picks up the
    // stored name.
    connect(commands_, &ScoreCommands::textShown, this, [this](const QString& name) {
        textName_ = name;
        if (!tableShown())
            setWindowTitle(listCaption());
        // Enter on the game list then starts its first hand.
        lists_->ListBox1->setFocus();
    });
    // Choosing a game switches playback off until handShown reports a traceable hand, so the bars
    // cannot act on a hand of the game shown before.
    connect(lists_, &ScoreLists::gameChosen, this, [this] {
        setPlaybackEnabled(false, false);
        Panel4->clear(); // the result of the game shown before
    });
    connect(lists_, &ScoreLists::handActivated, this, [this] {
        // As ">": only for a hand that can be traced (N3 is disabled while it is hidden).
        if (Panel1->start->isEnabled())
            playback_->startOrResume();
    });
    connect(lists_, &ScoreLists::handShown, this, [this](bool traceable, const QString& title) {
        Panel3->setText(title);
        if (traceable)
            setPlaybackEnabled(true, true);
        else {
            // For a hand that cannot be traced only the menu item and the trace buttons go off.
            // The panels keep the state they had, unlike setPlaybackEnabled(false, false), which
            // disables the whole bars.
            menu_->N3->setEnabled(false);
            Panel1->setTraceButtonsEnabled(false);
            MJP->Panel5->setTraceButtonsEnabled(false);
        }
    });
    connect(lists_, &ScoreLists::hiddenHandsClicked, this, &TForm1::applyHiddenHandsMode);
    connect(lists_, &ScoreLists::failed, this, &TForm1::showError);

    connect(menu_->Open1, &QAction::triggered, commands_, &ScoreCommands::askAndOpenFile);
    connect(menu_->Save1, &QAction::triggered, commands_, &ScoreCommands::saveHand);
    connect(menu_->SaveAs1, &QAction::triggered, commands_, &ScoreCommands::saveGame);
    connect(menu_->PlayerStats, &QAction::triggered, this, &TForm1::showPlayerStats);
    connect(menu_->Copy1, &QAction::triggered, commands_, &ScoreCommands::copyHand);
    connect(menu_->c1, &QAction::triggered, commands_, &ScoreCommands::copyGame);
    connect(menu_->N2, &QAction::triggered, commands_, &ScoreCommands::pasteScoreText);
    exports_ = new ExportCommands(dialogs_, session_, *lists_, renderer_, this);
    connect(menu_->SaveJson, &QAction::triggered, exports_, &ExportCommands::saveJson);
    connect(menu_->CopyJson, &QAction::triggered, exports_, &ExportCommands::copyJson);
    connect(menu_->SaveGif, &QAction::triggered, exports_, &ExportCommands::saveGif);
    connect(menu_->Exit1, &QAction::triggered, this, &TForm1::exitProgram);
    connect(menu_->Option, &QAction::triggered, this, &TForm1::showOptions);
    connect(menu_->VerDisp, &QAction::triggered, this, &TForm1::showVersion);
    connect(menu_->N3, &QAction::triggered, playback_,
            [this] { playback_->toggleTraceFromMenu(); });
    connect(menu_->zoomFit, &QAction::triggered, this, [this] { zoomTable(TableZoom()); });
    // The next zoom step is worked out from the current zoom together with the present size of the
    // image area, so it is computed at the moment of the click and not stored.
    connect(menu_->zoomIn, &QAction::triggered, this,
            [this] { zoomTable(MJP->Image1->zoom().larger(MJP->Image1->size())); });
    connect(menu_->zoomOut, &QAction::triggered, this,
            [this] { zoomTable(MJP->Image1->zoom().smaller(MJP->Image1->size())); });
    connect(Button1, &QPushButton::clicked, this, &TForm1::toggleStatePanel);
}

// Connects one bar to the controller. It runs once for the large bar and once for the bar inside
// the table, so both give the same commands. Rewind and fast forward last as long as the button is
// held: mouse down starts them and mouse up stops them.
void TForm1::wireBar(PlaybackBar* bar) {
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

// Loads the ini file and applies it to the window, the lists, the bars and the renderer. What
// concerns the options dialog is left to the caller, since options_ does not exist yet; the
// settings are returned for that.
Settings TForm1::readSettings() {
    IniFile ini;
    const bool exists = ini.load(paths_.iniFile());
    if (!exists) {
        // Without an ini file the window is centred on its screen. On a screen 1920 wide starting
        // at 0, a frame 640 wide goes to x = (1920 - 640) / 2 = 640. The place reached here
        // becomes the default handed to Settings::read().
        const QRect screen = this->screen() != nullptr ? this->screen()->geometry() : QRect();
        const QSize outer = frameGeometry().size();
        move(screen.x() + (screen.width() - outer.width()) / 2,
             screen.y() + (screen.height() - outer.height()) / 2);
    } else {
        move(Settings::kDesignedLeft, Settings::kDesignedTop);
    }
    Settings defaults;
    defaults.left = pos().x();
    defaults.top = pos().y();
    defaults.haiBmp = codec::toSjis(paths_.defaultBitmap());
    const Settings s = Settings::read(ini, defaults);
    // Kept for currentSettings(), which falls back on these values when the present window size or
    // place should not be stored.
    asRead_ = s;

    move(s.left, s.top);
    commands_->scoreDir = codec::fromSjis(s.load);
    commands_->saveDir = codec::fromSjis(s.save);
    lists_->UserName->setText(codec::fromSjis(s.user));
    lists_->SyomenCheck->setChecked(s.userCheck);
    Panel1->setSpeedQuietly(s.time);
    // The second bar takes the value the first bar's control actually holds, not s.time, so both
    // start at the same position even if the control adjusted the number.
    MJP->Panel5->setSpeedQuietly(Panel1->speed->value());
    haiBmpName_ = codec::fromSjis(s.haiBmp);
    // A width or height of zero or less counts as no stored size, and the window keeps the one
    // from buildForm(). Smaller stored sizes are raised to the minimum.
    if (s.width > 0 && s.height > 0)
        resize(std::max(s.width, minimumWidth()), std::max(s.height, minimumHeight()));
    MJP->setZoom(TableZoom::fromSetting(s.zoom));
    if (s.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);

    QString error;
    if (!renderer_.loadSheet(haiBmpName_, &error))
        dialogs_.error(this, error);
    // The interval box and the green table follow also after a bitmap that failed to load, so
    // the box never disagrees with the track bar.
    Panel1->interval->setText(QStringLiteral("%1ms").arg(Panel1->speed->value()));
    renderer_.fillGreen(0, 0, 623, 405);
    return s;
}

// Collects what is to be stored from the live widgets. The options dialog writes its part into the
// same struct at the end, so it has the last word on any field it sets.
Settings TForm1::currentSettings() const {
    Settings s;
    // A maximised window keeps the place and size it had before, as read at the start.
    const bool normal = !isMaximized() && !compact_;
    s.left = isMaximized() ? asRead_.left : pos().x();
    s.top = isMaximized() ? asRead_.top : pos().y();
    // Width and height also fall back in the 640 x 480 mode, whose fixed size would otherwise
    // replace the size the user gave the normal window. The position is still taken live there, as
    // that window can be moved.
    s.width = normal ? width() : asRead_.width;
    s.height = normal ? height() : asRead_.height;
    s.maximized = isMaximized();
    s.zoom = MJP->Image1->zoom().toSetting();
    s.load = keptBytes(commands_->scoreDir, asRead_.load);
    s.save = keptBytes(commands_->saveDir, asRead_.save);
    s.user = keptBytes(lists_->UserName->text(), asRead_.user);
    s.userCheck = lists_->SyomenCheck->isChecked();
    s.time = Panel1->speed->value();
    options_->storeInto(s);
    return s;
}

// Runs once, however often a close event arrives; closed_ guards the second pass. The timer stops
// first, because a dialog reporting a failed save runs an event loop in which playback could go on
// ticking.
void TForm1::writeSettingsAtClose() {
    if (closed_)
        return;
    closed_ = true;
    playback_->timer().stop();
    haiBmpName_ = options_->bitmapPath();
    IniFile ini;
    ini.load(paths_.iniFile()); // keys of others stay where they are
    currentSettings().write(ini);
    QString error;
    // A failed save is reported, but the clean-up below still runs and closeEvent() still accepts
    // the event, so an unwritable ini file does not keep the program open.
    if (!ini.save(paths_.iniFile(), &error))
        dialogs_.error(this, error);
    sound_->stopAtClose();
    if (QFile::exists(paths_.tempFile()))
        QFile::remove(paths_.tempFile());
    // The session is emptied before the lists are told, as they are refreshed from it.
    session_.replaceText(score::ScoreIndex{});
    lists_->showNewText();
}

void TForm1::closeEvent(QCloseEvent* event) {
    writeSettingsAtClose();
    event->accept();
}

void TForm1::openAtStart(const QString& file) {
    commands_->openFile(file);
}

// Accepts a drag only while the lists are shown and when its first URL is a local file. The other
// URLs are not looked at.
void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (!tableShown() && event->mimeData()->hasUrls() && !event->mimeData()->urls().isEmpty() &&
        event->mimeData()->urls().first().isLocalFile())
        event->acceptProposedAction();
}

// Repeats the tests of dragEnterEvent() for the moment of the drop. When several files are
// dropped, only the first is opened.
void TForm1::dropEvent(QDropEvent* event) {
    if (tableShown() || !event->mimeData()->hasUrls() || event->mimeData()->urls().isEmpty())
        return;
    const QUrl url = event->mimeData()->urls().first();
    if (!url.isLocalFile())
        return;
    event->acceptProposedAction();
    commands_->openFile(url.toLocalFile());
}

void TForm1::exitProgram() {
    close();
}

// Runs as the overlay of the table image, so analysis_ is brought up to the current state and move
// number on each paint before it is drawn. The renderer's hide boxes are passed along for the
// drawing. options_ is tested because the overlay is installed before the dialog exists.
void TForm1::paintHandAnalysis(QPainter& p) {
    if (!options_ || !options_->handAnalysis())
        return;
    analysis_.update(engine_.state(), engine_.moves(), driver_.tumoNo());
    render::AnalysisOverlay::paint(p, renderer_.sheet(), renderer_.labels(), analysis_,
                                   renderer_.hideBoxes());
}

void TForm1::showOptions() {
    options_->exec();
}

void TForm1::showVersion() {
    dialogs_.information(this, QStringLiteral("Zuvex") + QString::fromLatin1(kVersion));
}

// Box 0, the front seat, is always cleared, while boxes 1 to 3 take the state of the hidden-hands
// box. Changes reach the renderer through hideBoxesChanged and syncHideBoxesToRenderer().
void TForm1::applyHiddenHandsMode() {
    const bool on = lists_->hiddenHandsBox->isChecked();
    MJP->hideBox[0]->setChecked(false);
    for (int i = 1; i < 4; ++i)
        MJP->hideBox[i]->setChecked(on);
}

// Swaps the table for a text dump of the replay state, and back. The text is filled in before the
// panel appears; from then on the tableChanged handler keeps it current.
void TForm1::toggleStatePanel() {
    if (!MJP->isHidden()) {
        MJP->hide();
        Panel2->setPlainText(replayStateText());
        Panel2->show();
    } else {
        MJP->show();
        Panel2->hide();
    }
}

// In the 640 x 480 mode the bar inside the table and the menu item N3 take over from the large bar
// and the two lines below it. compact_ is set first because applyOuterHeight() and layoutClient()
// both read it.
void TForm1::set640x480(bool on) {
    compact_ = on;
    if (on)
        outerHeight_ = kOuterHeightCompact;
    menu_->N3->setVisible(on);
    MJP->Panel5->setVisible(on);
    Panel4->setVisible(!on);
    Panel3->setVisible(!on);
    Panel1->setVisible(!on);
    if (!on)
        outerHeight_ = kOuterHeightNormal;
    applyOuterHeight();
}

// Turns the designed outer height into a client height and sets the window limits for the current
// mode. The menu height comes from the size hint, which is available before the menu bar has been
// laid out.
void TForm1::applyOuterHeight() {
    const int clientHeight = outerHeight_ - kFrameAllowance;
    const int menuHeight = menuBar()->sizeHint().height();
    if (compact_) {
        // The 640 x 480 mode keeps its one size.
        setWindowState(windowState() & ~Qt::WindowMaximized);
        setFixedSize(kClientWidth, clientHeight + menuHeight);
        client_->resize(kClientWidth, clientHeight);
    } else {
        setMinimumSize(kClientWidth, clientHeight + menuHeight);
        // setFixedSize() in the other mode set the maximum as well as the minimum, so the maximum
        // must be lifted here or the window could not be enlarged after leaving that mode.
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
    // Called directly because a resize to the same size sends no resize event, while the switch of
    // compact_ alone already changes the layout.
    layoutClient();
}

// The 96 pixels are the bar (46) and two lines (25 each). A client 533 high gives face = 437, and
// the rows start at 437, 483 and 508, as in buildForm(). In the 640 x 480 mode face is the full
// height, and the three rows land below the client area, where set640x480() has them hidden.
void TForm1::layoutClient() {
    const int w = client_->width();
    const int h = client_->height();
    // The bars keep their heights under the lists; the lists and the table take the rest.
    const int face = compact_ ? h : std::max(h - 96, 0);
    lists_->setGeometry(0, 0, w, face);
    Panel2->setGeometry(0, 0, w, face);
    // In the 640 x 480 mode the table runs 4 pixels past the client area, as designed, so it
    // is shown at 1x.
    MJP->setGeometry(0, 0, w, std::max(face, 437));
    Panel1->setGeometry(0, face, w, 46);
    Panel4->setGeometry(0, face + 46, w, 25);
    Panel3->setGeometry(0, face + 71, w, 25);
}

// Only watches the resize; the event is passed on, so client_ still handles it itself.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize)
        layoutClient();
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::zoomTable(const TableZoom& zoom) {
    MJP->setZoom(zoom);
}

// The first flag enables the bars as a whole, the second the trace buttons in them and the menu
// item N3. Both bars are set alike, so a change of mode shows the same state.
void TForm1::setPlaybackEnabled(bool panels, bool buttons) {
    Panel1->setEnabled(panels);
    MJP->Panel5->setEnabled(panels);
    menu_->N3->setEnabled(buttons);
    Panel1->setTraceButtonsEnabled(buttons);
    MJP->Panel5->setTraceButtonsEnabled(buttons);
}

void TForm1::syncHideBoxesToRenderer() {
    renderer_.setHideBoxes(MJP->hideBoxes());
}

// Uses the quiet setter because an announced change would come back through hideBoxesChanged and
// be written to the renderer again.
void TForm1::syncHideBoxesFromRenderer() {
    MJP->setHideBoxesQuietly(renderer_.hideBoxes());
}

// Panel4 is hidden in the 640 x 480 mode, so the notice goes into the window title there.
void TForm1::showNotice(const QString& text) {
    if (compact_)
        setWindowTitle(text);
    else
        Panel4->setText(text);
}

QString TForm1::replayStateText() const {
    const replay::ReplayState& s = engine_.state();
    QString text;
    // Seats are numbered from 1 here, so index 0 of the arrays is not printed. The first arg()
    // puts the seat into all three %1 marks; the three texts then fill %2 to %4 in a single call,
    // so a percent sign inside one text is not taken for the place of the next.
    for (int seat = 1; seat <= 4; ++seat)
        text += QStringLiteral("Tehai[%1]=%2\nFuro[%1]=%3\nSuteMark[%1]=%4\n")
                    .arg(seat)
                    .arg(codec::fromSjis(s.Tehai[seat]), codec::fromSjis(s.Furo[seat]),
                         codec::fromSjis(s.SuteMark[seat]));
    text += QStringLiteral("DoraText=%1\nUraText=%2\nRiichiText=%3\nTumoNo=%4\n")
                .arg(codec::fromSjis(s.DoraText), codec::fromSjis(s.UraText),
                     codec::fromSjis(s.RiichiText))
                .arg(driver_.tumoNo());
    return text;
}

// PlaybackView

bool TForm1::tableShown() const {
    // isHidden() reports whether the table itself was hidden, whereas isVisible() would also be
    // false while the main window is not yet on screen.
    return !MJP->isHidden();
}

// Switches between lists and table. The table is raised because panels created after it lie above
// it, and its geometry can overlap them. The table keys are active only while it is shown, so they
// do not interfere with the lists.
void TForm1::showTable(bool shown) {
    // The lists under the table take no keys or clicks while it is shown.
    lists_->setVisible(!shown);
    MJP->setVisible(shown);
    if (shown)
        MJP->raise();
    keys_->setActive(shown);
}

QString TForm1::handTitle() const {
    return lists_->handTitle();
}

// Returns the input for a trace and also prepares the renderer: labels, drawing options and hide
// boxes are set for the selected hand. Without a game or a hand the input stays in its default
// state and the renderer is left untouched.
TraceInput TForm1::traceInput() {
    TraceInput input;
    if (!session_.hasGame() || !session_.hasHand())
        return input;
    const score::GameView& game = session_.game();
    input.record = session_.hand().lines;
    input.front = lists_->frontSeat();
    input.sannin = game.sanninFlag;

    renderer_.setLabels(
        render::LabelData::fromViews(game, input.record, session_.handRow(), input.front));
    renderer_.setOptions(options_->renderOptions());
    syncHideBoxesToRenderer();
    return input;
}

bool TForm1::handTraceable() const {
    return session_.hasHand() && session_.hand().traceable();
}

bool TForm1::selectNeighbourHand(int step) {
    return lists_->selectNeighbourHand(step);
}

void TForm1::setCaption(const QString& caption) {
    setWindowTitle(caption);
}

void TForm1::restoreMainCaption() {
    setWindowTitle(listCaption());
}

void TForm1::setStatusLine(const QString& text) {
    Panel3->setText(text);
}

void TForm1::setResultLine(const QString& text) {
    Panel4->setText(text);
}

// Sets the controls for tracing or for the lists: the back buttons show only in the table, N3
// changes its text between start and end, and the menus are disabled for the length of the trace.
// The state text is hidden either way.
void TForm1::setTraceFace(bool inTable) {
    Panel2->hide();
    Panel1->back->setVisible(inTable);
    MJP->Panel5->back->setVisible(inTable);
    menu_->N3->setText(
        QString::fromUtf8(inTable ? PlaybackController::kMenuEnd : PlaybackController::kMenuStart));
    menu_->setMenusEnabled(!inTable);
}

void TForm1::clearFrontHide() {
    MJP->hideBox[0]->setChecked(false);
}

// Both bars are updated, including the hidden one, so that a switch of the 640 x 480 mode during a
// trace shows the right position at once.
void TForm1::setProgress(int position, int maximum) {
    Panel1->setProgress(position, maximum);
    MJP->Panel5->setProgress(position, maximum);
}

void TForm1::setMoveCounter(int played, int total) {
    Panel1->setMoveCounter(played, total);
    MJP->Panel5->setMoveCounter(played, total);
}

void TForm1::setSpeedControls(int position) {
    Panel1->setSpeedQuietly(position);
    MJP->Panel5->setSpeedQuietly(position);
    // The label shows the value the control holds after the change, not the requested position, so
    // the two agree.
    Panel1->interval->setText(QStringLiteral("%1ms").arg(Panel1->speed->value()));
}

// Reads the bar in use in the current mode, since that is the one the user can move.
int TForm1::speedPosition() const {
    return compact_ ? MJP->Panel5->speed->value() : Panel1->speed->value();
}

void TForm1::showError(const QString& text) {
    dialogs_.error(this, text);
}

// Reuses the one statistics window if it was created before; otherwise it makes one as a child,
// which is deleted with this window.
void TForm1::showPlayerStats() {
    auto* window = findChild<StatsWindow*>();
    if (window == nullptr)
        window = new StatsWindow(this);
    std::string player;
    const int seat = lists_->frontSeat();
    // The player at the front seat is preferred. The seat must lie below playerCount: with three
    // players seat 3 fails the test, and the name typed in the user box is used instead. That name
    // is converted to the same byte encoding as the names in the score.
    if (session_.hasGame() && seat >= 0 && seat < session_.game().playerCount)
        player = std::string(
            score::layout::bareName(session_.game().playerName[static_cast<std::size_t>(seat)]));
    else
        player = codec::toSjis(lists_->UserName->text().trimmed());
    // The missing file is checked first, so the index path is read only when a text is open, and a
    // user without a file is not asked to choose a player.
    if (!session_.hasText())
        window->showNotice(QStringLiteral("牌譜ファイルを開いてください"));
    else if (player.empty())
        window->showNotice(QStringLiteral("正面にする人を選択してください"));
    else
        window->start(session_.index().path(), player);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace zuvex::app
