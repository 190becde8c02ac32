#!/usr/bin/env bash
# Times `zuvex-cli export FILE --all` (every game as tenhou.net/6 JSON, to /dev/null) against
# `zuvex-cli list FILE` on one generated file of at least LINES lines, as whole processes, taking
# turns. Goal: export takes at most 3 times as long as list (median wall time).
#   usage: export-vs-list.sh BIN_DIR WORK_DIR [LINES] [RUNS]
set -euo pipefail
bin="$1"
work="$2"
lines_wanted="${3:-10000000}"
runs="${4:-3}"
mkdir -p "$work"
file="$work/bench-$lines_wanted.txt"
if [ ! -s "$file" ]; then
    echo "generating $file ..."
    "$bin/zuvex-gen" --seed 1 --min-lines "$lines_wanted" -o "$file.part"
    mv "$file.part" "$file"
fi
cat "$file" >/dev/null # both commands read from the page cache
list_log=$(mktemp)
export_log=$(mktemp)
trap 'rm -f "$list_log" "$export_log"' EXIT
TIMEFORMAT='%3R %3U %3S'
for _ in $(seq "$runs"); do
    { time "$bin/zuvex-cli" list "$file" >/dev/null 2>&1; } 2>>"$list_log"
    { time "$bin/zuvex-cli" export "$file" --all >/dev/null 2>&1; } 2>>"$export_log"
done
median() { sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
list_wall=$(awk '{print $1}' "$list_log" | median)
export_wall=$(awk '{print $1}' "$export_log" | median)
ratio=$(awk -v a="$export_wall" -v b="$list_wall" 'BEGIN {printf "%.2f", a / b}')
echo "lines: $(wc -l <"$file")  list: ${list_wall}s  export --all: ${export_wall}s  ratio: $ratio (goal <= 3)"
awk -v r="$ratio" 'BEGIN {exit (r <= 3) ? 0 : 1}'
