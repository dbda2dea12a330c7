#!/usr/bin/env bash
# Installs what is missing, builds every preset the tests run in and runs the whole suite:
# the debug build, the AddressSanitizer + UndefinedBehaviorSanitizer build, and the
# ThreadSanitizer build for the tests labelled "tsan".
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
jobs=$(nproc)
for preset in debug asan tsan; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done
status=0
ctest --preset debug -j "$jobs" || status=1
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --preset asan -j "$jobs" || status=1
if [ -n "$(ctest --preset tsan -N | grep -E '^ +Test +#')" ]; then
  TSAN_OPTIONS=halt_on_error=1 ctest --preset tsan -j "$jobs" || status=1
fi
exit $status
