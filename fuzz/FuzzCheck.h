#pragma once
// Invariant checks inside the fuzz targets. A broken invariant is a finding like a crash: the
// message goes to stderr and the process aborts, so libFuzzer keeps the input as an artifact.
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(cond, what)                                                                     \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "fuzz invariant broken at %s:%d: %s (%s)\n", __FILE__, __LINE__,  \
                         what, #cond);                                                             \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)
