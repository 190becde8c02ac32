#!/usr/bin/env bash
# The least time an export that builds its JSON with nlohmann-json can take on the generated file
# of at least LINES lines, against `zuvex-cli list` on it: runs `zuvex-cli export FILE --all` once
# for its output, times the library's own work on that output (bench_export_json: building,
# dumping and destroying each game's object, the rest of the export taken as free, spread over
# the cores), and prints it beside list's median wall time.
#   usage: json-library-cost.sh BIN_DIR WORK_DIR [LINES] [RUNS]
set -euo pipefail
bin="$1"
work="$2"
lines_wanted="${3:-10000000}"
runs="${4:-3}"
source "$(dirname "$0")/../bench-file.sh"
bench_file "$bin" "$work" "$lines_wanted"
json="$work/bench-$lines_wanted.json"
if [ ! -s "$json" ] || [ "$bin/zuvex-cli" -nt "$json" ]; then
    "$bin/zuvex-cli" export "$file" --all -o "$json"
fi
list_log=$(mktemp)
trap 'rm -f "$list_log"' EXIT
for _ in $(seq "$runs"); do
    timed "$list_log" "$bin/zuvex-cli" list "$file"
done
list_wall=$(awk '{print $1}' "$list_log" | median)
cores=$(nproc)
cores=$((cores > 8 ? 8 : cores))
result=$("$bin/bench_export_json" "$json" "$cores")
echo "$result"
library_wall=$(sed 's/.*threads: \([0-9.]*\)s$/\1/' <<<"$result")
awk -v a="$library_wall" -v b="$list_wall" 'BEGIN {
    printf "list: %ss  the library alone on %s cores: %ss  ratio: %.2f (the export goal: <= 6)\n", b, '"$cores"', a, a / b }'
