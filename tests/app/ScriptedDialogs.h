/*
 * Lets window tests run through commands that would otherwise stop at a dialog. Each call records
 * its request or text and returns at once with an answer set beforehand. File answers are queues
 * used up from the front, one per call, while the yes/no and GIF answers stay in force until a
 * test changes them.
 */
#pragma once
// Dialogs that answer from a script instead of asking a person, and remember what was shown.
#include "app/UserDialogs.h"

#include <QStringList>

#include <deque>
#include <optional>

namespace zuvex::app::test {

class ScriptedDialogs : public UserDialogs {
public:
    QString openFile(QWidget*, const FileRequest& request) override {
        openRequests.push_back(request);
        return take(openAnswers);
    }
    QString saveFile(QWidget*, const FileRequest& request) override {
        saveRequests.push_back(request);
        return take(saveAnswers);
    }
    void warning(QWidget*, const QString& text) override { warnings << text; }
    void error(QWidget*, const QString& text) override { errors << text; }
    void information(QWidget*, const QString& text) override { infos << text; }
    bool question(QWidget*, const QString& text) override {
        questions << text;
        return answerYes;
    }

    bool gifChoice(QWidget*, GifChoice& choice) override {
        // Saved before choice is overwritten, so a test can see what the dialog was offered.
        gifAsked = choice;
        if (!gifAnswer)
            return false;
        choice = *gifAnswer;
        return true;
    }

    std::optional<GifChoice> gifAnswer = GifChoice{}; // nullopt: the user cancelled
    GifChoice gifAsked;
    std::deque<QString> openAnswers, saveAnswers; // empty answer: the user cancelled
    std::vector<FileRequest> openRequests, saveRequests;
    QStringList warnings, errors, infos, questions;
    bool answerYes = true;

private:
    // An empty queue gives the same empty answer as a cancel, so an unexpected file dialog ends
    // quietly and shows up only in the recorded requests.
    static QString take(std::deque<QString>& answers) {
        if (answers.empty())
            return {};
        QString a = answers.front();
        answers.pop_front();
        return a;
    }
};

} // namespace zuvex::app::test
