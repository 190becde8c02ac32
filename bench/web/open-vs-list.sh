#!/usr/bin/env bash
# The browser edition opening a generated file against `zuvex-cli list` on the same file, in the
# same run: the page in headless chromium (from the file's choice to its listed games, as the
# page times it), the cli as a whole process; and the browser's read of the file alone, the floor
# under the page's time. And the page's size.
#   usage: open-vs-list.sh BIN_DIR PAGE WORK_DIR [LINES] [RUNS]
# Goals: the page lists the games within 3 times the cli's time; the page is under 3 MB.
# BIN_DIR holds an optimised zuvex-cli and zuvex-gen; PAGE is build-web/zuvex.html.
set -euo pipefail
bin="$1"
page="$(realpath "$2")"
work="$3"
lines_wanted="${4:-1000000}"
runs="${5:-5}"
source "$(dirname "$0")/../bench-file.sh"
bench_file "$bin" "$work" "$lines_wanted"
file="$(realpath "$file")"
list_log=$(mktemp)
page_log=$(mktemp)
trap 'rm -f "$list_log" "$page_log"' EXIT
for _ in $(seq "$runs"); do
    timed "$list_log" "$bin/zuvex-cli" list "$file"
done
/usr/bin/python3 "$(dirname "$0")/open_bench.py" "$page" "$file" "$runs" >"$page_log"
list_wall=$(awk '{print $1}' "$list_log" | median)
page_ms=$(awk '$1 != "read" {print $1}' "$page_log" | median)
read_ms=$(awk '$1 == "read" {print $2}' "$page_log" | median)
games_page=$(awk 'NR == 1 {print $2}' "$page_log")
games_cli=$("$bin/zuvex-cli" list "$file" | wc -l)
size=$(stat -c %s "$page")
echo "file:            $file ($(wc -l <"$file") lines, $(stat -c %s "$file") bytes)"
echo "zuvex-cli list:  ${list_wall} s wall (median of $runs), $games_cli games"
echo "page open:       $(awk -v m="$page_ms" 'BEGIN {printf "%.3f", m / 1000}') s (median of $runs), $games_page games listed"
sed -n '1{s/^[^ ]* [^ ]* //;/./s/^/page message:   /p}' "$page_log"
echo "browser read:    $(awk -v m="$read_ms" 'BEGIN {printf "%.3f", m / 1000}') s (median of $runs): the file read into one buffer, nothing else"
echo "page size:       $size bytes (goal: under 3 MB)"
status=0
awk -v p="$page_ms" -v c="$list_wall" 'BEGIN {
    printf "ratio:           %.2f (goal: at most 3)\n", p / 1000 / c; exit !(p / 1000 <= 3 * c) }' || status=1
[ "$size" -lt 3145728 ] || status=1
[ "$games_page" = "$games_cli" ] || { echo "the page listed $games_page games, the cli $games_cli"; status=1; }
if [ "$status" -eq 0 ]; then echo "goals: met"; else echo "goals: MISSED"; fi
exit "$status"
