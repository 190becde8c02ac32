#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/, seeds their corpora from the real score
# files and generated games, and runs one target or all of them, one after another, for a given
# time each. Prints executions per second and coverage per target at the end.
#
#   fuzz/run.sh [-t SECONDS] [--reseed] [--check] [TARGET|all]
#
# --check fuzzes nothing: it runs each target once over its seeds and its saved findings
# (fuzz/findings/<target>/, inputs that once showed a fault) with -runs=0, and fails when any of
# them fails (what .ci/run does).
#
# Targets: index game_view hand_view paste trace export settings tilesheet (default: all).
# Findings (crashes, sanitizer reports, broken invariants, timeouts) land in
# fuzz/corpus-work/artifacts/<target>/; the grown corpora stay in fuzz/corpus-work/<target>/.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
build="$root/build-fuzz"
work="$here/corpus-work"
seconds=120
reseed=0
check=0
targets=()
all=(index game_view hand_view paste trace export settings tilesheet)

while [ $# -gt 0 ]; do
    case "$1" in
    -t) seconds="$2"; shift 2 ;;
    --reseed) reseed=1; shift ;;
    --check) check=1; shift ;;
    -h|--help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    all) targets=("${all[@]}"); shift ;;
    *)
        if [[ " ${all[*]} " != *" $1 "* ]]; then
            echo "fuzz/run.sh: unknown target '$1' (one of: ${all[*]} all)" >&2
            exit 2
        fi
        targets+=("$1"); shift ;;
    esac
done
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")

"$root/tools/install-deps.sh" fuzz

if [ ! -f "$build/CMakeCache.txt" ]; then
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DZUVEX_FUZZ=ON \
        -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O2" \
        -DZUVEX_BUILD_TESTS=OFF -DZUVEX_BUILD_BENCH=OFF -DZUVEX_BUILD_GUI=OFF >/dev/null
fi
cmake --build "$build" -j 2 --target zuvex_fuzz zuvex-gen

# Seeds: the real files, a few generated files (four- and three-player games), and what the
# seed writer makes itself.
seeds="$work/seeds"
if [ $reseed -eq 1 ] || [ ! -d "$seeds" ]; then
    rm -rf "$seeds" "$work/generated"
    mkdir -p "$work/generated"
    for s in 1 2 3; do
        "$build/bin/zuvex-gen" --seed "$s" --games 1 --three-player-percent 50 \
            -o "$work/generated/gen-$s.txt" ||
            echo "fuzz/run.sh: zuvex-gen failed; seeding without generated games" >&2
    done
    shopt -s nullglob
    "$build/bin/zuvex-fuzz-seeds" "$seeds" "$root"/../shared/corpus/[0-9]*.txt \
        "$work"/generated/*.txt
    shopt -u nullglob
fi

export QT_QPA_PLATFORM=offscreen
# Leaks in the system libraries Qt loads are not ours.
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"

if [ $check -eq 1 ]; then
    failed=()
    for t in "${targets[@]}"; do
        inputs=("$seeds/$t")
        [ -d "$here/findings/$t" ] && inputs+=("$here/findings/$t")
        count=$(find "${inputs[@]}" -type f | wc -l)
        echo "== fuzz_$t: $count inputs, once each"
        if ! "$build/bin/fuzz_$t" -runs=0 -timeout=30 -rss_limit_mb=3072 "${inputs[@]}" \
            >"$work/check-$t.log" 2>&1; then
            echo "fuzz/run.sh: fuzz_$t failed on its inputs (log: $work/check-$t.log)" >&2
            tail -n 30 "$work/check-$t.log" >&2
            failed+=("$t")
        fi
    done
    [ ${#failed[@]} -eq 0 ] || { echo "fuzz/run.sh: failed: ${failed[*]}" >&2; exit 1; }
    exit 0
fi

max_len_of() {
    case "$1" in
    index|game_view|hand_view|paste|trace|export) echo 32768 ;; # crosses the 8192-byte read buffer
    settings) echo 4096 ;;
    tilesheet) echo 131072 ;;
    esac
}
dict_of() {
    case "$1" in
    index|game_view|hand_view|paste|trace|export) echo "$here/score.dict" ;;
    settings) echo "$here/settings.dict" ;;
    tilesheet) echo "$here/bmp.dict" ;;
    esac
}

summary=()
for t in "${targets[@]}"; do
    mkdir -p "$work/$t" "$work/artifacts/$t" "$work/logs"
    log="$work/logs/$t.log"
    echo "== fuzz_$t for ${seconds}s (log: $log)"
    before=$(find "$work/artifacts/$t" -type f | wc -l)
    status=0
    "$build/bin/fuzz_$t" "$work/$t" "$seeds/$t" -max_total_time="$seconds" \
        -max_len="$(max_len_of "$t")" -dict="$(dict_of "$t")" -timeout=10 -rss_limit_mb=3072 \
        -print_final_stats=1 \
        -artifact_prefix="$work/artifacts/$t/" >"$log" 2>&1 || status=$?
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | awk '{s+=$2} END {print s+0}')
    rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | awk '{s+=$2} END {print s+0}')
    last=$(grep -E '^#[0-9]+' "$log" | tail -n 1)
    cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
    ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
    corp=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$last")
    findings=$(($(find "$work/artifacts/$t" -type f | wc -l) - before))
    verdict=ok
    [ $status -ne 0 ] && verdict="FINDING (exit $status)"
    summary+=("$(printf '%-10s %6ss %12s %8s %7s %7s %6s %8s  %s' "$t" "$seconds" "$execs" "$rate" \
        "${cov:-?}" "${ft:-?}" "${corp:-?}" "$findings" "$verdict")")
done

echo
printf '%-10s %7s %12s %8s %7s %7s %6s %8s  %s\n' target time execs exec/s cov ft corp new-arts result
printf '%s\n' "${summary[@]}"
