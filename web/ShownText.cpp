/*
 * Hands each direction of the conversion to the matching score function and keeps no state.
 */
#include "web/ShownText.h"

#include "score/Cp932.h"

namespace zuvex::web {

std::string shown(std::string_view cp932) {
    return score::utf8FromCp932(cp932);
}

std::string entered(std::string_view utf8) {
    return score::cp932FromUtf8(utf8);
}

} // namespace zuvex::web
