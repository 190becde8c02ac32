#include "score/PasteText.h"

#include "score/ScoreError.h"
#include "score/ScoreLayout.h"
#include "score/SjisText.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace zuvex::score {

bool PasteText::looksLikeScore(std::string_view text) {
    if (!sjisContains(text, layout::kDora))
        return false;
    return (sjisContains(text, layout::kGameMarker) && sjisContains(text, layout::kMochiten)) ||
           sjisContains(text, "* ");
}

std::vector<std::string> PasteText::splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

void PasteText::writeTempFile(const std::filesystem::path& path, std::string_view text) {
    // The bytes go to a unique file beside path first; only a complete file replaces path, so
    // the index is never built over half a text.
    std::string pattern = path.string() + ".XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        throw ScoreError(std::string("cannot create the temporary file: ") + std::strerror(errno));
    std::string bytes;
    for (const auto& line : splitLines(text)) {
        bytes += line;
        bytes += "\r\n";
    }
    int err = 0;
    for (std::size_t done = 0; done < bytes.size() && err == 0;) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno != EINTR)
            err = errno;
        else if (n > 0)
            done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err == 0 && std::rename(pattern.c_str(), path.c_str()) != 0)
        err = errno;
    if (err != 0) {
        ::unlink(pattern.c_str());
        throw ScoreError(std::string("cannot write the temporary file: ") + std::strerror(err));
    }
}

} // namespace zuvex::score
