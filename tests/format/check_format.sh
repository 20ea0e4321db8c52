#!/usr/bin/env bash
# Checks that every tracked C++ file is as Debian's clang-format lays it out with the project's .clang-format.
# Prints each difference as a warning with its file and line, and exits non-zero if there is any.
#   check_format.sh [SOURCE_ROOT]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root"
mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
[ ${#files[@]} -gt 0 ] || { echo "no C++ files tracked under $root" >&2; exit 1; }
exec clang-format --dry-run --Werror "${files[@]}"
