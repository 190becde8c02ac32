#include "app/TForm1.h"

#include "app/IniFile.h"
#include "app/KeptText.h"
#include "app/StatsWindow.h"
#include "app/UiFonts.h"
#include "codec/SjisCodec.h"
#include "render/AnalysisOverlay.h"
#include "stats/PlayerName.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSlider>
#include <QUrl>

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

TForm1::TForm1(const AppPaths& paths, UserDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), paths_(paths), dialogs_(dialogs), engine_(renderer_), driver_(engine_) {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(UiFonts::mainFont());
    setWindowTitle(mainCaption());
    setAcceptDrops(true);
    buildForm();
    wire();
    const Settings settings = readSettings();

    // The options dialog comes second; a stored 640 x 480 mode switches this window now.
    options_ = new TForm3(dialogs_, this);
    connect(options_, &TForm3::mode640Changed, this, &TForm1::set640x480);
    connect(options_, &TForm3::displayOptionsChanged, this, [this] {
        renderer_.setOptions(options_->renderOptions());
        MJP->Image1->update(); // the hand analysis may have been switched
    });
    options_->loadTileBitmap = [this](const QString& path, QString* error) {
        return renderer_.loadSheet(path, error);
    };
    options_->loadSettings(settings, haiBmpName_);
    renderer_.setOptions(options_->renderOptions());
}

TForm1::~TForm1() {
    // The controller's timer must not tick into a half-destroyed window.
    if (playback_ != nullptr)
        playback_->timer().stop();
    engine_.setEvents(nullptr);
}

QString TForm1::mainCaption() {
    return QStringLiteral("Zuvex [東風荘] 牌譜トレースプログラム");
}

