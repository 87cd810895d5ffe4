#!/usr/bin/env bash
# Builds the tests of the code that runs on more than one thread (the job system, rendering, the services kit)
# under ThreadSanitizer and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset tsan >/dev/null
targets=(engine_jobs_tests engine_render_tests
         services_kit_ads_tests services_kit_analytics_tests services_kit_base_tests services_kit_base_standins_tests
         services_kit_core_tests services_kit_logger_tests services_kit_remote_config_tests)
cmake --build --preset tsan -j "$(nproc)" --target "${targets[@]}"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
for t in "${targets[@]}"; do
  echo "== $t (ThreadSanitizer)"
  "build/tsan/$t"
done
