#!/usr/bin/env bash
# Checks C++ files against .clang-format without changing them: prints each
# file clang-format would change, with the number of its lines that would
# change, and exits 1 if there is any. With no arguments it checks every
# tracked source of src/, tests/ and bench/.
#   tools/check_format.sh                 the whole tree
#   tools/check_format.sh src/main.cpp    named files
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
kagi_ensure_packages clang-format
if [ $# -eq 0 ]; then
    mapfile -t files < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'tests/*.cxx' 'bench/*.cpp' 'bench/*.h')
else
    files=("$@")
fi
unformatted=0
changed=0
for file in "${files[@]}"; do
    lines=$(clang-format --style=file "$file" | diff "$file" - | grep -c '^<' || true)
    [ "$lines" -eq 0 ] && continue
    echo "$file: $lines lines"
    unformatted=$((unformatted + 1))
    changed=$((changed + lines))
done
if [ "$unformatted" -gt 0 ]; then
    echo "check_format: $unformatted files not as .clang-format writes them ($changed lines); clang-format -i FILE mends one"
    exit 1
fi
echo "check_format: ${#files[@]} files as .clang-format writes them"
