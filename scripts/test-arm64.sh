#!/usr/bin/env bash
# Cross-builds the tree for 64-bit ARM (preset arm64) and runs its tests under the user-mode emulator.
# Usage: scripts/test-arm64.sh [all|AREA...]
#   no argument: the engine, the services kit and the game core (what CI runs); "all": every suite;
#   otherwise the top folders named (engine core mobile ...).
# Only the test executables of the areas asked for are built. SALON_ARM64_JOBS sets the build's and the run's
# parallelism (default: the number of processors).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${SALON_ARM64_JOBS:-$(nproc)}"
areas=("$@")
[ ${#areas[@]} -eq 0 ] && areas=(engine services_kit core)
bash scripts/setup.sh arm64
cmake --preset arm64 >/dev/null

if [ "${areas[0]}" = "all" ]; then
  cmake --build --preset arm64 -j "$jobs"
  select=()
else
  # A folder with tests has an executable named after its path: engine/core -> engine_core_tests.
  targets=()
  for area in "${areas[@]}"; do
    [ -d "$area" ] || { echo "test-arm64: no folder $area" >&2; exit 2; }
    while IFS= read -r dir; do targets+=("${dir//\//_}_tests"); done < <(
      find "$area" -name '*_test.cpp' -printf '%h\n' | sort -u)
  done
  cmake --build --preset arm64 -j "$jobs" --target "${targets[@]}"
  select=(-L "^($(IFS='|'; echo "${areas[*]}"))\\.")  # labels are "area.kind"
fi

# A death test re-runs its own executable: the kernel starts an arm64 one only through binfmt. Without it (a
# container that may not register it), those tests cannot run here and are left out, which the run says.
exclude=()
if [ ! -f /proc/sys/fs/binfmt_misc/qemu-aarch64 ] || ! grep -q enabled /proc/sys/fs/binfmt_misc/qemu-aarch64; then
  echo "test-arm64: no binfmt support for arm64 executables: death tests are left out"
  exclude=(-E 'DeathTest')
fi
ctest --preset arm64 -j "$jobs" "${select[@]}" "${exclude[@]}"
