#include "cli/CliOutput.h"

#include "render/SjisCodec.h"

#include <algorithm>

namespace zuvex::cli {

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
    return render::sjisToUtf8(bytes);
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
    return render::toSjis(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

} // namespace zuvex::cli
