#!/usr/bin/env bash
# Runs bench_app_open on the 10,000,000-line file of the score library's benchmark, generating it
# when it is missing.
#   usage: open-vs-list.sh BIN_DIR WORK_DIR [LINES] [RUNS]
set -euo pipefail
bin="$1"
work="$2"
lines="${3:-10000000}"
runs="${4:-5}"
mkdir -p "$work"
file="$work/bench-$lines.txt"
if [ ! -s "$file" ]; then
    echo "generating $file ..."
    "$bin/zuvex-gen" --seed 1 --min-lines "$lines" -o "$file.part"
    mv "$file.part" "$file"
fi
cat "$file" >/dev/null # both read from the page cache
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" "$bin/bench_app_open" "$bin/zuvex-cli" "$file" "$runs"
