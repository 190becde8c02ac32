#!/usr/bin/env bash
# Times `zuvex-cli list` against `wc -l` on one generated file of at least LINES lines, as whole
# processes, and measures the peak memory of `zuvex-cli list`.
#   usage: list-vs-wc.sh BIN_DIR WORK_DIR [LINES] [RUNS]
# Goals: list takes at most 1.5 times as long as wc -l (wall time); its peak memory stays below
# 8.5 bytes per line + 16 MB. Exit status 1 when a goal is missed. CPU time (user + system) is
# printed too.
set -euo pipefail
bin="$1"
work="$2"
lines_wanted="${3:-10000000}"
runs="${4:-7}"
if [ ! -x /usr/bin/time ]; then
    echo "list-vs-wc: needs /usr/bin/time (Debian package 'time')" >&2
    exit 2
fi
source "$(dirname "$0")/../bench-file.sh"
bench_file "$bin" "$work" "$lines_wanted"
lines=$(wc -l <"$file")
bytes=$(stat -c %s "$file")

# Runs wc -l and zuvex-cli list RUNS times each, taking turns so that a change in the machine's
# load falls on both, timed by the shell to the millisecond (/usr/bin/time rounds to 10 ms, a
# tenth of wc -l's whole run here). Prints the medians of wall and cpu time of each.
wc_log=$(mktemp)
list_log=$(mktemp)
trap 'rm -f "$wc_log" "$list_log"' EXIT
for _ in $(seq "$runs"); do
    timed "$wc_log" wc -l "$file"
    timed "$list_log" "$bin/zuvex-cli" list "$file"
done
wc_wall=$(awk '{print $1}' "$wc_log" | median)
wc_cpu=$(awk '{print $2+$3}' "$wc_log" | median)
list_wall=$(awk '{print $1}' "$list_log" | median)
list_cpu=$(awk '{print $2+$3}' "$list_log" | median)
peak_kb=$( (/usr/bin/time -f '%M' "$bin/zuvex-cli" list "$file" >/dev/null) 2>&1 | tail -1)

echo "file:            $file"
echo "lines:           $lines ($bytes bytes), $(nproc) processors, load $(cut -d' ' -f1 /proc/loadavg)"
echo "wc -l:           ${wc_wall} s wall, ${wc_cpu} s cpu (medians of $runs)"
echo "zuvex-cli list:  ${list_wall} s wall, ${list_cpu} s cpu (medians of $runs)"
status=0
awk -v a="$list_wall" -v b="$wc_wall" -v c="$list_cpu" -v d="$wc_cpu" 'BEGIN {
    printf "ratio:           %.2f wall (goal: at most 1.5), %.2f cpu\n", a / b, c / d;
    exit !(a <= 1.5 * b) }' || status=1
awk -v kb="$peak_kb" -v n="$lines" 'BEGIN {
    peak = kb * 1024; budget = 8.5 * n + 16 * 1048576;
    printf "peak memory:     %.1f MB = %.2f bytes per line (%.2f beyond the 16 MB allowance)\n",
        peak / 1048576, peak / n, (peak - 16 * 1048576) / n;
    printf "memory budget:   %.1f MB (8.5 bytes per line + 16 MB)\n", budget / 1048576;
    exit !(peak < budget) }' || status=1
if [ "$status" -eq 0 ]; then echo "goals: met"; else echo "goals: MISSED"; fi
exit "$status"
