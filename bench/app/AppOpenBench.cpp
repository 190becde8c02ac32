// Opening a large score file in the window against `zuvex-cli list` on it, and scrolling the
// game list. The window's open is timed in-process from the open command to the painted list;
// zuvex-cli is timed as a whole process with its output thrown away.
//   usage: bench_app_open ZUVEX_CLI FILE [RUNS]
// Goals: the open takes at most twice as long as zuvex-cli list; 95 of 100 jumps of the game
// list to another place, each with its repaint, take at most 16 ms (one frame). Exit status 1
// when one is missed.
#include "app/AppPaths.h"
#include "app/MainWindow.h"
#include "app/UserDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QProcess>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Messages go to the terminal; nothing waits for a person.
class PrintingDialogs : public zuvex::app::UserDialogs {
public:
    QString openFile(QWidget*, const FileRequest&) override { return {}; }
    QString saveFile(QWidget*, const FileRequest&) override { return {}; }
    void warning(QWidget*, const QString& t) override { print("warning", t); }
    void error(QWidget*, const QString& t) override { print("error", t); }
    void information(QWidget*, const QString& t) override { print("info", t); }
    bool question(QWidget*, const QString&) override { return false; }
    bool gifChoice(QWidget*, GifChoice&) override { return false; }

private:
    static void print(const char* kind, const QString& t) {
        std::fprintf(stderr, "%s: %s\n", kind, t.toLocal8Bit().constData());
    }
};

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

double median(const std::vector<double>& v) {
    return percentile(v, 0.5);
}

double timeCliList(const QString& cli, const QString& file) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(cli, {QStringLiteral("list"), file});
    p.waitForFinished(-1);
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fputs("usage: bench_app_open ZUVEX_CLI FILE [RUNS]\n", stderr);
        return 2;
    }
    const QString cli = QString::fromLocal8Bit(argv[1]);
    const QString file = QString::fromLocal8Bit(argv[2]);
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;

    QTemporaryDir home;
    PrintingDialogs dialogs;
    std::vector<double> cliTimes, openTimes, scrollTimes;
    int games = 0;
    for (int r = 0; r < runs; ++r) {
        cliTimes.push_back(timeCliList(cli, file));

        // The tile set beside this program, as beside zuvex.
        zuvex::app::MainWindow window(zuvex::app::AppPaths(home.filePath("zuvex"), QString(),
                                                           QCoreApplication::applicationDirPath(),
                                                           r),
                                      dialogs);
        QListView* list = window.lists().gameList();
        QElapsedTimer t;
        t.start();
        window.openAtStart(file);
        list->grab(); // the list laid out and painted
        openTimes.push_back(t.nsecsElapsed() / 1e9);
        games = window.lists().gameListModel().rowCount();

        QScrollBar* bar = list->verticalScrollBar();
        QRandomGenerator rng(42);
        for (int i = 0; i < 50; ++i) {
            QElapsedTimer s;
            s.start();
            bar->setValue(static_cast<int>(rng.bounded(bar->maximum() + 1)));
            list->grab();
            scrollTimes.push_back(s.nsecsElapsed() / 1e6);
        }
        window.close();
    }

    const double cliS = median(cliTimes);
    const double openS = median(openTimes);
    const double ratio = openS / cliS;
    const double scrollMs = median(scrollTimes);
    const double scroll95 = percentile(scrollTimes, 0.95);
    const double scrollWorst = *std::max_element(scrollTimes.begin(), scrollTimes.end());
    std::printf("file:               %s (%d games)\n", file.toLocal8Bit().constData(), games);
    std::printf("zuvex-cli list:     %.3f s (median of %d)\n", cliS, runs);
    std::printf("open in the window: %.3f s (median of %d)\n", openS, runs);
    std::printf("ratio:              %.2f (goal: at most 2)\n", ratio);
    std::printf("list jump+repaint:  %.2f ms median, %.2f ms at 95%%, %.2f ms worst of %zu "
                "(goal: 95%% at most 16)\n",
                scrollMs, scroll95, scrollWorst, scrollTimes.size());
    const bool met = ratio <= 2.0 && scroll95 <= 16.0;
    std::puts(met ? "goals: met" : "goals: MISSED");
    return met ? 0 : 1;
}
