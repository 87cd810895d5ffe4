#!/usr/bin/env bash
# Builds everything and runs the test suite. Usage: scripts/test.sh [default|release|clang|sanitize|clang-sanitize]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
bash scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)"
