/*
 * Reads a score file on a worker thread and shows the result as a sortable table and two charts.
 * start and chartPlayer both lead to read, which launches the worker; when that ends, the watcher
 * calls showResult, which stores the result and refills table and charts. The window and the
 * worker share just the Shared object: the worker writes its progress there and looks for the stop
 * flag, and a timer polls the progress. player_ names whose charts are drawn, while everyone_
 * decides whether the table lists all players or that one.
 */
#include "app/StatsWindow.h"

#include "codec/SjisCodec.h"
#include "stats/StatsColumns.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineSeries>
#include <QProgressBar>
#include <QPushButton>
#include <QScatterSeries>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

namespace zuvex::app {

namespace {

// The bare name of a row's player (CP932), kept in its first cell.
constexpr int kPlayerRole = Qt::UserRole;
// A cell's value for sorting: numbers as numbers, "-" below every number.
constexpr int kSortRole = Qt::UserRole + 1;

// A cell that sorts by its value rather than by its text.
class RecordItem : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    // Cells with a sort value compare as numbers, so 9 comes before 10, which text order would
    // reverse. Name cells carry no sort value and fall through to the text comparison.
    bool operator<(const QTableWidgetItem& other) const override {
        const QVariant a = data(kSortRole);
        const QVariant b = other.data(kSortRole);
        if (a.isValid() && b.isValid())
            return a.toDouble() < b.toDouble();
        if (a.isValid() != b.isValid())
            return !a.isValid(); // "-" first
        return QTableWidgetItem::operator<(other);
    }
};

// The view takes ownership of the chart, so deleting the view deletes the chart too.
QChartView* chartView(QChart* chart, QWidget* parent) {
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(220);
    return view;
}

// Removing the series deletes them, but a removed axis belongs to the caller and would leak
// without the delete. axes() returns a list of its own, so removing axes does not disturb the
// loop.
void clearChart(QChart* chart) {
    chart->removeAllSeries();
    for (auto* axis : chart->axes()) {
        chart->removeAxis(axis); // gives the axis back to us
        delete axis;
    }
}

// A value axis that labels whole numbers only: ticks step whole units from anchor.
QValueAxis* wholeAxis(const QString& title, double low, double high, double anchor) {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setRange(low, high);
    // Anchor and interval take effect only with dynamic ticks.
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(anchor);
    axis->setTickInterval(StatsWindow::tickStep(high - low));
    axis->setLabelFormat(QStringLiteral("%d"));
    return axis;
}

} // namespace

QString StatsWindow::columnTitle(std::string_view key) {
    static const std::pair<std::string_view, const char*> titles[] = {
        {"player", "名前"},
        {"seats", "人数"},
        {"games", "対局数"},
        {"rank1", "1位"},
        {"rank2", "2位"},
        {"rank3", "3位"},
        {"rank4", "4位"},
        {"avg_rank", "平均順位"},
        {"avg_points", "平均素点差"},
        {"avg_result_points", "平均ポイント"},
        {"hands", "局数"},
        {"wins", "和了"},
        {"tsumo_wins", "ツモ和了"},
        {"deal_ins", "放銃"},
        {"riichi", "立直"},
        {"riichi_wins", "立直和了"},
        {"call_hands", "副露局"},
        {"draws", "流局"},
        {"win_rate", "和了率"},
        {"deal_in_rate", "放銃率"},
        {"riichi_rate", "立直率"},
        {"call_rate", "副露率"},
        {"avg_win", "平均和了"},
        {"avg_deal_in", "平均放銃"},
    };
    for (const auto& [k, title] : titles)
        if (k == key)
            return QString::fromUtf8(title);
    // A key without a title shows as itself, so a new column still gets a header.
    return QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
}

// Tries 1, 2, 5, 10, 20, 50 and so on, and returns the first step that divides span into at most
// ticks parts. For span 137 and 8 ticks, 10 gives 13.7 parts and 20 gives 6.85, so the result is
// 20. A span of 0 gives 1.
int StatsWindow::tickStep(double span, int ticks) {
    int step = 1;
    for (int unit = 1;; unit *= 10) {
        for (const int m : {1, 2, 5}) {
            step = m * unit;
            if (span / step <= ticks)
                return step;
        }
        if (unit > 100000000)
            return step;
    }
}

// One twentieth of the games, held between 5 and 50: 60 games give 5, 400 give 20 and 2000 give
// 50.
int StatsWindow::averageWindow(int games) {
    return std::clamp(games / 20, 5, 50);
}

