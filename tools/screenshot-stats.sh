#!/usr/bin/env bash
# Takes the README's screenshot of the 成績 window (docs/zuvex-stats.png): runs zuvex under a
# virtual X display (Xvfb) on a generated file of some hundred games, chooses the first game and
# its second player with xdotool, opens ﾌｧｲﾙ → 成績(&T)… and grabs the window once it is filled.
#
#   tools/screenshot-stats.sh [OUT_DIR]
#
# OUT_DIR defaults to docs/. ZUVEX_BUILD_DIR names the build folder (default build/; configured
# here when it is not yet). The program runs from a copy in a temporary folder, so the settings
# file of the build is not touched.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-docs}")"

tools/install-deps.sh display
build="${ZUVEX_BUILD_DIR:-build}"
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUVEX_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target zuvex zuvex-gen zuvex_tile_bmp

source tools/xvfb-session.sh

cp "$build/bin/zuvex" "$build/bin/zuvex.bmp" "$work/"
"$build/bin/zuvex-gen" --seed 7 --min-lines 40000 -o "$work/mjscore.txt"

start_display 1280x1024
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"

"$work/zuvex" "$work/mjscore.txt" >"$work/zuvex.log" 2>&1 &
app_pid=$!

find_window
click 60 32   # the first game
click 460 148 # its second player, in 正面にする人を選択
xdotool key --window "$wid" alt+f
sleep 0.5
xdotool key t # 成績(&T)…
stats="$(xdotool search --sync --onlyvisible --name '成績' | head -n1)"
sleep 3 # the read, then the charts' first paint
mkdir -p "$out"
import -window "$stats" "$out/zuvex-stats.png"
echo "wrote $out/zuvex-stats.png"
