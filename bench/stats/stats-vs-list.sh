#!/usr/bin/env bash
# Times `zuvex-cli stats` against `zuvex-cli list` on one generated file of at least LINES lines,
# as whole processes, and measures the peak memory of both.
#   usage: stats-vs-list.sh BIN_DIR WORK_DIR [LINES] [RUNS]
# Goals: stats takes at most 3 times as long as list (wall time); its peak memory stays within
# list's goal (8.5 bytes per line + 16 MB) plus what the per-player figures take (a few hundred
# bytes per player and table size, far below a megabyte for any real file: 1 MB is allowed).
# Exit status 1 when a goal is missed. CPU time (user + system) is printed too.
set -euo pipefail
bin="$1"
work="$2"
lines_wanted="${3:-10000000}"
runs="${4:-7}"
if [ ! -x /usr/bin/time ]; then
    echo "stats-vs-list: needs /usr/bin/time (Debian package 'time')" >&2
    exit 2
fi
source "$(dirname "$0")/../bench-file.sh"
bench_file "$bin" "$work" "$lines_wanted"
lines=$(wc -l <"$file")

# Taking turns, so that a change in the machine's load falls on both; medians of RUNS.
list_log=$(mktemp)
stats_log=$(mktemp)
trap 'rm -f "$list_log" "$stats_log"' EXIT
for _ in $(seq "$runs"); do
    timed "$list_log" "$bin/zuvex-cli" list "$file"
    timed "$stats_log" "$bin/zuvex-cli" stats "$file"
done
list_wall=$(awk '{print $1}' "$list_log" | median)
list_cpu=$(awk '{print $2+$3}' "$list_log" | median)
stats_wall=$(awk '{print $1}' "$stats_log" | median)
stats_cpu=$(awk '{print $2+$3}' "$stats_log" | median)
list_kb=$( (/usr/bin/time -f '%M' "$bin/zuvex-cli" list "$file" >/dev/null) 2>&1 | tail -1)
stats_kb=$( (/usr/bin/time -f '%M' "$bin/zuvex-cli" stats "$file" >/dev/null) 2>&1 | tail -1)
players=$("$bin/zuvex-cli" stats "$file" --format csv | tail -n +2 | wc -l)

echo "file:            $file"
echo "lines:           $lines, $(nproc) processors, load $(cut -d' ' -f1 /proc/loadavg)"
echo "zuvex-cli list:  ${list_wall} s wall, ${list_cpu} s cpu, $((list_kb / 1024)) MB peak (medians of $runs)"
echo "zuvex-cli stats: ${stats_wall} s wall, ${stats_cpu} s cpu, $((stats_kb / 1024)) MB peak, $players records"
status=0
awk -v a="$stats_wall" -v b="$list_wall" -v c="$stats_cpu" -v d="$list_cpu" 'BEGIN {
    printf "ratio:           %.2f wall (goal: at most 3), %.2f cpu\n", a / b, c / d;
    exit !(a <= 3 * b) }' || status=1
awk -v kb="$stats_kb" -v n="$lines" 'BEGIN {
    peak = kb * 1024; budget = 8.5 * n + 17 * 1048576;
    printf "memory budget:   %.1f MB (8.5 bytes per line + 16 MB + 1 MB for the records)\n",
        budget / 1048576;
    exit !(peak < budget) }' || status=1
if [ "$status" -eq 0 ]; then echo "goals: met"; else echo "goals: MISSED"; fi
exit "$status"
