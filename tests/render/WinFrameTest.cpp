// The frame of a winning tile in the picture of a hand: two 1-pixel outlines in red, the tile's
// rectangle and the one inside it, over the won discard; no red at the position before the win,
// however it is reached.
#include "CodedSheet.h"

#include "codec/SjisCodec.h"
#include "render/HandPicture.h"

#include <gtest/gtest.h>

namespace zuvex::render {
namespace {

using codec::toSjis;

std::vector<std::string> ronRecord() {
    const std::string filler = "1m2m3m4m5m6m7m8m9m1p2p3p4p";
    std::vector<std::string> r = {toSjis(QStringLiteral("  東1局 0本場(リーチ0) A 1000 B -1000 ")),
                                  toSjis(QStringLiteral("    30符 一飜ロン"))};
    const char* const winds[] = {"東", "南", "西", "北"};
    for (int i = 0; i < 4; ++i)
        r.push_back(
            toSjis(QStringLiteral("    [%1%2]").arg(i + 1).arg(QString::fromUtf8(winds[i]))) +
            filler);
    r.push_back(toSjis(QStringLiteral("    [表ドラ]3p [裏ドラ]4s")));
    r.push_back("    * 2G5m 2D5m 1A");
    return r;
}

int redIn(const QImage& img, int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            n += img.pixel(x, y) == kRed;
    return n;
}

TEST(WinFrame, TwoPixelsWideInRedAndGoneBeforeTheWin) {
    HandPicture picture;
    picture.setSheet(test::codedSheet());
    LabelData labels;
    labels.handRecord = ronRecord();
    labels.players = {"A", "B", "C", "D"};
    picture.setLabels(labels);
    ASSERT_TRUE(picture.start(ronRecord(), false));
    const QImage before = picture.show(2);
    const QImage img = picture.show(3);
    ASSERT_TRUE(picture.model().state().winner.has_value());
    // seat 2's first discard, with its 2-pixel mark margin: x 422..451, y 293..312
    const int left = 422, top = 293, right = 452, bottom = 313;
    for (int ring = 0; ring < 2; ++ring) {
        const int l = left + ring, t = top + ring, rr = right - 1 - ring, b = bottom - 1 - ring;
        for (int x = l; x <= rr; ++x) {
            ASSERT_EQ(img.pixel(x, t), kRed) << x << "," << t;
            ASSERT_EQ(img.pixel(x, b), kRed) << x << "," << b;
        }
        for (int y = t; y <= b; ++y) {
            ASSERT_EQ(img.pixel(l, y), kRed) << l << "," << y;
            ASSERT_EQ(img.pixel(rr, y), kRed) << rr << "," << y;
        }
    }
    // nothing inside the two rings, nothing outside the rectangle
    for (int y = top + 2; y < bottom - 2; ++y)
        for (int x = left + 2; x < right - 2; ++x)
            ASSERT_EQ(img.pixel(x, y), before.pixel(x, y)) << x << "," << y;
    EXPECT_EQ(redIn(img, left, top, right, bottom), 2 * (30 + 20) * 2 - 8 - 8);
    EXPECT_EQ(redIn(img, left - 1, top - 1, right + 1, bottom + 1),
              redIn(img, left, top, right, bottom));

    // the win taken back: the discard shows whole again, as before the win
    EXPECT_EQ(redIn(picture.show(2), left, top, right, bottom), 0);
    EXPECT_EQ(picture.image(), before);
}

} // namespace
} // namespace zuvex::render
