// Every corpus hand in one picture: played to its end and back to the start, the picture is the
// starting picture again, byte for byte; played forward again, every picture equals the first
// run's.
#include "CodedSheet.h"

#include "render/HandPicture.h"
#include "support/Corpus.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zuvex::render {
namespace {

class RoundTrip : public testing::TestWithParam<zuvex::test::CorpusHand> {};

// Hashes the whole pixel buffer, including any row padding, so the first run can be remembered as
// one number per move instead of one picture.
std::size_t digest(const QImage& img) {
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(img.constBits()),
                         static_cast<std::size_t>(img.sizeInBytes())));
}

TEST_P(RoundTrip, BackToTheStartAndForwardAgain) {
    const zuvex::test::CorpusHand& ref = GetParam();
    if (!ref.traceable)
        GTEST_SKIP() << "not traceable";
    const score::GameView& view = *ref.view;

    HandPicture picture;
    picture.setSheet(test::codedSheet());
    picture.setLabels(LabelData::fromViews(view, ref.record, ref.hand, 0));
    ASSERT_TRUE(picture.start(ref.record, view.threePlayer));
    const QImage start = picture.show(0);
    int last = 0;
    // Stops at the first move flagged listEnd, or at the list's size if there is none. If
    // moves()[5] is the first flagged, last is 5 and digests gets six entries, for positions 0 to
    // 5.
    while (static_cast<std::size_t>(last) < picture.model().moves().size() &&
           !picture.model().moves()[static_cast<std::size_t>(last)].listEnd)
        ++last;
    // With last at 0 the loops below would run no step and the test would pass without comparing
    // anything.
    ASSERT_GT(last, 0);

    std::vector<std::size_t> digests{digest(start)};
    for (int k = 1; k <= last; ++k)
        digests.push_back(digest(picture.show(k)));
    // The picture already stands at last, so stepping back begins one before it.
    for (int k = last - 1; k >= 0; --k)
        picture.show(k);
    EXPECT_EQ(picture.image(), start) << ref.name;
    EXPECT_EQ(picture.model().played(), 0);

    // digests[0] is the start, so index k is position k.
    for (int k = 1; k <= last; ++k)
        ASSERT_EQ(digest(picture.show(k)), digests[static_cast<std::size_t>(k)])
            << ref.name << " move " << k;
}

INSTANTIATE_TEST_SUITE_P(Corpus, RoundTrip, testing::ValuesIn(zuvex::test::corpusHands()),
                         [](const testing::TestParamInfo<zuvex::test::CorpusHand>& i) {
                             // GoogleTest needs these names unique and free of spaces and
                             // punctuation.
                             return i.param.name;
                         });

} // namespace
} // namespace zuvex::render
