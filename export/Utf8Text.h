#pragma once
// CP932 text as UTF-8 for the JSON (iconv). Bytes that are no CP932 text become U+FFFD, so what
// comes out is always valid UTF-8.
#include <string>
#include <string_view>

namespace zuvex::exporter {

std::string utf8FromCp932(std::string_view bytes);

} // namespace zuvex::exporter