StatsWindow::StatsWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("成績"));
    resize(900, 700);

    status_ = new QLabel(this);
    progress_ = new QProgressBar(this);
    // The range matches the permille value that the worker stores.
    progress_->setRange(0, 1000);
    progress_->setVisible(false);
    cancel_ = new QPushButton(QStringLiteral("中止"), this);
    cancel_->setEnabled(false);
    connect(cancel_, &QPushButton::clicked, this, &StatsWindow::cancel);
    close_ = new QPushButton(QStringLiteral("閉じる"), this);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);

    const auto columns = stats::statsColumns();
    table_ = new QTableWidget(0, static_cast<int>(columns.size()), this);
    QStringList headers;
    for (const auto& c : columns)
        headers << columnTitle(c.name);
    table_->setHorizontalHeaderLabels(headers);
    for (int c = 0; c < table_->columnCount(); ++c) {
        const auto& m = columns[static_cast<std::size_t>(c)].meaning;
        // The header items exist only once the labels are set, so the tooltips have to follow
        // them.
        table_->horizontalHeaderItem(c)->setToolTip(
            QString::fromUtf8(m.data(), static_cast<qsizetype>(m.size())));
    }
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->setVisible(false);
    table_->setSortingEnabled(true);
    table_->setToolTip(QStringLiteral("ダブルクリックでその人の推移を表示します"));
    // Reads the player from column 0, so the name column, where fillTable stores the bare name,
    // has to stay first.
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (const auto* item = table_->item(row, 0))
            chartPlayer(item->data(kPlayerRole).toByteArray().toStdString());
    });

    history_ = new QChart;
    history_->setTitle(QStringLiteral("試合ごとの順位と素点差"));
    ranks_ = new QChart;
    ranks_->setTitle(QStringLiteral("順位の回数"));

    auto* bar = new QHBoxLayout;
    bar->addWidget(status_, 1);
    bar->addWidget(progress_, 1);
    bar->addWidget(cancel_);
    bar->addWidget(close_);
    auto* charts = new QHBoxLayout;
    charts->addWidget(chartView(history_, this), 3);
    charts->addWidget(chartView(ranks_, this), 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(table_, 1);
    layout->addLayout(charts, 2);

    // The watcher lives in the window's thread, so showResult runs there and may touch the
    // widgets.
    connect(&watcher_, &QFutureWatcher<stats::StatsResult>::finished, this,
            &StatsWindow::showResult);
    progressTimer_.setInterval(100);
    connect(&progressTimer_, &QTimer::timeout, this, [this] {
        if (shared_)
            progress_->setValue(shared_->permille.load());
    });
}

StatsWindow::~StatsWindow() {
    // Asks the reader to stop, then waits, so the worker does not go on after the window is gone.
    cancel();
    watcher_.waitForFinished();
}

void StatsWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void StatsWindow::start(const std::filesystem::path& file, const std::string& player) {
    file_ = file;
    // An empty player means a table of everyone, with empty charts.
    everyone_ = player.empty();
    read(player);
}

// Leaves everyone_ alone, so a double-click in the full table draws that player's charts and keeps
// the other rows. Before the first start there is no file and nothing happens.
void StatsWindow::chartPlayer(const std::string& player) {
    if (!file_.empty() && !player.empty())
        read(player);
}

void StatsWindow::read(const std::string& seriesPlayer) {
    // One reading at a time: the old one is told to stop and waited for before its state is
    // replaced. The window does not respond during that wait.
    if (running()) {
        cancel();
        watcher_.waitForFinished();
    }
    player_ = seriesPlayer;
    const QString name = codec::fromSjis(player_);
    setWindowTitle(name.isEmpty() ? QStringLiteral("成績") : QStringLiteral("成績 - %1").arg(name));
    status_->setText(name.isEmpty() ? QStringLiteral("成績を集計しています…")
                                    : QStringLiteral("%1 の成績を集計しています…").arg(name));
    std::error_code ec;
    // With an error code the call does not throw. Its size is then meaningless, so the bar stays
    // hidden.
    const auto size = std::filesystem::file_size(file_, ec);
    progress_->setValue(0);
    progress_->setVisible(!ec && size >= kProgressFrom);
    cancel_->setEnabled(true);

    // A new object for each reading, so a stop requested for the former one does not end this one.
    // The worker holds its own reference to it.
    shared_ = std::make_shared<Shared>();
    stats::StatsOptions options;
    options.seriesPlayer = player_;
    // The worker gets copies of what it reads and the shared state, never the window.
    watcher_.setFuture(QtConcurrent::run([file = file_, options, shared = shared_] {
        return stats::StatsReader::read(
            file, options, [&shared](std::uint64_t done, std::uint64_t total) {
                // 1500 done of 6000 stores 250. A total of 0 counts as complete and avoids the
                // division by zero.
                shared->permille.store(total == 0 ? 1000 : static_cast<int>(done * 1000 / total));
                // Returning false tells the reader to stop.
                return !shared->stop.load();
            });
    }));
    progressTimer_.start();
}

