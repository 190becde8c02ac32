#include "app/TForm3.h"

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

TForm3::TForm3(UserDialogs& dialogs, QWidget* parent) : QDialog(parent), dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("Zuvex オプション設定"));
    setFont(UiFonts::dialogFont());
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    buildControls();
}

void TForm3::buildControls() {
    makeRightLabel(this, QStringLiteral("牌画像"), 52, 8);
    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(56, 8, 257, 20);
    browseButtons[0] = makeButton(this, QStringLiteral("参照"), 312, 8, 41, 21);

    auto* group1 = new QGroupBox(QStringLiteral("音声指定"), this);
    group1->setGeometry(8, 40, 377, 193);
    for (int i = 0; i < kCueCount; ++i) {
        const int y = 56 + 24 * i;
        makeRightLabel(this, QString::fromUtf8(kRowLabels[i]), 52, y);
        waveEdits[i] = new QLineEdit(this);
        waveEdits[i]->setGeometry(56, y, 257, 20);
        browseButtons[i + 1] = makeButton(this, QStringLiteral("参照"), 312, y, 41, 21);
    }
    CheckBox4 = new QCheckBox(QStringLiteral("音あり"), this);
    CheckBox4->setGeometry(56, 208, 233, 17);

    auto* group2 = new QGroupBox(this);
    group2->setGeometry(8, 240, 377, 89);
    CheckBox1 = new QCheckBox(QStringLiteral("つも切りマークを付ける"), group2);
    CheckBox1->setGeometry(16, 16, 153, 17);
    CheckBox1->setChecked(true);
    CheckBox2 = new QCheckBox(QStringLiteral("裏ドラを初めから表示する"), group2);
    CheckBox2->setGeometry(16, 40, 169, 17);
    CheckBox3 = new QCheckBox(QStringLiteral("カンドラを初めから表示する"), group2);
    CheckBox3->setGeometry(16, 64, 169, 17);
    compactModeBox = new QCheckBox(QStringLiteral("６４０　ｘ　４８０モード"), group2);
    compactModeBox->setGeometry(192, 16, 161, 17);
    handAnalysisBox = new QCheckBox(QStringLiteral("手牌分析を表示する"), group2);
    handAnalysisBox->setGeometry(192, 40, 161, 17);

    Button2 = makeButton(this, QStringLiteral("OK"), 112, 336, 75, 25);
    Button3 = makeButton(this, QStringLiteral("キャンセル"), 216, 336, 75, 25);

    // The edits and the sound box lie on the form, over the sound frame.
    group1->lower();

    for (QPushButton* b : browseButtons)
        connect(b, &QPushButton::clicked, this, [this, b] { browseForFile(b); });
    connect(Button2, &QPushButton::clicked, this, &TForm3::acceptOptions);
    connect(Button3, &QPushButton::clicked, this, &TForm3::cancelOptions);
    connect(compactModeBox, &QCheckBox::toggled, this, &TForm3::mode640Changed);
    for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3, handAnalysisBox})
        connect(box, &QCheckBox::toggled, this, &TForm3::displayOptionsChanged);
}

void TForm3::loadSettings(const Settings& settings, const QString& haiBmpName) {
    asRead_ = settings;
    OptionValues v;
    v.bitmap = haiBmpName;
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

void TForm3::storeInto(Settings& settings) const {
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

OptionValues TForm3::values() const {
    OptionValues v;
    v.bitmap = Edit1->text();
    v.tsumoKiri = CheckBox1->isChecked();
    v.uraDora = CheckBox2->isChecked();
    v.kanDora = CheckBox3->isChecked();
    v.sound = CheckBox4->isChecked();
    v.mode640 = compactModeBox->isChecked();
    v.handAnalysis = handAnalysisBox->isChecked();
    for (int i = 0; i < kCueCount; ++i)
        v.waves[i] = waveEdits[i]->text();
    return v;
}

void TForm3::setValues(const OptionValues& v) {
    Edit1->setText(v.bitmap);
    CheckBox1->setChecked(v.tsumoKiri);
    CheckBox2->setChecked(v.uraDora);
    CheckBox3->setChecked(v.kanDora);
    CheckBox4->setChecked(v.sound);
    compactModeBox->setChecked(v.mode640);
    handAnalysisBox->setChecked(v.handAnalysis);
    for (int i = 0; i < kCueCount; ++i)
        waveEdits[i]->setText(v.waves[i]);
}

QString TForm3::bitmapPath() const {
    return Edit1->text();
}
bool TForm3::soundOn() const {
    return CheckBox4->isChecked();
}
QString TForm3::wavePath(Cue cue) const {
    const QLineEdit* edit = waveEdits[static_cast<int>(cue)];
    return edit->text().isEmpty() ? edit->placeholderText() : edit->text();
}

void TForm3::setDefaultWavePaths(const std::array<QString, kCueCount>& paths) {
    for (int i = 0; i < kCueCount; ++i)
        waveEdits[i]->setPlaceholderText(paths[static_cast<std::size_t>(i)]);
}
bool TForm3::tsumoKiri() const {
    return CheckBox1->isChecked();
}
bool TForm3::uraDora() const {
    return CheckBox2->isChecked();
}
bool TForm3::kanDora() const {
    return CheckBox3->isChecked();
}
render::RenderOptions TForm3::renderOptions() const {
    return {tsumoKiri(), uraDora(), kanDora()};
}
bool TForm3::mode640() const {
    return compactModeBox->isChecked();
}
bool TForm3::handAnalysis() const {
    return handAnalysisBox->isChecked();
}

void TForm3::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        takeSnapshotAndCentre();
}

void TForm3::takeSnapshotAndCentre() {
    snapshot_ = values();
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->geometry();
        const QSize outer = frameGeometry().size();
        move(area.x() + (area.width() - outer.width()) / 2,
             area.y() + (area.height() - outer.height()) / 2);
    }
}

void TForm3::keyPressEvent(QKeyEvent* event) {
    // No button is the cancel button: Escape does not close the dialog.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm3::browseForFile(QAbstractButton* sender) {
    int index = -1;
    for (int i = 0; i < static_cast<int>(browseButtons.size()); ++i)
        if (browseButtons[i] == sender)
            index = i;
    if (index < 0)
        return;
    QLineEdit* edit = index == 0 ? Edit1 : waveEdits[index - 1];

    UserDialogs::FileRequest request;
    request.filter =
        index == 0 ? QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟ(*.bmp)") : QStringLiteral("ｵｰﾃﾞｨｵ(*.wav)");
    // Before the first choice of a run the dialog opens where the tile bitmap lies.
    request.folder = lastFolder_.isEmpty() ? QFileInfo(Edit1->text()).absolutePath() : lastFolder_;
    if (Edit1->text().isEmpty() && lastFolder_.isEmpty())
        request.folder.clear();
    const QString chosen = dialogs_.openFile(this, request);
    if (chosen.isEmpty())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    lastFolder_ = QFileInfo(chosen).absolutePath();
    edit->setText(chosen);
    QGuiApplication::restoreOverrideCursor();
}

void TForm3::acceptOptions() {
    QString error;
    if (loadTileBitmap && !loadTileBitmap(Edit1->text(), &error)) {
        dialogs_.error(this, error);
        return;
    }
    accept();
}

void TForm3::cancelOptions() {
    setValues(snapshot_);
    reject();
}

} // namespace zuvex::app
