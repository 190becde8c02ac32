#include "app/OptionsDialog.h"

#include "app/KeptText.h"
#include "app/UiFonts.h"
#include "codec/SjisCodec.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace zuvex::app {

namespace {

const std::array<const char*, kCueCount> kRowLabels = {"ロン", "ツモ", "リーチ",
                                                       "ポン", "チー", "カン"};

QPushButton* makeButton(QWidget* parent, const QString& caption, int x, int y, int w, int h) {
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(x, y, w, h);
    // Neither OK nor Cancel is the default button: Enter presses nothing by itself.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QLabel* makeRightLabel(QWidget* parent, const QString& text, int right, int y) {
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setGeometry(right - 48, y, 48, 20);
    return l;
}

} // namespace

OptionsDialog::OptionsDialog(UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("Zuvex オプション設定"));
    setFont(UiFonts::dialogFont());
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    buildControls();
}

void OptionsDialog::buildControls() {
    makeRightLabel(this, QStringLiteral("牌画像"), 52, 8);
    bitmapEdit_ = new QLineEdit(this);
    bitmapEdit_->setGeometry(56, 8, 257, 20);
    browseButtons_[0] = makeButton(this, QStringLiteral("参照"), 312, 8, 41, 21);

    auto* group1 = new QGroupBox(QStringLiteral("音声指定"), this);
    group1->setGeometry(8, 40, 377, 193);
    for (int i = 0; i < kCueCount; ++i) {
        const int y = 56 + 24 * i;
        makeRightLabel(this, QString::fromUtf8(kRowLabels[i]), 52, y);
        waveEdits_[i] = new QLineEdit(this);
        waveEdits_[i]->setGeometry(56, y, 257, 20);
        browseButtons_[i + 1] = makeButton(this, QStringLiteral("参照"), 312, y, 41, 21);
    }
    soundBox_ = new QCheckBox(QStringLiteral("音あり"), this);
    soundBox_->setGeometry(56, 208, 233, 17);

    auto* group2 = new QGroupBox(this);
    group2->setGeometry(8, 240, 377, 89);
    tsumogiriBox_ = new QCheckBox(QStringLiteral("つも切りマークを付ける"), group2);
    tsumogiriBox_->setGeometry(16, 16, 153, 17);
    tsumogiriBox_->setChecked(true);
    uraDoraBox_ = new QCheckBox(QStringLiteral("裏ドラを初めから表示する"), group2);
    uraDoraBox_->setGeometry(16, 40, 169, 17);
    kanDoraBox_ = new QCheckBox(QStringLiteral("カンドラを初めから表示する"), group2);
    kanDoraBox_->setGeometry(16, 64, 169, 17);
    compactModeBox_ = new QCheckBox(QStringLiteral("６４０　ｘ　４８０モード"), group2);
    compactModeBox_->setGeometry(192, 16, 161, 17);
    handAnalysisBox_ = new QCheckBox(QStringLiteral("手牌分析を表示する"), group2);
    handAnalysisBox_->setGeometry(192, 40, 161, 17);

    okButton_ = makeButton(this, QStringLiteral("OK"), 112, 336, 75, 25);
    cancelButton_ = makeButton(this, QStringLiteral("キャンセル"), 216, 336, 75, 25);

    // The edits and the sound box lie on the form, over the sound frame.
    group1->lower();

    for (QPushButton* b : browseButtons_)
        connect(b, &QPushButton::clicked, this, [this, b] { browseForFile(b); });
    connect(okButton_, &QPushButton::clicked, this, &OptionsDialog::acceptOptions);
    connect(cancelButton_, &QPushButton::clicked, this, &OptionsDialog::cancelOptions);
    connect(compactModeBox_, &QCheckBox::toggled, this, &OptionsDialog::mode640Changed);
    for (QCheckBox* box : {tsumogiriBox_, uraDoraBox_, kanDoraBox_, handAnalysisBox_})
        connect(box, &QCheckBox::toggled, this, &OptionsDialog::displayOptionsChanged);
}

void OptionsDialog::loadSettings(const Settings& settings, const QString& tileBitmapName) {
    asRead_ = settings;
    OptionValues v;
    v.bitmap = tileBitmapName;
    v.tsumoKiri = settings.tsumoKiri;
    v.uraDora = settings.uraDora;
    v.kanDora = settings.kanDora;
    v.sound = settings.sound;
    v.mode640 = settings.mode640;
    v.handAnalysis = settings.handAnalysis;
    for (int i = 0; i < kCueCount; ++i)
        v.waves[i] = codec::fromSjis(settings.waves[i]);
    setValues(v);
}

