#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy at the root) over the project's own sources with the build's
# compile commands; prints the findings and exits 1 when there are any.
#   tools/tidy.sh [regex of files]      e.g. tools/tidy.sh 'src/cards/'
set -euo pipefail
source "$(dirname "$0")/common.sh"
[ -f "$KOVRA_BUILD/compile_commands.json" ] || kovra_build
filter="${1:-}"
files=()
while IFS= read -r file; do
    files+=("$file")
done < <(cd "$KOVRA_ROOT" && git ls-files 'src/*.cpp' 'tests/*.cpp' 'benchmarks/*.cpp' |
    grep -E "${filter:-.}" | sed "s|^|$KOVRA_ROOT/|")
[ ${#files[@]} -eq 0 ] && exit 0
output="$(run-clang-tidy -quiet -p "$KOVRA_BUILD" -j "$(nproc)" "${files[@]}" 2>/dev/null |
    grep -E '^/.*: (warning|error):' | sort -u || true)"
if [ -n "$output" ]; then
    echo "$output"
    exit 1
fi
echo "clang-tidy: no findings in ${#files[@]} files"
