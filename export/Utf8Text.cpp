/*
 * Converts text through an iconv descriptor that each thread opens once and reuses for every later
 * call. Input of bytes below 0x80 alone is copied without touching iconv.
 */
#include "export/Utf8Text.h"

#include <cerrno>
#include <iconv.h>

namespace zuvex::exporter {

namespace {

// One converter per thread, opened on first use.
class Converter {
public:
    Converter() : cd_(iconv_open("UTF-8", "CP932")) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd_);
    }
    // A copy would close the same descriptor a second time.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    std::string convert(std::string_view bytes) {
        std::string out;
        bool ascii = true;
        for (const char c : bytes)
            ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (ascii || cd_ == reinterpret_cast<iconv_t>(-1)) {
            out.assign(bytes);
            return out;
        }
        // The largest growth is one byte to three, as for half-width kana or U+FFFD.
        out.resize(bytes.size() * 3 + 4);
        char* in = const_cast<char*>(bytes.data());
        std::size_t inLeft = bytes.size();
        char* o = out.data();
        std::size_t outLeft = out.size();
        // The descriptor is reused, so any state left by an earlier text is reset first.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            // On an error iconv has already moved in and o past what it converted, so the
            // replacement lands in place and the loop resumes after the bad byte.
            if (iconv(cd_, &in, &inLeft, &o, &outLeft) != static_cast<std::size_t>(-1))
                break;
            if (errno == E2BIG)
                break; // cannot happen: three bytes out per byte in suffice
            // EILSEQ or EINVAL: one byte that is no text becomes U+FFFD.
            if (outLeft < 3)
                break;
            *o++ = '\xEF';
            *o++ = '\xBF';
            *o++ = '\xBD';
            outLeft -= 3;
            ++in;
            --inLeft;
        }
        out.resize(out.size() - outLeft);
        return out;
    }

private:
    iconv_t cd_;
};

} // namespace

std::string utf8FromCp932(std::string_view bytes) {
    thread_local Converter converter;
    return converter.convert(bytes);
}

} // namespace zuvex::exporter
