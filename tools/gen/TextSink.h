#pragma once
// Where generated text goes: a C stream, a C++ stream or a string.
#include <cstddef>
#include <cstdio>
#include <iosfwd>
#include <string>

namespace zuvex::gen {

class TextSink {
public:
    virtual ~TextSink() = default;
    // Writes all bytes or throws std::runtime_error.
    virtual void write(const char* data, std::size_t size) = 0;
};

class FileSink : public TextSink {
public:
    explicit FileSink(std::FILE* file) : file_(file) {}
    void write(const char* data, std::size_t size) override;

private:
    std::FILE* file_;
};

class StreamSink : public TextSink {
public:
    explicit StreamSink(std::ostream& out) : out_(out) {}
    void write(const char* data, std::size_t size) override;

private:
    std::ostream& out_;
};

} // namespace zuvex::gen
