#include "app/QtUserDialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace zuvex::app {

namespace {

const QString kBoxTitle = QStringLiteral("Zuvex");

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
    return QMessageBox::information(parent, kBoxTitle, text, QMessageBox::Yes | QMessageBox::No,
                                    QMessageBox::Yes) == QMessageBox::Yes;
}

} // namespace zuvex::app
