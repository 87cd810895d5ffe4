#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang under AddressSanitizer and UndefinedBehaviorSanitizer and runs
# them. Usage: scripts/fuzz.sh [TARGET|all] [SECONDS]   (default: every target, 30 s each; CI runs the default)
#   scripts/fuzz.sh texture_loader 3600    # one target for an hour
# Each target reads its seed corpus fuzz/corpus/<target> (earlier crashes stay there as regression cases) with
# its dictionary fuzz/<target>.dict; inputs it finds go to build/fuzz/corpus/<target>, outside the tree. A crash,
# undefined behaviour, a leak, an input running over 10 s or a run over 2 GB fails the run; the input that did it
# is copied into the target's seed corpus as a regression case, to commit with the fix.
set -euo pipefail
cd "$(dirname "$0")/.."
which="${1:-all}"
seconds="${2:-30}"
bash scripts/setup.sh

targets=()
for source in fuzz/*_fuzz.cpp; do
  name=$(basename "$source" _fuzz.cpp)
  if [ "$which" = all ] || [ "$which" = "$name" ]; then targets+=("$name"); fi
done
[ ${#targets[@]} -gt 0 ] || { echo "fuzz.sh: no fuzz target named '$which' (see fuzz/*_fuzz.cpp)"; exit 2; }

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target $(printf 'fuzz_%s ' "${targets[@]}")

failed=()
for name in "${targets[@]}"; do
  work="build/fuzz/corpus/$name"
  artifacts="build/fuzz/artifacts/$name"
  rm -rf "$artifacts" && mkdir -p "$work" "$artifacts"
  dict=()
  [ -f "fuzz/$name.dict" ] && dict=(-dict="fuzz/$name.dict")
  echo "fuzz.sh: $name for ${seconds} s"
  if ! "build/fuzz/fuzz/fuzz_$name" "$work" "fuzz/corpus/$name" "${dict[@]}" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -artifact_prefix="$artifacts/" -print_final_stats=1 >"build/fuzz/$name.log" 2>&1; then
    tail -n 60 "build/fuzz/$name.log"
    for input in "$artifacts"/*; do
      [ -f "$input" ] || continue
      cp "$input" "fuzz/corpus/$name/regression-$(basename "$input")"
      echo "fuzz.sh: $name failed on $input; kept as fuzz/corpus/$name/regression-$(basename "$input")"
    done
    failed+=("$name")
  else
    grep -E "^stat::number_of_executed_units|^Done" "build/fuzz/$name.log" | tr '\n' ' '; echo
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: failed: ${failed[*]}"
  exit 1
fi