void TForm1::buildForm() {
    menu_ = new MainMenu(*menuBar(), this);

    client_ = new QWidget(this);
    client_->setFixedSize(kClientWidth, kClientHeight);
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

void TForm1::wire() {
    cuePlayer_ = new QtCuePlayer(this);
    sound_ = std::make_unique<SoundCues>(
        *cuePlayer_,
        SoundCues::Options{
            [this] { return options_ != nullptr && options_->soundOn(); },
            [this](Cue c) { return options_ != nullptr ? options_->wavePath(c) : QString(); }});
    sound_->onReport = [this](const QString& text) { showNotice(text); };

    playback_ = new PlaybackController(driver_, *this, sound_.get(), this);
    engine_.setEvents(playback_);
    renderer_.setRepaintHook([this] { MJP->Image1->update(); });
    connect(playback_, &PlaybackController::tableChanged, this, [this] {
        syncHideBoxesFromRenderer();
        MJP->Image1->update();
        if (Panel2->isVisible())
            Panel2->setPlainText(replayStateText());
    });
    wireBar(Panel1);
    wireBar(MJP->Panel5);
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
    connect(lists_, &ScoreLists::gameChosen, this, [this] { setPlaybackEnabled(false, false); });
    connect(lists_, &ScoreLists::handShown, this, [this](bool traceable, const QString& title) {
        Panel3->setText(title);
        if (traceable)
            setPlaybackEnabled(true, true);
        else {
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
    connect(Button1, &QPushButton::clicked, this, &TForm1::toggleStatePanel);
}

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
}

Settings TForm1::readSettings() {
    IniFile ini;
    const bool exists = ini.load(paths_.iniFile());
    if (!exists) {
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
    asRead_ = s;

    move(s.left, s.top);
    commands_->scoreDir = codec::fromSjis(s.load);
    commands_->saveDir = codec::fromSjis(s.save);
    lists_->UserName->setText(codec::fromSjis(s.user));
    lists_->SyomenCheck->setChecked(s.userCheck);
    Panel1->setSpeedQuietly(s.time);
    MJP->Panel5->setSpeedQuietly(Panel1->speed->value());
    haiBmpName_ = codec::fromSjis(s.haiBmp);

    QString error;
    if (!renderer_.loadSheet(haiBmpName_, &error))
        dialogs_.error(this, error);
    // The interval box and the green table follow also after a bitmap that failed to load, so
    // the box never disagrees with the track bar.
    Panel1->interval->setText(QStringLiteral("%1ms").arg(Panel1->speed->value()));
    renderer_.fillGreen(0, 0, 623, 405);
    return s;
}

Settings TForm1::currentSettings() const {
    Settings s;
    s.left = pos().x();
    s.top = pos().y();
    s.load = keptBytes(commands_->scoreDir, asRead_.load);
    s.save = keptBytes(commands_->saveDir, asRead_.save);
    s.user = keptBytes(lists_->UserName->text(), asRead_.user);
    s.userCheck = lists_->SyomenCheck->isChecked();
    s.time = Panel1->speed->value();
    options_->storeInto(s);
    return s;
}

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
    if (!ini.save(paths_.iniFile(), &error))
        dialogs_.error(this, error);
    sound_->stopAtClose();
    if (QFile::exists(paths_.tempFile()))
        QFile::remove(paths_.tempFile());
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

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (!tableShown() && event->mimeData()->hasUrls() && !event->mimeData()->urls().isEmpty() &&
        event->mimeData()->urls().first().isLocalFile())
        event->acceptProposedAction();
}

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

void TForm1::applyHiddenHandsMode() {
    const bool on = lists_->hiddenHandsBox->isChecked();
    MJP->hideBox[0]->setChecked(false);
    for (int i = 1; i < 4; ++i)
        MJP->hideBox[i]->setChecked(on);
}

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

void TForm1::applyOuterHeight() {
    const int clientHeight = outerHeight_ - kFrameAllowance;
    client_->setFixedSize(kClientWidth, clientHeight);
    const int menuHeight = menuBar()->sizeHint().height();
    setFixedSize(kClientWidth, clientHeight + menuHeight);
}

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

void TForm1::syncHideBoxesFromRenderer() {
    MJP->setHideBoxesQuietly(renderer_.hideBoxes());
}

void TForm1::showNotice(const QString& text) {
    if (compact_)
        setWindowTitle(text);
    else
        Panel4->setText(text);
}

QString TForm1::replayStateText() const {
    const replay::ReplayState& s = engine_.state();
    QString text;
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
    return !MJP->isHidden();
}

void TForm1::showTable(bool shown) {
    MJP->setVisible(shown);
    if (shown)
        MJP->raise();
}

QString TForm1::handTitle() const {
    return lists_->handTitle();
}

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
    setWindowTitle(mainCaption());
}

void TForm1::setStatusLine(const QString& text) {
    Panel3->setText(text);
}

void TForm1::setResultLine(const QString& text) {
    Panel4->setText(text);
}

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

void TForm1::setProgress(int position, int maximum) {
    Panel1->setProgress(position, maximum);
    MJP->Panel5->setProgress(position, maximum);
}

void TForm1::setSpeedControls(int position) {
    Panel1->setSpeedQuietly(position);
    MJP->Panel5->setSpeedQuietly(position);
    Panel1->interval->setText(QStringLiteral("%1ms").arg(Panel1->speed->value()));
}

int TForm1::speedPosition() const {
    return compact_ ? MJP->Panel5->speed->value() : Panel1->speed->value();
}

void TForm1::showError(const QString& text) {
    dialogs_.error(this, text);
}

void TForm1::showPlayerStats() {
    auto* window = findChild<StatsWindow*>();
    if (window == nullptr)
        window = new StatsWindow(this);
    std::string player;
    const int seat = lists_->frontSeat();
    if (session_.hasGame() && seat >= 0 && seat < session_.game().playerCount)
        player = stats::bareName(session_.game().playerName[static_cast<std::size_t>(seat)]);
    else
        player = codec::toSjis(lists_->UserName->text().trimmed());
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
