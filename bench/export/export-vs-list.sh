#!/usr/bin/env bash
# Times `zuvex-cli export FILE --all` (every game as tenhou.net/6 JSON, to /dev/null) against
# `zuvex-cli list FILE` on one generated file of at least LINES lines, as whole processes, taking
# turns. Goal: export takes at most 6 times as long as list (median wall time; aim for 3). The CPU
# medians and the load average are printed beside it.
#   usage: export-vs-list.sh BIN_DIR WORK_DIR [LINES] [RUNS]
set -euo pipefail
bin="$1"
work="$2"
lines_wanted="${3:-10000000}"
runs="${4:-3}"
source "$(dirname "$0")/../bench-file.sh"
bench_file "$bin" "$work" "$lines_wanted"
list_log=$(mktemp)
export_log=$(mktemp)
trap 'rm -f "$list_log" "$export_log"' EXIT
for _ in $(seq "$runs"); do
    timed "$list_log" "$bin/zuvex-cli" list "$file"
    timed "$export_log" "$bin/zuvex-cli" export "$file" --all
done
list_wall=$(awk '{print $1}' "$list_log" | median)
export_wall=$(awk '{print $1}' "$export_log" | median)
ratio=$(awk -v a="$export_wall" -v b="$list_wall" 'BEGIN {printf "%.2f", a / b}')
# CPU seconds (user + system) too: on a shared machine they move less than wall time does.
list_cpu=$(awk '{print $2 + $3}' "$list_log" | median)
export_cpu=$(awk '{print $2 + $3}' "$export_log" | median)
echo "lines: $(wc -l <"$file")  list: ${list_wall}s  export --all: ${export_wall}s  ratio: $ratio (goal <= 6, aim 3)"
echo "cpu (user + system): list ${list_cpu}s  export --all ${export_cpu}s  load: $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v r="$ratio" 'BEGIN {exit (r <= 6) ? 0 : 1}'
