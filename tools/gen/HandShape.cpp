#include "tools/gen/HandShape.h"

#include <vector>

namespace zuvex::gen {

namespace {

// Table entry bits for one suit's counts.
constexpr std::uint8_t Sets = 1;     // splits into sets only
constexpr std::uint8_t SetsPair = 2; // splits into sets and one pair
constexpr std::uint8_t AddSets = 4;  // one more tile (of a kind held fewer than 4 times) gives Sets
constexpr std::uint8_t AddSetsPair = 8; // ... gives SetsPair

// digits: 9 for a suit (runs allowed), 7 for the honours (no runs).
std::vector<std::uint8_t> buildTable(int digits) {
    std::uint32_t size = 1;
    std::array<std::uint32_t, 9> power{};
    for (int i = 0; i < digits; ++i) {
        power[i] = size;
        size *= 5;
    }
    std::vector<std::uint8_t> table(size, 0);
    std::array<int, 9> d{};
    int sum = 0;
    // Smaller keys first: every key that a set or a pair is taken from is already known.
    for (std::uint32_t key = 0; key < size; ++key) {
        if (key > 0) {
            for (int i = 0;; ++i) { // odometer step
                if (d[i] < 4) {
                    ++d[i];
                    ++sum;
                    break;
                }
                sum -= 4;
                d[i] = 0;
            }
        }
        std::uint8_t bits = 0;
        if (sum % 3 == 0) {
            if (sum == 0) {
                bits = Sets;
            } else {
                int i = 0;
                while (d[i] == 0)
                    ++i;
                // The lowest tile is part of either a triplet of itself or a run starting at it.
                if (d[i] >= 3 && (table[key - 3 * power[i]] & Sets))
                    bits = Sets;
                else if (digits == 9 && i <= 6 && d[i + 1] > 0 && d[i + 2] > 0 &&
                         (table[key - power[i] - power[i + 1] - power[i + 2]] & Sets))
                    bits = Sets;
            }
        } else if (sum % 3 == 2) {
            for (int i = 0; i < digits; ++i)
                if (d[i] >= 2 && (table[key - 2 * power[i]] & Sets)) {
                    bits = SetsPair;
                    break;
                }
        }
        table[key] = bits;
    }
    // Second pass: what one more tile can make of each key.
    d.fill(0);
    sum = 0;
    for (std::uint32_t key = 0; key < size; ++key) {
        if (key > 0) {
            for (int i = 0;; ++i) {
                if (d[i] < 4) {
                    ++d[i];
                    ++sum;
                    break;
                }
                sum -= 4;
                d[i] = 0;
            }
        }
        if (sum > 13)
            continue;
        std::uint8_t bits = 0;
        for (int i = 0; i < digits; ++i) {
            if (d[i] == 4)
                continue;
            const std::uint8_t next = table[key + power[i]];
            if (next & Sets)
                bits |= AddSets;
            if (next & SetsPair)
                bits |= AddSetsPair;
        }
        table[key] |= bits;
    }
    return table;
}

// Two entries per byte: the suit table then takes 1 MB, which stays in the processor's cache.
std::vector<std::uint8_t> pack(const std::vector<std::uint8_t>& table) {
    std::vector<std::uint8_t> packed((table.size() + 1) / 2, 0);
    for (std::size_t i = 0; i < table.size(); ++i)
        packed[i / 2] |= static_cast<std::uint8_t>(table[i] << (4 * (i % 2)));
    return packed;
}

const std::vector<std::uint8_t>& suitTable() {
    static const std::vector<std::uint8_t> table = pack(buildTable(9));
    return table;
}

const std::vector<std::uint8_t>& honourTable() {
    static const std::vector<std::uint8_t> table = pack(buildTable(7));
    return table;
}

} // namespace

std::uint8_t HandShape::lookUp(int group, std::uint32_t key) {
    static const std::vector<std::uint8_t>& suits = suitTable();
    static const std::vector<std::uint8_t>& honours = honourTable();
    const std::uint8_t pair = group < 3 ? suits[key / 2] : honours[key / 2];
    return (pair >> (4 * (key % 2))) & 0xF;
}

bool HandShape::standardFits(const std::array<std::uint8_t, 4>& bits,
                             const std::array<int, 4>& sizes) {
    int pairs = 0;
    for (int g = 0; g < 4; ++g) {
        switch (sizes[g] % 3) {
        case 0:
            if (!(bits[g] & Sets))
                return false;
            break;
        case 2:
            if (!(bits[g] & SetsPair))
                return false;
            ++pairs;
            break;
        default:
            return false;
        }
    }
    return pairs == 1;
}

bool HandShape::standardComplete() const {
    return standardFits(bits_, size_);
}

bool HandShape::completeWith(int kind, bool closed) const {
    if (counts_[kind] >= 4)
        return false;
    const int g = suitOf(kind);
    std::array<std::uint8_t, 4> bits = bits_;
    std::array<int, 4> sizes = size_;
    bits[g] = lookUp(g, key_[g] + Power5[kind - 9 * g]);
    ++sizes[g];
    if (standardFits(bits, sizes))
        return true;
    // Seven pairs: 13 tiles with six pairs, and the kind is the single one.
    return closed && size() == 13 && pairKinds_ == 6 && counts_[kind] == 1;
}

bool HandShape::ready(bool closed) const {
    // Try the missing tile in each group; the other groups must already fit.
    for (int g = 0; g < 4; ++g) {
        const int after = (size_[g] + 1) % 3;
        if (after == 1 || !(bits_[g] & (after == 0 ? AddSets : AddSetsPair)))
            continue;
        int pairs = after == 2 ? 1 : 0;
        bool fits = true;
        for (int o = 0; o < 4 && fits; ++o) {
            if (o == g)
                continue;
            switch (size_[o] % 3) {
            case 0:
                fits = (bits_[o] & Sets) != 0;
                break;
            case 2:
                fits = (bits_[o] & SetsPair) != 0;
                ++pairs;
                break;
            default:
                fits = false;
            }
        }
        if (fits && pairs == 1)
            return true;
    }
    // Seven pairs: six pairs and a single (13 tiles).
    return closed && size() == 13 && pairKinds_ == 6;
}

} // namespace zuvex::gen
