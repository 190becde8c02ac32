#!/usr/bin/env bash
# Installs what is missing, builds, and opens the bundled sample (or FILE) in the program.
# ./run.sh --web builds the browser edition and prints its path instead.
# Without a display it says so and writes a PNG of a traced hand with zuvex-cli instead.
set -euo pipefail
cd "$(dirname "$0")"
# --web: the browser edition instead (one file, build-web/zuvex.html); prints its path.
if [ "${1:-}" = "--web" ]; then
    exec tools/build-web.sh
fi
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUVEX_BUILD_TESTS=OFF >/dev/null
cmake --build build
file="${1:-samples/mjscore.txt}"
if [ -x build/bin/zuvex ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
    exec build/bin/zuvex "$file"
fi
echo "run.sh: no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so the window cannot open." >&2
png=build/zuvex-trace.png
build/bin/zuvex-cli trace "$file" 1 1 --png "$png" >/dev/null
echo "run.sh: traced the first hand of $file with zuvex-cli instead: $png" >&2
