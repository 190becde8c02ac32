#pragma once
// 成績: the records of the current score file, a row per player and table size, with charts of
// one player: rank and points game by game (with a moving average of rank) and the rank counts.
// Opened for a player, the table keeps that player's rows; opened for nobody, it lists every
// player, and a double-click on a row charts that player. The file is read on a worker thread
// (the window stays live, shows a progress bar on large files and can stop the read).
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

    // Reads file and shows the records: player's (bare name, CP932) with that player's charts,
    // or, for an empty player, every player's without charts until a row is double-clicked. A
    // read still running is stopped first.
    void start(const std::filesystem::path& file, const std::string& player);
    // Charts player (of the file last read) and keeps the table as it is.
    void chartPlayer(const std::string& player);
    // Shows text instead of a record (nothing to read).
    void showNotice(const QString& text);
    // Stops the read; the window then says that it was stopped.
    void cancel();

    bool running() const { return watcher_.isRunning(); }
    // The last read's result (empty before one ended).
    const stats::StatsResult& result() const { return result_; }
    // The player charted; empty when the table lists everyone and nobody is charted yet.
    const std::string& chartedPlayer() const { return player_; }

    // The title of a record column (the Japanese name of a stats column key).
    static QString columnTitle(std::string_view key);
    // Whole-number tick spacing for an axis that spans `span` units: 1, 2, 5, 10, 20, 50 ...,
    // so that about `ticks` ticks or fewer are drawn.
    static int tickStep(double span, int ticks = 10);
    // The games a moving average of rank runs over, for a series of `games` games.
    static int averageWindow(int games);

    // Parts shown, for the tests.
    QTableWidget* figuresTable() const { return table_; }
    QChart* historyChart() const { return history_; }
    QChart* rankChart() const { return ranks_; }
    QProgressBar* progressBar() const { return progress_; }
    QLabel* statusLabel() const { return status_; }
    QPushButton* closeButton() const { return close_; }

signals:
    // The read ended (completed, stopped or failed) and the window shows what it got.
    void finished();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void read(const std::string& seriesPlayer);
    void showResult();
    void fillTable();
    void fillHistory();
    void fillRanks();

    std::filesystem::path file_;
    std::string player_;
    bool everyone_ = false; // the table lists every player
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
    QPushButton* close_ = nullptr;
    QTableWidget* table_ = nullptr;
    QChart* history_ = nullptr;
    QChart* ranks_ = nullptr;
};

} // namespace zuvex::app