void OptionsDialog::storeInto(Settings& settings) const {
    const OptionValues v = values();
    settings.haiBmp = keptBytes(v.bitmap, asRead_.haiBmp);
    settings.tsumoKiri = v.tsumoKiri;
    settings.uraDora = v.uraDora;
    settings.kanDora = v.kanDora;
    settings.sound = v.sound;
    settings.mode640 = v.mode640;
    settings.handAnalysis = v.handAnalysis;
    for (int i = 0; i < kCueCount; ++i)
        settings.waves[i] = keptBytes(v.waves[i], asRead_.waves[i]);
}

OptionValues OptionsDialog::values() const {
    OptionValues v;
    v.bitmap = bitmapEdit_->text();
    v.tsumoKiri = tsumogiriBox_->isChecked();
    v.uraDora = uraDoraBox_->isChecked();
    v.kanDora = kanDoraBox_->isChecked();
    v.sound = soundBox_->isChecked();
    v.mode640 = compactModeBox_->isChecked();
    v.handAnalysis = handAnalysisBox_->isChecked();
    for (int i = 0; i < kCueCount; ++i)
        v.waves[i] = waveEdits_[i]->text();
    return v;
}

void OptionsDialog::setValues(const OptionValues& v) {
    bitmapEdit_->setText(v.bitmap);
    tsumogiriBox_->setChecked(v.tsumoKiri);
    uraDoraBox_->setChecked(v.uraDora);
    kanDoraBox_->setChecked(v.kanDora);
    soundBox_->setChecked(v.sound);
    compactModeBox_->setChecked(v.mode640);
    handAnalysisBox_->setChecked(v.handAnalysis);
    for (int i = 0; i < kCueCount; ++i)
        waveEdits_[i]->setText(v.waves[i]);
}

QString OptionsDialog::bitmapPath() const {
    return bitmapEdit_->text();
}
bool OptionsDialog::soundOn() const {
    return soundBox_->isChecked();
}
QString OptionsDialog::wavePath(Cue cue) const {
    const QLineEdit* edit = waveEdits_[static_cast<int>(cue)];
    return edit->text().isEmpty() ? edit->placeholderText() : edit->text();
}

void OptionsDialog::setDefaultWavePaths(const std::array<QString, kCueCount>& paths) {
    for (int i = 0; i < kCueCount; ++i)
        waveEdits_[i]->setPlaceholderText(paths[static_cast<std::size_t>(i)]);
}
bool OptionsDialog::tsumoKiri() const {
    return tsumogiriBox_->isChecked();
}
bool OptionsDialog::uraDora() const {
    return uraDoraBox_->isChecked();
}
bool OptionsDialog::kanDora() const {
    return kanDoraBox_->isChecked();
}
render::RenderOptions OptionsDialog::renderOptions() const {
    return {tsumoKiri(), uraDora(), kanDora()};
}
bool OptionsDialog::mode640() const {
    return compactModeBox_->isChecked();
}
bool OptionsDialog::handAnalysis() const {
    return handAnalysisBox_->isChecked();
}

void OptionsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        takeSnapshotAndCentre();
}

void OptionsDialog::takeSnapshotAndCentre() {
    snapshot_ = values();
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->geometry();
        const QSize outer = frameGeometry().size();
        move(area.x() + (area.width() - outer.width()) / 2,
             area.y() + (area.height() - outer.height()) / 2);
    }
}

void OptionsDialog::keyPressEvent(QKeyEvent* event) {
    // No button is the cancel button: Escape does not close the dialog.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void OptionsDialog::browseForFile(QAbstractButton* sender) {
    int index = -1;
    for (int i = 0; i < static_cast<int>(browseButtons_.size()); ++i)
        if (browseButtons_[i] == sender)
            index = i;
    if (index < 0)
        return;
    QLineEdit* edit = index == 0 ? bitmapEdit_ : waveEdits_[index - 1];

    UserDialogs::FileRequest request;
    request.filter =
        index == 0 ? QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟ(*.bmp)") : QStringLiteral("ｵｰﾃﾞｨｵ(*.wav)");
    // Before the first choice of a run the dialog opens where the tile bitmap lies.
    request.folder =
        lastFolder_.isEmpty() ? QFileInfo(bitmapEdit_->text()).absolutePath() : lastFolder_;
    if (bitmapEdit_->text().isEmpty() && lastFolder_.isEmpty())
        request.folder.clear();
    const QString chosen = dialogs_.openFile(this, request);
    if (chosen.isEmpty())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    lastFolder_ = QFileInfo(chosen).absolutePath();
    edit->setText(chosen);
    QGuiApplication::restoreOverrideCursor();
}

void OptionsDialog::acceptOptions() {
    QString error;
    if (loadTileBitmap && !loadTileBitmap(bitmapEdit_->text(), &error)) {
        dialogs_.error(this, error);
        return;
    }
    accept();
}

void OptionsDialog::cancelOptions() {
    setValues(snapshot_);
    reject();
}

} // namespace zuvex::app
