// The generator's table-driven hand tests against a plain search over every kind, on random
// hands: a fault here would make players miss wins or declare riichi on hands that are not ready.
#include "tools/gen/HandShape.h"
#include "HandReplayer.h"

#include <gtest/gtest.h>

#include <random>

namespace zuvex::test {
namespace {

using gen::HandShape;

struct RandomHand {
    HandShape shape;
    std::array<int, 34> counts{};
};

// Hands made mostly of a few neighbouring kinds, so that complete and ready hands are common.
RandomHand randomHand(std::mt19937& rng, int size) {
    RandomHand h;
    std::uniform_int_distribution<int> base(0, 33);
    std::uniform_int_distribution<int> step(-2, 2);
    const int centre = base(rng);
    while (size > 0) {
        int kind = rng() % 3 == 0 ? base(rng) : centre + step(rng);
        if (kind < 0 || kind > 33 || h.counts[kind] == 4)
            continue;
        ++h.counts[kind];
        h.shape.add(kind);
        --size;
    }
    return h;
}

TEST(HandShape, CompleteAndReadyAgreeWithASearch) {
    std::mt19937 rng(1234);
    int complete = 0;
    int ready = 0;
    for (int round = 0; round < 20000; ++round) {
        const int sets = static_cast<int>(rng() % 5); // 2, 5, 8, 11 or 14 tiles
        const bool closed = sets == 4;
        RandomHand h = randomHand(rng, 3 * sets + 2);
        const bool expected = isCompleteHand(h.counts, closed);
        ASSERT_EQ(h.shape.complete(closed), expected);
        complete += expected;

        // Take one tile away: ready exactly when some kind completes it again.
        int kind = 0;
        while (h.counts[kind] == 0)
            ++kind;
        --h.counts[kind];
        h.shape.remove(kind);
        bool anyWait = false;
        for (int k = 0; k < 34; ++k) {
            if (h.counts[k] == 4)
                continue;
            ++h.counts[k];
            const bool completes = isCompleteHand(h.counts, closed);
            --h.counts[k];
            ASSERT_EQ(h.shape.completeWith(k, closed), completes);
            anyWait = anyWait || completes;
        }
        ASSERT_EQ(h.shape.ready(closed), anyWait);
        ready += anyWait;
    }
    // The hands above must have exercised both answers.
    EXPECT_GT(complete, 500);
    EXPECT_GT(ready, 2000);
}

} // namespace
} // namespace zuvex::test
