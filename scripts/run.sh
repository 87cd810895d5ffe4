#!/usr/bin/env bash
# Builds and runs the game. Arguments go to the game (see `salon --help`);
# without any, it runs headless for 900 frames (30 seconds of game time).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target salon -j "$(nproc)"
if [ $# -eq 0 ]; then set -- --frames 900; fi
exec build/default/salon "$@"
