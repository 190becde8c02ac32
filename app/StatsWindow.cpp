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

namespace zuvex::app {

namespace {

QChartView* chartView(QChart* chart, QWidget* parent) {
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(220);
    return view;
}

} // namespace

StatsWindow::StatsWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("成績"));
    resize(900, 700);

    status_ = new QLabel(this);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 1000);
    progress_->setVisible(false);
    cancel_ = new QPushButton(QStringLiteral("中止"), this);
    cancel_->setEnabled(false);
    connect(cancel_, &QPushButton::clicked, this, &StatsWindow::cancel);

    const auto columns = stats::statsColumns();
    table_ = new QTableWidget(0, static_cast<int>(columns.size()) - 1, this);
    QStringList headers;
    for (std::size_t c = 1; c < columns.size(); ++c)
        headers << QString::fromLatin1(columns[c].name.data(),
                                       static_cast<qsizetype>(columns[c].name.size()));
    table_->setHorizontalHeaderLabels(headers);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setVisible(false);
    table_->setMaximumHeight(110);

    history_ = new QChart;
    history_->setTitle(QStringLiteral("試合ごとの順位と得点"));
    ranks_ = new QChart;
    ranks_->setTitle(QStringLiteral("順位の回数"));

    auto* bar = new QHBoxLayout;
    bar->addWidget(status_, 1);
    bar->addWidget(progress_, 1);
    bar->addWidget(cancel_);
    auto* charts = new QHBoxLayout;
    charts->addWidget(chartView(history_, this), 3);
    charts->addWidget(chartView(ranks_, this), 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(table_);
    layout->addLayout(charts, 1);

    connect(&watcher_, &QFutureWatcher<stats::StatsResult>::finished, this,
            &StatsWindow::showResult);
    progressTimer_.setInterval(100);
    connect(&progressTimer_, &QTimer::timeout, this, [this] {
        if (shared_)
            progress_->setValue(shared_->permille.load());
    });
}

StatsWindow::~StatsWindow() {
    cancel();
    watcher_.waitForFinished();
}

void StatsWindow::start(const std::filesystem::path& file, const std::string& player) {
    if (running()) {
        cancel();
        watcher_.waitForFinished();
    }
    player_ = player;
    const QString name = codec::fromSjis(player);
    setWindowTitle(QStringLiteral("成績 - %1").arg(name));
    status_->setText(QStringLiteral("%1 の成績を集計しています…").arg(name));
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    progress_->setValue(0);
    progress_->setVisible(!ec && size >= kProgressFrom);
    cancel_->setEnabled(true);

    shared_ = std::make_shared<Shared>();
    stats::StatsOptions options;
    options.seriesPlayer = player;
    // The worker gets copies of what it reads and the shared state, never the window.
    watcher_.setFuture(QtConcurrent::run([file, options, shared = shared_] {
        return stats::StatsReader::read(
            file, options, [&shared](std::uint64_t done, std::uint64_t total) {
                shared->permille.store(total == 0 ? 1000 : static_cast<int>(done * 1000 / total));
                return !shared->stop.load();
            });
    }));
    progressTimer_.start();
}

void StatsWindow::showNotice(const QString& text) {
    setWindowTitle(QStringLiteral("成績"));
    status_->setText(text);
}

void StatsWindow::cancel() {
    if (shared_)
        shared_->stop.store(true);
}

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
    else
        status_->setText(QStringLiteral("%1: %2 試合").arg(name).arg(result_.series.size()));
    fillTable();
    fillHistory();
    fillRanks();
    emit finished();
}

void StatsWindow::fillTable() {
    table_->setRowCount(0);
    const auto columns = stats::statsColumns();
    for (const auto& f : result_.players) {
        if (f.player != player_)
            continue;
        const int row = table_->rowCount();
        table_->insertRow(row);
        for (std::size_t c = 1; c < columns.size(); ++c) {
            std::string text = stats::columnText(f, c);
            auto* item = new QTableWidgetItem(text.empty() ? QStringLiteral("-")
                                                           : QString::fromStdString(text));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(row, static_cast<int>(c) - 1, item);
        }
    }
    table_->resizeColumnsToContents();
}

void StatsWindow::fillHistory() {
    history_->removeAllSeries();
    for (auto* axis : history_->axes()) {
        history_->removeAxis(axis); // gives the axis back to us
        delete axis;
    }
    auto* rank = new QLineSeries;
    rank->setName(QStringLiteral("順位"));
    auto* points = new QLineSeries;
    points->setName(QStringLiteral("得点"));
    qreal low = 0;
    qreal high = 0;
    for (std::size_t g = 0; g < result_.series.size(); ++g) {
        const auto& p = result_.series[g];
        const auto x = static_cast<qreal>(g + 1);
        rank->append(x, p.rank);
        points->append(x, static_cast<qreal>(p.points));
        low = std::min(low, static_cast<qreal>(p.points));
        high = std::max(high, static_cast<qreal>(p.points));
    }
    history_->addSeries(points);
    history_->addSeries(rank);

    auto* games = new QValueAxis;
    games->setTitleText(QStringLiteral("試合 (古い順)"));
    games->setLabelFormat(QStringLiteral("%d"));
    games->setRange(1, std::max<qreal>(2, static_cast<qreal>(result_.series.size())));
    auto* ranksAxis = new QValueAxis;
    ranksAxis->setTitleText(QStringLiteral("順位"));
    ranksAxis->setRange(1, 4);
    ranksAxis->setTickCount(4);
    ranksAxis->setLabelFormat(QStringLiteral("%d"));
    ranksAxis->setReverse(true); // first place on top
    auto* pointsAxis = new QValueAxis;
    pointsAxis->setTitleText(QStringLiteral("得点"));
    pointsAxis->setRange(low - 1000, high + 1000);
    pointsAxis->applyNiceNumbers();
    history_->addAxis(games, Qt::AlignBottom);
    history_->addAxis(pointsAxis, Qt::AlignRight);
    history_->addAxis(ranksAxis, Qt::AlignLeft);
    points->attachAxis(games);
    points->attachAxis(pointsAxis);
    rank->attachAxis(games);
    rank->attachAxis(ranksAxis);
}

void StatsWindow::fillRanks() {
    ranks_->removeAllSeries();
    for (auto* axis : ranks_->axes()) {
        ranks_->removeAxis(axis); // gives the axis back to us
        delete axis;
    }
    auto* series = new QBarSeries;
    qreal most = 1;
    for (const auto& f : result_.players) {
        if (f.player != player_)
            continue;
        auto* set = new QBarSet(f.seats == 3 ? QStringLiteral("三人") : QStringLiteral("四人"));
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
    auto* counts = new QValueAxis;
    counts->setRange(0, most);
    counts->setLabelFormat(QStringLiteral("%d"));
    counts->applyNiceNumbers();
    ranks_->addAxis(places, Qt::AlignBottom);
    ranks_->addAxis(counts, Qt::AlignLeft);
    series->attachAxis(places);
    series->attachAxis(counts);
}

} // namespace zuvex::app
