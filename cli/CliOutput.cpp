#include "cli/CliOutput.h"

#include "codec/SjisCodec.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace zuvex::cli {

namespace {

// The UTF-8 of every CP932 character the codec maps, learnt once from the codec itself, so that
// a long listing converts by looking characters up. Text with anything else (bytes that are no
// CP932 text, unmapped codes) goes to the codec as a whole, as before: the output is the
// codec's, byte for byte.
class Utf8Table {
public:
    Utf8Table() : utf8_(std::make_unique<std::array<std::uint32_t, kCodes>>()) {
        utf8_->fill(0);
        std::string all;
        std::vector<int> codes;
        const auto add = [&](int code) {
            if (code > 0xFF)
                all += static_cast<char>(code >> 8);
            all += static_cast<char>(code & 0xFF);
            all += '\n';
            codes.push_back(code);
        };
        for (int single = 0xA1; single <= 0xDF; ++single)
            add(single);
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (lead > 0x9F && lead < 0xE0)
                continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                if (trail != 0x7F)
                    add(lead << 8 | trail);
            }
        }
        const std::string out = codec::sjisToUtf8(all);
        std::size_t at = 0;
        for (const int code : codes) {
            const std::size_t end = out.find('\n', at);
            if (end == std::string::npos)
                break;
            const std::string_view c(out.data() + at, end - at);
            at = end + 1;
            if (c.empty() || c.size() > 3 || c == "\xEF\xBF\xBD")
                continue; // not a character of its own: left to the codec
            std::uint32_t packed = static_cast<std::uint32_t>(c.size()) << 24;
            for (std::size_t i = 0; i < c.size(); ++i)
                packed |= static_cast<std::uint32_t>(static_cast<unsigned char>(c[i])) << (8 * i);
            (*utf8_)[slot(code)] = packed;
        }
    }

    // Appends the UTF-8 of bytes to out; false (out then partly written) where the table does
    // not cover them.
    bool convert(std::string_view bytes, std::string& out) const {
        out.resize(3 * bytes.size()); // a one-byte character is at most three bytes of UTF-8
        char* o = out.data();
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
        const auto* end = p + bytes.size();
        while (p < end) {
            const unsigned char b = *p;
            if (b < 0x80) {
                *o++ = static_cast<char>(b);
                ++p;
                continue;
            }
            const bool lead = (b >= 0x81 && b <= 0x9F) || b >= 0xE0;
            if (lead && p + 1 >= end)
                return false;
            const std::uint32_t packed = (*utf8_)[lead ? slot(b << 8 | p[1]) : b];
            if (packed == 0)
                return false;
            const std::uint32_t n = packed >> 24;
            for (std::uint32_t k = 0; k < n; ++k)
                *o++ = static_cast<char>((packed >> (8 * k)) & 0xFF);
            p += lead ? 2 : 1;
        }
        out.resize(static_cast<std::size_t>(o - out.data()));
        return true;
    }

private:
    // Single bytes 0x80..0xFF and every lead byte with every second byte.
    static constexpr std::size_t kCodes = 0x100 + 0x80 * 0x100;
    static std::size_t slot(int code) {
        return code <= 0xFF
                   ? static_cast<std::size_t>(code)
                   : 0x100 + static_cast<std::size_t>(((code >> 8) - 0x80) << 8 | (code & 0xFF));
    }

    std::unique_ptr<std::array<std::uint32_t, kCodes>> utf8_;
};

} // namespace

bool CliOutput::takeSjisFlag(Args& args) {
    const auto it = std::remove(args.begin(), args.end(), std::string("--sjis"));
    const bool found = it != args.end();
    args.erase(it, args.end());
    return found;
}

CliOutput::CliOutput(bool sjis, std::FILE* out) : sjis_(sjis), out_(out) {}

std::string CliOutput::convert(std::string_view bytes) const {
    // Pure ASCII is the same in both encodings; skipping the codec keeps long listings cheap.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (sjis_ || ascii)
        return std::string(bytes);
    static const Utf8Table table;
    std::string out;
    if (table.convert(bytes, out))
        return out;
    return codec::sjisToUtf8(bytes);
}

CliOutput::~CliOutput() {
    flush();
}

void CliOutput::line(std::string_view bytes) {
    pending_.append(bytes);
    pending_ += '\n'; // never the second byte of a CP932 character: safe inside a batch
    if (pending_.size() >= 64 * 1024)
        flush();
}

void CliOutput::flush() {
    if (!pending_.empty()) {
        const std::string text = convert(pending_);
        std::fwrite(text.data(), 1, text.size(), out_);
        pending_.clear();
    }
    std::fflush(out_);
}

void CliOutput::error(std::string_view what, std::string_view message) {
    flush();
    std::string text = "zuvex-cli: ";
    text.append(what);
    if (!message.empty()) {
        text += ": ";
        text += convert(message);
    }
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
}

std::string CliOutput::argument(std::string_view utf8) const {
    if (sjis_)
        return std::string(utf8);
    return codec::toSjis(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

} // namespace zuvex::cli
