#!/usr/bin/env bash
# On-demand check with a score file larger than 4 GiB (not part of ./test.sh): generates it,
# indexes it and lists its games, shows its last game, traces that game's first hand, and reports
# the time and peak memory of each step against the score library's goal (8.5 bytes a line plus
# 16 MB; the text is never held in memory).
#
#   tools/bigfile-check.sh [--lines N] [--dir DIR] [--keep]
#
#   --lines N   lines to generate (default 90,000,000: about 4.5 GiB)
#   --dir DIR   where the file goes (default ${TMPDIR:-/tmp}/zuvex-bigfile); it is deleted at the
#               end unless --keep is given
#   BUILD_DIR   the release build to use (default build-bigfile beside this checkout's sources)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
lines=90000000
dir="${TMPDIR:-/tmp}/zuvex-bigfile"
keep=0
while [ $# -gt 0 ]; do
    case "$1" in
    --lines) lines="$2"; shift 2 ;;
    --dir) dir="$2"; shift 2 ;;
    --keep) keep=1; shift ;;
    -h|--help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "bigfile-check: unknown argument '$1'" >&2; exit 2 ;;
    esac
done
build="${BUILD_DIR:-$root/build-bigfile}"

"$root/tools/install-deps.sh" bigfile
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZUVEX_BUILD_TESTS=OFF \
    -DZUVEX_BUILD_BENCH=OFF -DZUVEX_BUILD_GUI=OFF >/dev/null
cmake --build "$build" -j 2 --target zuvex-cli zuvex-gen
cli="$build/bin/zuvex-cli"

mkdir -p "$dir"
file="$dir/big-mjscore.txt"
cleanup() {
    rm -f "$dir/step.out" "$dir/step.time"
    [ $keep -eq 1 ] || rm -f "$file"
}
trap cleanup EXIT

# Runs a step under /usr/bin/time and prints its wall time and peak memory. Readers (every step
# but the generator) are held to the goal.
readers_kb=0
step() {
    local name="$1"; shift
    /usr/bin/time -f '%e %M' -o "$dir/step.time" "$@" >"$dir/step.out"
    read -r secs kb <"$dir/step.time"
    printf '%-28s %8.1f s %10d KiB peak\n' "$name" "$secs" "$kb"
    [ "$name" = generate ] || readers_kb=$((kb > readers_kb ? kb : readers_kb))
}

echo "== generating $lines lines into $file"
step generate "$build/bin/zuvex-gen" --seed 4 --min-lines "$lines" -o "$file"
bytes=$(stat -c %s "$file")
count=$(wc -l <"$file")
printf '%-28s %d bytes (%s GiB), %d lines\n' file "$bytes" \
    "$(awk -v b="$bytes" 'BEGIN { printf "%.2f", b / 1073741824 }')" "$count"
if [ "$bytes" -le $((4 * 1024 * 1024 * 1024)) ]; then
    echo "bigfile-check: the file is not larger than 4 GiB; ask for more --lines" >&2
    exit 1
fi

echo "== reading it"
step "list (index, all rows)" "$cli" list "$file"
games=$(wc -l <"$dir/step.out")
echo "   $games games; last row: $(tail -n 1 "$dir/step.out")"
step "game $games (the last)" "$cli" game "$file" "$games"
echo "   first hand row: $(grep -m1 -A1 '^hands:' "$dir/step.out" | tail -n 1)"
step "trace $games 1 (fwd+back)" "$cli" trace "$file" "$games" 1 --forward 1000 --back 1000
echo "   $(grep -c . "$dir/step.out") lines of replay state printed"

goal_kb=$(((count * 85 / 10 + 16 * 1024 * 1024) / 1024))
echo
printf 'readers peak %d KiB, goal %d KiB (8.5 bytes x %d lines + 16 MB): ' "$readers_kb" \
    "$goal_kb" "$count"
if [ "$readers_kb" -le "$goal_kb" ]; then
    echo PASS
else
    echo FAIL
    exit 1
fi
