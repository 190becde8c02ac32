// Placeholder until the trace command lands.
#include "cli/Commands.h"

#include <cstdio>

namespace zuvex::cli {

int cmdTrace(const Args&) {
    std::fprintf(stderr, "zuvex-cli: trace is not available yet\n");
    return 1;
}

} // namespace zuvex::cli
