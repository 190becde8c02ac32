#include "score/LinePos.h"

#include <algorithm>
#include <limits>

namespace zuvex::score {

void LinePos::append(std::int64_t offset) {
    Chunk* c = chunks_.empty() ? nullptr : &chunks_.back();
    // A new chunk when the last is full, or when the distance no longer fits 32 bits (only
    // after lines of gigabytes).
    if (c == nullptr || c->used == kChunkEntries || offset < c->base ||
        static_cast<std::uint64_t>(offset - c->base) > std::numeric_limits<std::uint32_t>::max()) {
        Chunk fresh;
        fresh.firstIndex = count_;
        fresh.base = offset;
        fresh.deltas.reset(new std::uint32_t[kChunkEntries]);
        chunks_.push_back(std::move(fresh));
        c = &chunks_.back();
    }
    c->deltas[c->used++] = static_cast<std::uint32_t>(offset - c->base);
    ++count_;
}

std::int64_t LinePos::at(std::int64_t index) const {
    // Chunks are full except where a huge line started one early, so the guess is nearly always
    // right; the search covers the rest.
    std::size_t guess = static_cast<std::size_t>(index / static_cast<std::int64_t>(kChunkEntries));
    if (guess >= chunks_.size() || chunks_[guess].firstIndex > index ||
        index - chunks_[guess].firstIndex >= static_cast<std::int64_t>(chunks_[guess].used)) {
        auto it = std::upper_bound(chunks_.begin(), chunks_.end(), index,
                                   [](std::int64_t i, const Chunk& c) { return i < c.firstIndex; });
        guess = static_cast<std::size_t>(it - chunks_.begin()) - 1;
    }
    const Chunk& c = chunks_[guess];
    return c.base + c.deltas[static_cast<std::size_t>(index - c.firstIndex)];
}

std::size_t LinePos::memoryBytes() const {
    return chunks_.capacity() * sizeof(Chunk) +
           chunks_.size() * kChunkEntries * sizeof(std::uint32_t);
}

void LinePos::clear() {
    chunks_.clear();
    chunks_.shrink_to_fit();
    count_ = 0;
}

} // namespace zuvex::score
