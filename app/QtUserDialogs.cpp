/*
 * Puts the questions and messages of the program to the user in modal Qt dialogs, so each call
 * returns only after its dialog is closed. The two file choosers share setUp and return an empty
 * string on cancel. The message boxes share one title, and gifChoice builds its own small form.
 */
#include "app/QtUserDialogs.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QMessageBox>
#include <QSpinBox>

namespace zuvex::app {

namespace {

const QString kBoxTitle = QStringLiteral("Zuvex");

// Empty title, folder or name leave Qt's own defaults in place. The folder is set before the file
// is selected, since a bare file name is taken relative to it.
void setUp(QFileDialog& dialog, const UserDialogs::FileRequest& request) {
    if (!request.title.isEmpty())
        dialog.setWindowTitle(request.title);
    if (!request.folder.isEmpty())
        dialog.setDirectory(request.folder);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    dialog.setNameFilter(request.filter);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setOption(QFileDialog::ReadOnly, false);
}

} // namespace

QString QtUserDialogs::openFile(QWidget* parent, const FileRequest& request) {
    QFileDialog dialog(parent);
    setUp(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The file is checked by the caller, which warns about a missing one.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QString QtUserDialogs::saveFile(QWidget* parent, const FileRequest& request) {
    QFileDialog dialog(parent);
    setUp(dialog, request);
    // In this mode QFileDialog itself asks before an existing file is chosen for replacement.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

void QtUserDialogs::warning(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, kBoxTitle, text, QMessageBox::Ok);
}

void QtUserDialogs::error(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, kBoxTitle, text, QMessageBox::Ok);
}

void QtUserDialogs::information(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, kBoxTitle, text, QMessageBox::Ok);
}

bool QtUserDialogs::question(QWidget* parent, const QString& text) {
    // Yes is the default button, so Enter confirms; Escape or closing the box counts as No and
    // gives false.
    return QMessageBox::information(parent, kBoxTitle, text, QMessageBox::Yes | QMessageBox::No,
                                    QMessageBox::Yes) == QMessageBox::Yes;
}

bool QtUserDialogs::gifChoice(QWidget* parent, GifChoice& choice) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("GIFで書き出す"));
    auto* scale = new QComboBox(&dialog);
    // The number stored with each entry is the scale itself, read back through currentData, so
    // entries can be reordered without touching that reading. The preselection below does depend
    // on the order.
    scale->addItem(QStringLiteral("1倍 (623 x 489)"), 1);
    scale->addItem(QStringLiteral("2倍 (1246 x 978)"), 2);
    // A scale other than 2 preselects the first entry: 3 would show as 1 and be returned as 1 on
    // OK.
    scale->setCurrentIndex(choice.scale == 2 ? 1 : 0);
    auto* delay = new QSpinBox(&dialog);
    // The range must come before the value: a new QSpinBox ends at 99 and would cut 500 down to
    // 99. Values outside the range are clamped, so 70000 becomes 60000.
    delay->setRange(0, 60000);
    delay->setSingleStep(100);
    delay->setSuffix(QStringLiteral(" ms"));
    delay->setValue(choice.delayMs);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* form = new QFormLayout(&dialog);
    form->addRow(QStringLiteral("大きさ"), scale);
    form->addRow(QStringLiteral("1手の時間"), delay);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The caller's choice is written only after OK; on cancel it keeps its old values.
    choice.scale = scale->currentData().toInt();
    choice.delayMs = delay->value();
    return true;
}

} // namespace zuvex::app
