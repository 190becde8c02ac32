// Every corpus hand with the replay engine: played to its end and back to the start, the table is
// the starting table again (but for the current-player marker, which the backward step leaves on
// the first mover); played forward again, every picture equals the first run's.
#include "CodedSheet.h"

#include "render/TableRenderer.h"
#include "replay/EngineDriver.h"
#include "replay/ReplayEngine.h"
#include "support/Corpus.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zuvex::render {
namespace {

class RoundTrip : public testing::TestWithParam<zuvex::test::CorpusHand> {};

// The marker square of a seat, which a rewound table keeps on the first mover.
QRect markerCell(int seat) {
    static const QRect cells[5] = {
        {}, {171, 352, 15, 15}, {524, 338, 15, 15}, {437, 69, 15, 15}, {87, 74, 15, 15}};
    return (seat >= 1 && seat <= 4) ? cells[seat] : QRect();
}

std::size_t digest(const QImage& img) {
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(img.constBits()),
                         static_cast<std::size_t>(img.sizeInBytes())));
}

// Pixels that differ, outside the allowed rectangles.
int differences(const QImage& a, const QImage& b, const std::vector<QRect>& allowed) {
    if (a == b)
        return 0;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y))
                continue;
            bool ok = false;
            for (const QRect& r : allowed)
                ok = ok || r.contains(x, y);
            n += !ok;
        }
    return n;
}

TEST_P(RoundTrip, BackToTheStartAndForwardAgain) {
    const zuvex::test::CorpusHand& ref = GetParam();
    if (!ref.traceable)
        GTEST_SKIP() << "not traceable";
    const score::GameView& view = *ref.view;

    TableRenderer r;
    r.setSheet(test::codedSheet());
    r.setLabels(LabelData::fromViews(view, ref.record, ref.hand, 0));
    replay::ReplayEngine engine(r);
    replay::EngineDriver driver(engine);
    ASSERT_TRUE(driver.start(ref.record, 0, view.threePlayer).ok());
    const QImage start = r.image();

    // A win right after a kan keeps its frame on the meld strip until the strip is redrawn; such
    // a hand keeps its pictures to compare them outside the frame, the others their digests.
    const replay::MoveList& moves = engine.moves();
    bool kanWin = false;
    for (int i = 1; i < moves.count(); ++i) {
        const std::string& l = moves.line(i);
        if (l.size() >= 2 && l[1] == 'A') {
            const std::string& p = moves.line(i - 1);
            kanWin = p.size() >= 2 && p[1] == 'K';
            break;
        }
    }
    std::vector<QImage> first;
    std::vector<std::size_t> digests;
    auto keep = [&] {
        if (kanWin)
            first.push_back(r.image());
        digests.push_back(digest(r.image()));
    };
    while (driver.forwardTick() == replay::TickResult::Continue)
        keep();
    keep();
    ASSERT_GT(digests.size(), 1u);

    const int last = driver.nextMove() - 1;
    const std::string& end = moves.line(last);
    const std::string& before = moves.line(last - 1);
    std::vector<QRect> kept;
    if (end.size() >= 2 && end[1] == 'A' && before.size() >= 2 && before[1] == 'K') {
        const replay::Rect k = engine.state().kanUnitRect;
        kept.push_back(QRect(QPoint(k.left, k.top), QPoint(k.right - 1, k.bottom - 1)));
    }

    driver.rewindPressed();
    while (driver.backwardTick() == replay::TickResult::Continue) {
    }
    std::vector<QRect> allowed = kept;
    allowed.push_back(markerCell(moves.line(0).empty() ? 0 : moves.line(0)[0] - '0'));
    EXPECT_EQ(differences(r.image(), start, allowed), 0) << ref.name;
    EXPECT_EQ(engine.state().rows.discardCount, (std::array<int, 5>{}));

    driver.rewindReleased();
    std::size_t step = 0;
    for (;;) {
        const replay::TickResult t = driver.forwardTick();
        ASSERT_LT(step, digests.size());
        if (kanWin)
            ASSERT_EQ(differences(r.image(), first[step], kept), 0) << ref.name << " step " << step;
        else
            ASSERT_EQ(digest(r.image()), digests[step]) << ref.name << " step " << step;
        ++step;
        if (t == replay::TickResult::Stop)
            break;
    }
    EXPECT_EQ(step, digests.size());
}

INSTANTIATE_TEST_SUITE_P(Corpus, RoundTrip, testing::ValuesIn(zuvex::test::corpusHands()),
                         [](const testing::TestParamInfo<zuvex::test::CorpusHand>& i) {
                             return i.param.name;
                         });

} // namespace
} // namespace zuvex::render
