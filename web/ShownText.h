#pragma once
// The one conversion of the page's text: CP932 bytes of the core to UTF-8 for the page, and text
// the page takes in (a pasted text, a typed name) back to CP932. The page converts nothing itself.
#include <string>
#include <string_view>

namespace zuvex::web {

std::string shown(std::string_view cp932);
std::string entered(std::string_view utf8);

} // namespace zuvex::web
