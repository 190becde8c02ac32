/*
 * Passes bytes on to a C or C++ stream that the sink neither owns nor closes, and turns a short or
 * failed write into an exception.
 */
#include "tools/gen/TextSink.h"

#include <ostream>
#include <stdexcept>

namespace zuvex::gen {

void FileSink::write(const char* data, std::size_t size) {
    if (std::fwrite(data, 1, size, file_) != size)
        throw std::runtime_error("cannot write the score text");
}

void StreamSink::write(const char* data, std::size_t size) {
    out_.write(data, static_cast<std::streamsize>(size));
    if (!out_)
        throw std::runtime_error("cannot write the score text");
}

} // namespace zuvex::gen
