#!/usr/bin/env bash
# Runs clang-tidy with the tree's .clang-tidy over C++ sources, using build/default's compile commands.
#   scripts/tidy.sh                 the sources changed against main (committed or not)
#   scripts/tidy.sh FILE|FOLDER...  the given sources, or every .cpp under the given folders
# Exits 1 when clang-tidy reports a warning in the tree's own code. CI does not run it over the whole tree: at
# about 10-16 s of CPU a source file it would take hours; run it on what you change before landing.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/default/compile_commands.json ] || { echo "tidy.sh: configure build/default first (cmake --preset default)"; exit 2; }
files=()
if [ $# -eq 0 ]; then
  while IFS= read -r f; do [ -f "$f" ] && files+=("$f"); done < <(
    { git diff --name-only main...HEAD; git diff --name-only HEAD; } | grep -E '\.cpp$' | sort -u)
else
  for a in "$@"; do
    if [ -d "$a" ]; then while IFS= read -r f; do files+=("$f"); done < <(find "$a" -name '*.cpp' | sort)
    else files+=("$a"); fi
  done
fi
[ ${#files[@]} -gt 0 ] || { echo "tidy.sh: nothing to check"; exit 0; }
out=$(mktemp)
printf '%s\n' "${files[@]}" | xargs -P "${TIDY_JOBS:-2}" -n 4 clang-tidy-14 -p build/default --quiet 2>/dev/null >"$out" || true
# Only findings in the tree's own files count (the header filter already drops system headers).
grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' "$out" | sort -u > "$out.findings" || true
cat "$out.findings"
n=$(wc -l < "$out.findings")
rm -f "$out" "$out.findings"
echo "tidy.sh: ${#files[@]} file(s), $n finding(s)"
[ "$n" -eq 0 ]
