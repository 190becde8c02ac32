#!/usr/bin/env bash
# Installs what is missing, builds everything (the window and the tests included) with
# AddressSanitizer and UndefinedBehaviorSanitizer and with warnings as errors, checks that every
# test suite was built, and runs every test with ctest. Any sanitizer finding fails the run.
set -euo pipefail
cd "$(dirname "$0")"
# The suites, one executable each (bin/<suite>_tests) and one ctest label each. A new suite is
# added here too, so that none can drop out of the run unnoticed.
suites=(score gen replay table render export stats cli app robustness)

# The display tools let the real-window test (label window, a script, no executable) run.
tools/install-deps.sh display
# The browser edition: the page the browser tests (label web, a script) open.
tools/build-web.sh >/dev/null
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    -DZUVEX_SANITIZE=ON -DZUVEX_BUILD_BENCH=OFF -DZUVEX_BUILD_GUI=ON -DZUVEX_BUILD_TESTS=ON \
    -DZUVEX_WERROR=ON >/dev/null
cmake --build build-test
missing=()
for s in "${suites[@]}"; do
    if [ ! -x "build-test/bin/${s}_tests" ] ||
        ! ctest --test-dir build-test -N -L "^${s}\$" | grep -q 'Total Tests: [1-9]'; then
        missing+=("$s")
    fi
done
for script_label in window web; do
    if ! ctest --test-dir build-test -N -L "^${script_label}\$" | grep -q 'Total Tests: [1-9]'; then
        missing+=("$script_label")
    fi
done
if [ ${#missing[@]} -ne 0 ]; then
    echo "test.sh: suites not built or without tests: ${missing[*]}" >&2
    exit 1
fi
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="abort_on_error=0:halt_on_error=1:detect_leaks=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
ctest --test-dir build-test --output-on-failure -j "$(nproc)"
