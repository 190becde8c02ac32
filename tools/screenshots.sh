#!/usr/bin/env bash
# Takes the README's screenshots of zuvex: the list view, the table view of a traced hand, the
# end of that hand in a larger window (the table scaled, the result on it), and the table with
# the hand analysis (the key A).
# Runs the program under a virtual X display (Xvfb), clicks it with xdotool and grabs its window.
#
#   tools/screenshots.sh [SCORE_FILE] [OUT_DIR]
#
# SCORE_FILE defaults to the bundled sample, OUT_DIR to docs/. ZUVEX_BUILD_DIR names the build
# folder (default build/; configured here when it is not yet). The program runs from a copy in a
# temporary folder, so the settings file of the build is not touched.
set -euo pipefail
cd "$(dirname "$0")/.."
file="$(realpath "${1:-samples/mjscore.txt}")"
out="$(realpath -m "${2:-docs}")"

tools/install-deps.sh display
build="${ZUVEX_BUILD_DIR:-build}"
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUVEX_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target zuvex zuvex_tile_bmp

source tools/xvfb-session.sh

cp "$build/bin/zuvex" "$build/bin/zuvex.bmp" "$work/"

# A display of our own.
start_display 1024x768
# A sanitizer build must not report at the end of a program that is killed.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"

"$work/zuvex" "$file" >"$work/zuvex.log" 2>&1 &
app_pid=$!

find_window

grab() {
    mkdir -p "$out"
    import -window "$wid" "$out/$1"
    echo "wrote $out/$1"
}

# The second hand of the first game traced for some thirty moves at 100 ms a move, then paused.
# With a list_shot file name, the lists are grabbed before the trace starts.
trace_second_hand() { # [list_shot]
    click 60 32  # the first game of the list: its first hand is shown
    click 60 246 # the second hand of the hand list
    [ -z "${1:-}" ] || grab "$1"
    # Nine clicks on the speed bar's groove, left of its handle: 1000 ms down to 100 ms a move.
    for _ in 1 2 3 4 5 6 7 8 9; do
        xdotool mousemove --window "$wid" 418 $((524 + menu)) click 1
        sleep 0.1
    done
    click 60 246      # back on the hand list
    focus
    xdotool key Return # Enter starts the trace (the click left the focus on the list)
    sleep 3            # some thirty moves
    xdotool key space  # Space pauses
    sleep 0.5
}

trace_second_hand zuvex-list.png
grab zuvex-table.png

# End: the whole hand with its result; then the window as large as the display (moved to its
# corner first, as a screenshot holds only what lies on the screen), the table scaled to fit.
xdotool key End
sleep 0.5
xdotool windowmove --sync "$wid" 0 0 2>/dev/null || xdotool windowmove "$wid" 0 0
xdotool windowsize --sync "$wid" 1024 768 2>/dev/null || xdotool windowsize "$wid" 1024 768
sleep 1
grab zuvex-large.png

# The same trace with the hand analysis: the program again, its settings file switching it on
# (the key A does the same on a focused window; a bare X display focuses nothing).
kill "$app_pid" 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true
printf '[Options]\r\n\x8e\xe8\x94\x76\x95\xaa\x90\xcd=1\r\n' >"$work/zuvex.ini" # 手牌分析=1
"$work/zuvex" "$file" >>"$work/zuvex.log" 2>&1 &
app_pid=$!
find_window
trace_second_hand
grab zuvex-analysis.png

# The end of a hand of a file the other writer wrote, at the window's own size: 南1局 of its first
# game, the front player's win by his own draw with a pon on the front seat, the result in the band
# below the table. Taken when the real files lie beside the repository.
tenhou="$(realpath -m "${ZUVEX_TENHOU_FILE:-../shared/corpus/03-tenhou-hounan-3games.txt}")"
if [ -f "$tenhou" ]; then
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    rm -f "$work/zuvex.ini"
    "$work/zuvex" "$tenhou" >>"$work/zuvex.log" 2>&1 &
    app_pid=$!
    find_window
    click 60 32  # the first game
    click 60 230 # its first hand
    focus
    for _ in 1 2 3 4 5 6 7; do
        xdotool key Down # the eighth hand
        sleep 0.2
    done
    xdotool key Return
    sleep 1
    xdotool key space End
    sleep 1
    grab zuvex-end-tenhou.png
fi
