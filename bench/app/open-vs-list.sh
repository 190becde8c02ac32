#!/usr/bin/env bash
# Runs bench_app_open on the 10,000,000-line file of the score library's benchmark, generating it
# when it is missing.
#   usage: open-vs-list.sh BIN_DIR WORK_DIR [LINES] [RUNS]
set -euo pipefail
bin="$1"
work="$2"
lines="${3:-10000000}"
runs="${4:-5}"
source "$(dirname "$0")/../bench-file.sh"
bench_file "$bin" "$work" "$lines"
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" "$bin/bench_app_open" "$bin/zuvex-cli" "$file" "$runs"
