#!/usr/bin/env bash
# Builds the browser edition into build-web/zuvex.html (one self-contained file) with Debian's
# emscripten, and prints its path.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh web
# Debian's emscripten runs its JavaScript optimiser under node with Debian's acorn module.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
if [ ! -f build-web/CMakeCache.txt ]; then
    emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build build-web >&2
echo "$PWD/build-web/zuvex.html"
