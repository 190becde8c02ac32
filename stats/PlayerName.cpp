#include "stats/PlayerName.h"

namespace zuvex::stats {

std::string bareName(std::string_view storedName) {
    const std::size_t slash = storedName.find('/'); // 0x2F is never a second byte
    std::string_view name = storedName.substr(0, slash);
    while (!name.empty() && static_cast<unsigned char>(name.back()) < 0x21)
        name.remove_suffix(1);
    return std::string(name);
}

} // namespace zuvex::stats
