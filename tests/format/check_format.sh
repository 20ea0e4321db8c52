#!/usr/bin/env bash
# Checks that every tracked C++ file is as Debian's clang-format lays it out with the project's .clang-format, and
# that no line is longer than 120 columns (clang-format leaves a line it cannot break, such as a long word in a
# comment or a long string, as it is). Prints each fault with its file and line, and exits non-zero if there is any.
#   check_format.sh [SOURCE_ROOT]      (CLANG_FORMAT=clang-format-19: another installed version)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root"
mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
[ ${#files[@]} -gt 0 ] || { echo "no C++ files tracked under $root" >&2; exit 1; }
status=0
"${CLANG_FORMAT:-clang-format}" --dry-run --Werror "${files[@]}" || status=1
# Columns are characters, as clang-format counts them: a line holding "ø" counts it once (awk here is mawk,
# which counts bytes).
python3 - "${files[@]}" <<'PY' || status=1
import sys
bad = False
for name in sys.argv[1:]:
    with open(name, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            columns = len(line.rstrip("\r\n"))
            if columns > 120:
                print(f"{name}:{number}: {columns} columns, more than 120")
                bad = True
sys.exit(1 if bad else 0)
PY
exit "$status"
