#!/usr/bin/env bash
# Builds the browser edition into build-web/zuvex.html (one self-contained file) with Debian's
# emscripten, and prints its path. The tile set and the sound cues it carries are made first by
# the host build's tools (build-web-host/bin/zuvex.bmp, bin/sounds/*.wav), as for the desktop.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh web
if [ ! -f build-web-host/CMakeCache.txt ]; then
    cmake -S . -B build-web-host -G Ninja -DCMAKE_BUILD_TYPE=Release -DZUVEX_BUILD_GUI=OFF \
          -DZUVEX_BUILD_TESTS=OFF -DZUVEX_BUILD_BENCH=OFF >/dev/null
fi
targets=(--target zuvex_tile_bmp)
if grep -q '^ZUVEX_ESPEAK:FILEPATH=/' build-web-host/CMakeCache.txt; then
    targets+=(--target zuvex_sounds)
fi
cmake --build build-web-host "${targets[@]}" >&2
# Debian's emscripten runs its JavaScript optimiser under node with Debian's acorn module.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
if [ ! -f build-web/CMakeCache.txt ]; then
    emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake -B build-web -DZUVEX_WEB_ASSETS="$PWD/build-web-host/bin" >/dev/null
cmake --build build-web >&2
echo "$PWD/build-web/zuvex.html"
