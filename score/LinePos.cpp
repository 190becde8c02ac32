#include "score/LinePos.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace zuvex::score {

void LinePos::Chunk::Free::operator()(std::uint32_t* p) const {
    std::free(p);
}

void LinePos::appendToNewChunk(std::int64_t offset) {
    // The last chunk is full, or the distance no longer fits 32 bits (only after lines of
    // gigabytes).
    Chunk fresh;
    fresh.firstIndex = count_;
    fresh.base = offset;
    constexpr std::size_t bytes = kChunkEntries * sizeof(std::uint32_t);
    void* memory = std::aligned_alloc(bytes, bytes);
    if (memory == nullptr)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    ::madvise(memory, bytes, MADV_HUGEPAGE);
#endif
    fresh.deltas.reset(static_cast<std::uint32_t*>(memory));
    fresh.deltas[0] = 0;
    fresh.used = 1;
    chunks_.push_back(std::move(fresh));
    ++count_;
}

void LinePos::Appender::commit() {
    if (next_ == begin_)
        return;
    const auto added = static_cast<std::size_t>(next_ - begin_);
    pos_.chunks_.back().used += added;
    pos_.count_ += static_cast<std::int64_t>(added);
    begin_ = next_;
}

void LinePos::Appender::reload() {
    if (pos_.chunks_.empty()) {
        begin_ = next_ = end_ = nullptr;
        base_ = 0;
        return;
    }
    Chunk& c = pos_.chunks_.back();
    begin_ = next_ = c.deltas.get() + c.used;
    end_ = c.deltas.get() + kChunkEntries;
    base_ = c.base;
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
