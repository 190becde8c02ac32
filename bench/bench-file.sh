# Sourced by the benchmark scripts that run whole programs on the generated benchmark file.
#   bench_file BIN_DIR WORK_DIR LINES   sets $file to WORK_DIR/bench-LINES.txt, generated with
#                                       zuvex-gen (seed 1) when missing, and reads it once so
#                                       that every timed run reads from the page cache
#   timed LOG COMMAND...                runs COMMAND (output dropped) and appends its wall, user
#                                       and system seconds to LOG, to the millisecond
#   median                              the median of the numbers on standard input
bench_file() {
    mkdir -p "$2"
    file="$2/bench-$3.txt"
    if [ ! -s "$file" ]; then
        echo "generating $file ..."
        "$1/zuvex-gen" --seed 1 --min-lines "$3" -o "$file.part"
        mv "$file.part" "$file"
    fi
    cat "$file" >/dev/null
}

timed() {
    local log="$1" TIMEFORMAT='%3R %3U %3S'
    shift
    { time "$@" >/dev/null 2>&1; } 2>>"$log"
}

median() { sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
