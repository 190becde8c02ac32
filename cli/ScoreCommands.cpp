// Placeholder until the score commands land.
#include "cli/Commands.h"

#include <cstdio>

namespace zuvex::cli {

static int notYet(const char* what) {
    std::fprintf(stderr, "zuvex-cli: %s is not available yet\n", what);
    return 1;
}

int cmdList(const Args&) { return notYet("list"); }
int cmdGame(const Args&) { return notYet("game"); }
int cmdHand(const Args&) { return notYet("hand"); }
int cmdCut(const Args&) { return notYet("cut"); }

} // namespace zuvex::cli