void StatsWindow::showNotice(const QString& text) {
    setWindowTitle(QStringLiteral("成績"));
    status_->setText(text);
}

// Only sets the flag. The worker sees it at its next progress call, and the window is updated when
// showResult runs.
void StatsWindow::cancel() {
    if (shared_)
        shared_->stop.store(true);
}

// Runs at the end of a reading, whether completed, cancelled or failed, and first puts the
// progress controls to rest. A cancelled reading is named as such before any error is looked at.
void StatsWindow::showResult() {
    result_ = watcher_.result();
    progressTimer_.stop();
    progress_->setVisible(false);
    cancel_->setEnabled(false);
    const QString name = codec::fromSjis(player_);
    if (result_.cancelled)
        status_->setText(QStringLiteral("集計を中止しました"));
    else if (!result_.error.empty())
        status_->setText(QStringLiteral("読み込みエラー: %1").arg(codec::fromSjis(result_.error)));
    else if (name.isEmpty())
        status_->setText(
            QStringLiteral("%1 人, %2 試合: 行をダブルクリックするとその人の推移を表示します")
                .arg(result_.players.size())
                .arg(result_.gamesRead));
    else
        status_->setText(QStringLiteral("%1: %2 試合").arg(name).arg(result_.series.size()));
    // Filled in each of these cases, so table and charts match result_ rather than the reading
    // before.
    fillTable();
    fillHistory();
    fillRanks();
    // Comes last, so listeners find the new result already displayed.
    emit finished();
}

void StatsWindow::fillTable() {
    // With sorting on, setting a cell in the sorted column could move the row, and the remaining
    // cells would land in another one.
    table_->setSortingEnabled(false);
    table_->setRowCount(0);
    const auto columns = stats::statsColumns();
    for (const auto& f : result_.players) {
        // A player can have several entries, told apart by the number of seats, so more than one
        // row may remain.
        if (!everyone_ && f.player != player_)
            continue;
        const int row = table_->rowCount();
        table_->insertRow(row);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const std::string text = stats::columnText(f, c);
            auto* item = new RecordItem;
            if (columns[c].kind == stats::StatsColumn::Kind::Name) {
                item->setText(codec::fromSjis(text));
                // The bytes are kept beside the shown text because chartPlayer compares them with
                // the names in the result.
                item->setData(kPlayerRole, QByteArray::fromStdString(f.player));
            } else {
                item->setText(text.empty() ? QStringLiteral("-") : QString::fromStdString(text));
                // An empty value gets no sort value, which is how RecordItem knows to put it
                // first. stod throws on text that is not a number, so each column not of kind Name
                // has to deliver numbers.
                if (!text.empty())
                    item->setData(kSortRole, std::stod(text));
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            table_->setItem(row, static_cast<int>(c), item);
        }
    }
    // Switching sorting back on sorts the new rows at once by the column chosen in the header.
    table_->setSortingEnabled(true);
    table_->resizeColumnsToContents();
}

