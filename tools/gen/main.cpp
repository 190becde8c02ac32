// zuvex-gen: writes generated score text (CP932, CR LF) to a file.
#include "tools/gen/ScoreGenerator.h"

#include <cstdio>

int main() {
    std::fprintf(stderr, "zuvex-gen: not built yet\n");
    return 1;
}
