/*
 * Declares the Qt Widgets implementation of UserDialogs, which adds no state of its own: whatever
 * a dialog needs comes in with the call.
 */
#pragma once
// The platform's file dialogs and message boxes.
#include "app/UserDialogs.h"

namespace zuvex::app {

class QtUserDialogs : public UserDialogs {
public:
    QString openFile(QWidget* parent, const FileRequest& request) override;
    QString saveFile(QWidget* parent, const FileRequest& request) override;
    void warning(QWidget* parent, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    void information(QWidget* parent, const QString& text) override;
    bool question(QWidget* parent, const QString& text) override;
    // choice supplies the starting values and receives the new ones only when the result is true.
    bool gifChoice(QWidget* parent, GifChoice& choice) override;
};

} // namespace zuvex::app