void StatsWindow::fillHistory() {
    clearChart(history_);
    // Without a player there is no series, so the chart stays empty.
    if (player_.empty())
        return;
    const auto& series = result_.series;
    const int games = static_cast<int>(series.size());
    // Few games: every game a dot; many: the lines alone read better.
    const bool dots = games <= 100;
    // The result section's ± points where every game gives them; raw points otherwise, and the
    // series and axis say which.
    const bool resultPoints =
        games > 0 && std::all_of(series.begin(), series.end(),
                                 [](const auto& p) { return p.resultPoints.has_value(); });
    // The optional may be read because resultPoints is true only when each game has a value. The
    // test for games > 0 is needed since all_of is true for an empty series.
    const auto pointsOf = [resultPoints](const stats::GamePoint& p) {
        return static_cast<qreal>(resultPoints ? *p.resultPoints : p.points);
    };
    // Room above and below the line, in the unit of the chosen points.
    const qreal margin = resultPoints ? 10 : 1000;
    history_->setTitle(resultPoints ? QStringLiteral("試合ごとの順位とポイント")
                                    : QStringLiteral("試合ごとの順位と素点差"));
    auto* points = new QLineSeries;
    points->setName(resultPoints ? QStringLiteral("ポイント") : QStringLiteral("素点差"));
    points->setPointsVisible(dots);
    auto* rank = new QScatterSeries;
    rank->setName(QStringLiteral("順位"));
    rank->setMarkerSize(dots ? 8 : 4);
    const int window = averageWindow(games);
    auto* average = new QLineSeries;
    average->setName(QStringLiteral("平均順位 (直近%1試合)").arg(window));
    // Both start at 0, so the zero line is inside the axis even when all games are won or all are
    // lost.
    qreal low = 0;
    qreal high = 0;
    // At least three places on the axis; a game with four seats raises it to four.
    int seats = 3;
    double rankSum = 0;
    for (int g = 0; g < games; ++g) {
        const auto& p = series[static_cast<std::size_t>(g)];
        const auto x = static_cast<qreal>(g + 1);
        rank->append(x, p.rank);
        points->append(x, pointsOf(p));
        low = std::min(low, pointsOf(p));
        high = std::max(high, pointsOf(p));
        seats = std::max(seats, p.seats);
        rankSum += p.rank;
        // rankSum covers the last window games. With a window of 5, the sixth game adds its rank
        // and takes off the first one's, and the sum is divided by 5. The third game has no full
        // window yet and is divided by 3.
        if (g >= window)
            rankSum -= series[static_cast<std::size_t>(g - window)].rank;
        average->append(x, rankSum / std::min(g + 1, window));
    }
    // Series and axes both have to belong to the chart before attachAxis can join them.
    history_->addSeries(points);
    history_->addSeries(rank);
    history_->addSeries(average);

    // One game still gets an axis around it; the game numbers are whole, from 1.
    auto* gamesAxis = wholeAxis(QStringLiteral("試合 (古い順)"), games <= 1 ? 0.5 : 1,
                                games <= 1 ? 1.5 : games, 1);
    // The 0.2 beyond the first and last place keeps the markers there from being cut at the edge.
    auto* ranksAxis = wholeAxis(QStringLiteral("順位"), 0.8, seats + 0.2, 1);
    // Overrides the computed step so that each place has its tick.
    ranksAxis->setTickInterval(1);
    ranksAxis->setReverse(true); // first place on top
    // For values from -30 to 45 with margin 10 the span is 95, which gives a step of 20. The ends
    // are then rounded outward from -40 and 55 to -40 and 60, so both lie on a tick.
    const int pointsStep = tickStep(high - low + 2 * margin, 8);
    const double pointsLow = std::floor((low - margin) / pointsStep) * pointsStep;
    const double pointsHigh = std::ceil((high + margin) / pointsStep) * pointsStep;
    auto* pointsAxis = wholeAxis(resultPoints ? QStringLiteral("ポイント (試合結果)")
                                              : QStringLiteral("素点差 (終了時の持点 − 開始時)"),
                                 pointsLow, pointsHigh, 0);
    // wholeAxis computed a step from the widened range; the step that the ends were rounded to has
    // to replace it.
    pointsAxis->setTickInterval(pointsStep);
    history_->addAxis(gamesAxis, Qt::AlignBottom);
    history_->addAxis(pointsAxis, Qt::AlignRight);
    history_->addAxis(ranksAxis, Qt::AlignLeft);
    for (auto* s : std::initializer_list<QXYSeries*>{points, rank, average})
        s->attachAxis(gamesAxis);
    points->attachAxis(pointsAxis);
    rank->attachAxis(ranksAxis);
    // The average is a rank too, so it shares the reversed axis with the dots.
    average->attachAxis(ranksAxis);
}

void StatsWindow::fillRanks() {
    clearChart(ranks_);
    if (player_.empty())
        return;
    auto* series = new QBarSeries;
    // Starts at 1, so the count axis has a height even when all counts are 0.
    qreal most = 1;
    // One bar set for each entry of the player, named after three or four seats.
    for (const auto& f : result_.players) {
        if (f.player != player_)
            continue;
        auto* set = new QBarSet(f.seats == 3 ? QStringLiteral("三人") : QStringLiteral("四人"));
        // Always four values, to line up with the four place names below, also for three seats.
        for (int r = 0; r < 4; ++r) {
            const auto count = static_cast<qreal>(f.rankCount[static_cast<std::size_t>(r)]);
            *set << count;
            most = std::max(most, count);
        }
        series->append(set);
    }
    ranks_->addSeries(series);
    auto* places = new QBarCategoryAxis;
    places->append({QStringLiteral("1位"), QStringLiteral("2位"), QStringLiteral("3位"),
                    QStringLiteral("4位")});
    // A highest count of 23 gives a step of 5 and an axis up to 25.
    const int step = tickStep(most, 8);
    auto* counts = wholeAxis(QStringLiteral("回数"), 0, std::ceil(most / step) * step, 0);
    ranks_->addAxis(places, Qt::AlignBottom);
    ranks_->addAxis(counts, Qt::AlignLeft);
    series->attachAxis(places);
    series->attachAxis(counts);
}

} // namespace zuvex::app
