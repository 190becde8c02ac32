#pragma once
// Tile counts of a concealed hand with fast tests for a complete hand (four sets and a pair, or
// seven pairs) and for a ready hand (one tile short of complete).
//
// Each suit's nine counts, read as a base-5 number, index a table that says whether that suit
// splits into sets only, into sets and one pair, and whether one more tile can make it do either.
// A test then looks at four table entries instead of searching.
#include "tools/gen/Tiles.h"

#include <array>
#include <cstdint>

namespace zuvex::gen {

class HandShape {
public:
    void add(int kind) {
        const int c = ++counts_[kind];
        pairKinds_ += (c == 2) - (c == 3);
        const int g = suitOf(kind);
        present_[g] |= static_cast<std::uint16_t>(1u << (kind - 9 * g));
        key_[g] += Power5[kind - 9 * g];
        ++size_[g];
        bits_[g] = lookUp(g, key_[g]);
    }
    void remove(int kind) {
        const int c = --counts_[kind];
        pairKinds_ += (c == 2) - (c == 1);
        const int g = suitOf(kind);
        if (c == 0)
            present_[g] &= static_cast<std::uint16_t>(~(1u << (kind - 9 * g)));
        key_[g] -= Power5[kind - 9 * g];
        --size_[g];
        bits_[g] = lookUp(g, key_[g]);
    }

    int count(int kind) const { return counts_[kind]; }
    // Bit i set when the group (0-2 suits, 3 honours) holds its (i+1)-th kind.
    unsigned present(int group) const { return present_[group]; }
    int size() const { return size_[0] + size_[1] + size_[2] + size_[3]; }

    // Four sets and a pair with the tiles held (3n+2 of them).
    bool standardComplete() const;
    // Seven different pairs, 14 tiles.
    bool sevenPairsComplete() const { return size() == 14 && pairKinds_ == 7; }
    // Complete with the tiles held. Seven pairs count only when closed is set.
    bool complete(bool closed) const {
        return standardComplete() || (closed && sevenPairsComplete());
    }
    // Complete once the kind is added; the shape itself is left as it is.
    bool completeWith(int kind, bool closed) const;
    // One tile short of complete with the tiles held (3n+1 of them).
    bool ready(bool closed) const;

private:
    static constexpr std::array<std::uint32_t, 9> Power5{1,    5,     25,    125,   625,
                                                         3125, 15625, 78125, 390625};
    // The table entry of a group's counts (groups 0-2 suits, 3 honours).
    static std::uint8_t lookUp(int group, std::uint32_t key);
    static bool standardFits(const std::array<std::uint8_t, 4>& bits,
                             const std::array<int, 4>& sizes);

    std::array<std::uint8_t, KindCount> counts_{};
    std::array<std::uint32_t, 4> key_{};
    std::array<int, 4> size_{};
    // Table entries of the four groups, kept up to date by add and remove.
    std::array<std::uint8_t, 4> bits_{1, 1, 1, 1};
    std::array<std::uint16_t, 4> present_{};
    // Kinds held exactly twice.
    int pairKinds_ = 0;
};

} // namespace zuvex::gen
