#pragma once
// 成績: one player's record over the whole current score file, with a chart of rank and points
// game by game and a bar chart of the rank counts. The file is read on a worker thread (the
// window stays live, shows a progress bar on large files and can stop the read).
#include "stats/StatsReader.h"

#include <QFutureWatcher>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

class QChart;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace zuvex::app {

class StatsWindow : public QWidget {
    Q_OBJECT
public:
    // Files of at least this many bytes show the progress bar while they are read.
    static constexpr std::uint64_t kProgressFrom = 4 * 1024 * 1024;

    explicit StatsWindow(QWidget* parent = nullptr);
    // Stops a read still running and waits for its thread.
    ~StatsWindow() override;

    // Reads file for player (bare name, CP932) and shows the result when the read ends. A read
    // still running is stopped first.
    void start(const std::filesystem::path& file, const std::string& player);
    // Shows text instead of a record (nothing to read, nobody chosen).
    void showNotice(const QString& text);
    // Stops the read; the window then says that it was stopped.
    void cancel();

    bool running() const { return watcher_.isRunning(); }
    // The last read's result (empty before one ended).
    const stats::StatsResult& result() const { return result_; }

    // Parts shown, for the tests.
    QTableWidget* figuresTable() const { return table_; }
    QChart* historyChart() const { return history_; }
    QChart* rankChart() const { return ranks_; }
    QProgressBar* progressBar() const { return progress_; }
    QLabel* statusLabel() const { return status_; }

signals:
    // The read ended (completed, stopped or failed) and the window shows what it got.
    void finished();

private:
    void showResult();
    void fillTable();
    void fillHistory();
    void fillRanks();

    std::string player_;
    // Shared with the worker, which may outlive the window: the stop request and the share of
    // the file read so far, in thousandths (the timer shows it).
    struct Shared {
        std::atomic<bool> stop{false};
        std::atomic<int> permille{0};
    };
    std::shared_ptr<Shared> shared_;
    QTimer progressTimer_;
    QFutureWatcher<stats::StatsResult> watcher_;
    stats::StatsResult result_;

    QLabel* status_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QTableWidget* table_ = nullptr;
    QChart* history_ = nullptr;
    QChart* ranks_ = nullptr;
};

} // namespace zuvex::app
