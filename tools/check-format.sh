#!/usr/bin/env bash
# Checks that every tracked C++ file is formatted as .clang-format says; CI runs this. With --fix
# it formats them in place instead.
#   tools/check-format.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
if ! clang-format --dry-run -Werror "${files[@]}"; then
    echo "check-format: files above are not formatted; tools/check-format.sh --fix formats them" >&2
    exit 1
fi
