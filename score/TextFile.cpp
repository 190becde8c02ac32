#include "score/TextFile.h"

#include "score/TextRules.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zuvex::score {

namespace {

bool isLineEnd(char c) {
    return c == kCR || c == kLF || c == kEndOfText;
}

TextFile::Stamp stampFrom(const struct stat& st) {
    TextFile::Stamp s;
    s.device = static_cast<std::uint64_t>(st.st_dev);
    s.inode = static_cast<std::uint64_t>(st.st_ino);
    s.size = static_cast<std::int64_t>(st.st_size);
    s.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.regular = S_ISREG(st.st_mode);
    return s;
}

} // namespace

TextFile::TextFile(std::size_t bufferSize)
    : buf_(new char[bufferSize == 0 ? 1 : bufferSize]), size_(bufferSize == 0 ? 1 : bufferSize) {}

TextFile::~TextFile() {
    close();
}

void TextFile::open(const std::filesystem::path& path) {
    close();
    fd_ = openForReading(path);
    len_ = cur_ = 0;
    bufferStart_ = 0;
    carry_.clear();
}

TextFile::Stamp TextFile::stamp() const {
    struct stat st {};
    return fd_ >= 0 && ::fstat(fd_, &st) == 0 ? stampFrom(st) : Stamp{};
}

TextFile::Stamp TextFile::stampOf(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? stampFrom(st) : Stamp{};
}

void TextFile::close() {
    noteIndex_ = 0;
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    len_ = cur_ = 0;
    bufferStart_ = 0;
    carry_.clear();
    carry_.shrink_to_fit();
}

void TextFile::seek(std::int64_t offset) {
    noteIndex_ = 0;
    if (fd_ < 0)
        failWith("cannot seek", EBADF);
    // A target inside the bytes already buffered needs no system call: the buffer holds exactly
    // what the file holds there. This keeps walks over consecutive lines cheap.
    if (offset >= bufferStart_ && offset <= bufferStart_ + static_cast<std::int64_t>(len_)) {
        cur_ = static_cast<std::size_t>(offset - bufferStart_);
        return;
    }
    if (offset < 0 || ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0)
        failWith("cannot seek", offset < 0 ? EINVAL : errno);
    bufferStart_ = offset;
    len_ = cur_ = 0;
}

bool TextFile::fill() {
    if (cur_ < len_)
        return true;
    if (fd_ < 0)
        return false;
    bufferStart_ += static_cast<std::int64_t>(len_);
    len_ = cur_ = 0;
    ssize_t n;
    do
        n = ::read(fd_, buf_.get(), size_);
    while (n < 0 && errno == EINTR);
    if (n < 0)
        failWith("cannot read the file", errno);
    len_ = static_cast<std::size_t>(n);
    return len_ > 0;
}

bool TextFile::atEnd() {
    return !fill() || buf_[cur_] == kEndOfText;
}

std::size_t TextFile::findLineEnd(std::size_t from) const {
    const char* p = buf_.get();
    std::size_t i = from;
#if defined(__SSE2__)
    // Sixteen bytes at a time: a score file is mostly short lines, so this scan is the index
    // pass's whole cost.
    const __m128i cr = _mm_set1_epi8(kCR);
    const __m128i lf = _mm_set1_epi8(kLF);
    const __m128i eot = _mm_set1_epi8(kEndOfText);
    for (; i + 16 <= len_; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)),
                                         _mm_cmpeq_epi8(v, eot));
        const int mask = _mm_movemask_epi8(hit);
        if (mask != 0)
            return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    for (; i < len_; ++i)
        if (isLineEnd(p[i]))
            return i;
    return len_;
}

bool TextFile::readLine(std::string_view& line) {
    noteIndex_ = 0;
    line = {};
    if (atEnd())
        return false;
    bool carrying = false;
    carry_.clear();
    for (;;) {
        const std::size_t start = cur_;
        const std::size_t end = findLineEnd(start);
        if (end == len_) {
            // The line goes on past the buffer: keep its bytes and read on.
            carry_.append(buf_.get() + start, end - start);
            carrying = true;
            cur_ = len_;
            if (!fill()) {
                line = carry_;
                return true;
            }
            continue;
        }
        const char c = buf_[end];
        if (carrying) {
            carry_.append(buf_.get() + start, end - start);
            line = carry_;
        } else {
            line = std::string_view(buf_.get() + start, end - start);
        }
        if (c == kEndOfText) {
            cur_ = end; // left in place: the text ends here
            return true;
        }
        cur_ = end + 1;
        if (c == kCR) {
            if (cur_ < len_) {
                if (buf_[cur_] == kLF)
                    ++cur_;
            } else {
                // The LF that may follow lies in the next buffer; refilling would overwrite the
                // line's bytes, so move them out first.
                if (!carrying) {
                    carry_.assign(line.data(), line.size());
                    line = carry_;
                }
                if (fill() && buf_[cur_] == kLF)
                    ++cur_;
            }
        }
        return true;
    }
}

bool TextFile::readLine(std::string& line) {
    std::string_view view;
    const bool got = readLine(view);
    line.assign(view.data(), view.size());
    return got;
}

} // namespace zuvex::score
