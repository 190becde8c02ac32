#pragma once
// The table behind the shanten calculation. For every pattern of counts (0..4) of one suit's nine
// tiles, or of the seven honours, it holds how many tiles must be added to that pattern before it
// contains m sets (chows or pungs; no chows among honours) and, when asked, one pair, for m = 0..4.
// A hand's distance from complete is then the best split of its sets over the four groups.
// The patterns are indexed as base-5 numbers, digit i the count of tile i; the table is built
// once, on first use (about 2 million suit patterns, 60 MB with the masks of the tiles that
// improve each entry), and shared read-only afterwards.
#include <array>
#include <cstdint>
#include <vector>

namespace zuvex::replay {

class SuitTable {
public:
    // Tiles to add for m sets and p pairs (p 0 or 1) at index m + 5 * p.
    using Needs = std::array<std::uint8_t, 10>;
    // Per class, the tiles of the group (bit i: tile i) one more of which lowers its Needs entry.
    using Better = std::array<std::uint16_t, 10>;

    static constexpr int kSuitPatterns = 1953125; // 5^9
    static constexpr int kHonourPatterns = 78125; // 5^7

    // The table, built on the first call (thread-safe).
    static const SuitTable& instance();

    // One pattern's entry: both halves in one 32-byte block, one cache line to read.
    struct alignas(32) Entry {
        Needs needs{};
        Better better{}; // for patterns of at most 13 tiles (else all zero)
    };

    // pattern < kSuitPatterns.
    const Entry& suit(std::uint32_t pattern) const { return suits_[pattern]; }
    // pattern < kHonourPatterns.
    const Entry& honours(std::uint32_t pattern) const { return honours_[pattern]; }

private:
    SuitTable();

    std::vector<Entry> suits_;
    std::vector<Entry> honours_;
};

} // namespace zuvex::replay
