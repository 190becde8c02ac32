#pragma once
// Every question and message the program puts to the user. The window and the options dialog
// ask through this interface so that tests can answer in place of a person.
#include <QString>

class QWidget;

namespace zuvex::app {

class UserDialogs {
public:
    // What a file dialog is set up with.
    struct FileRequest {
        QString title;         // empty: the platform's title
        QString folder;        // starting folder; empty lets the platform choose
        QString fileName;      // proposed file name
        QString filter;        // "description (*.a *.b)" in Qt's form
        QString defaultSuffix; // added to a name typed without extension
    };

    // How a hand is written as an animated GIF.
    struct GifChoice {
        int scale = 1;     // 1 or 2 times the table's size
        int delayMs = 500; // each move
    };

    virtual ~UserDialogs() = default;

    // The chosen existing-or-not file (the caller checks), or empty on cancel.
    virtual QString openFile(QWidget* parent, const FileRequest& request) = 0;
    // The chosen file to write, after the platform asked before overwriting; empty on cancel.
    virtual QString saveFile(QWidget* parent, const FileRequest& request) = 0;
    // A warning box with an OK button.
    virtual void warning(QWidget* parent, const QString& text) = 0;
    // An error box with an OK button.
    virtual void error(QWidget* parent, const QString& text) = 0;
    // An information box with an OK button.
    virtual void information(QWidget* parent, const QString& text) = 0;
    // An information box with Yes and No; true for Yes.
    virtual bool question(QWidget* parent, const QString& text) = 0;
    // Asks for the GIF's scale and delay, starting from choice; false on cancel.
    virtual bool gifChoice(QWidget* parent, GifChoice& choice) = 0;
};

} // namespace zuvex::app
