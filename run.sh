#!/usr/bin/env bash
# Installs what is missing, builds, and opens the bundled sample (or FILE) in the program.
# Without a display it says so and shows the sample through zuvex-cli instead.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUVEX_BUILD_TESTS=OFF >/dev/null
cmake --build build
file="${1:-samples/mjscore.txt}"
if [ -x build/bin/zuvex ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
    exec build/bin/zuvex "$file"
fi
echo "run.sh: no display; listing the games of $file with zuvex-cli instead." >&2
exec build/bin/zuvex-cli list "$file"
