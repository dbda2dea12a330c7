#!/usr/bin/env bash
# Installs what is missing, builds the presets the tests run in and runs the whole suite:
# the debug build, the AddressSanitizer + UndefinedBehaviorSanitizer build, and the
# ThreadSanitizer build of the test binaries labelled "tsan".
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
jobs=$(nproc)
for preset in debug asan; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done
cmake --preset tsan >/dev/null
tsan_tests=$(ctest --test-dir build/tsan -N -L tsan | awk '/Test +#[0-9]+:/ {print $3}')

status=0
ctest --preset debug -j "$jobs" || status=1
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --preset asan -j "$jobs" || status=1
if [ -n "$tsan_tests" ]; then
  # shellcheck disable=SC2086
  cmake --build build/tsan -j "$jobs" --target $tsan_tests
  TSAN_OPTIONS=halt_on_error=1 ctest --preset tsan -j "$jobs" || status=1
fi
exit $status
