#!/usr/bin/env bash
# Installs what is missing, builds the presets the tests run in and runs the whole suite:
# the debug build, the AddressSanitizer + UndefinedBehaviorSanitizer build, and the
# ThreadSanitizer build of the test binaries labelled "tsan". Then builds the release preset
# (the optimised build, warnings as errors like the others) and runs every benchmark once,
# briefly: a smoke run that catches a benchmark that crashes or no longer builds; its
# timings are not checked here.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
jobs=$(nproc)
for preset in debug asan release; do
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

# Every benchmark binary of the release build (bench/<name>/ builds <name>_bench), one at a time.
for dir in bench/*/; do
  name=$(basename "$dir")
  binary="build/release/bench/$name/${name}_bench"
  [ -f "$dir/CMakeLists.txt" ] || continue
  if [ ! -x "$binary" ]; then
    echo "test.sh: benchmark $binary was not built" >&2
    status=1
    continue
  fi
  echo "test.sh: smoke run of $binary"
  log="build/release/bench/$name/smoke.log"
  if ! SDL_AUDIODRIVER=dummy "$binary" --benchmark_min_time=0.01 >"$log" 2>&1; then
    cat "$log" >&2
    echo "test.sh: benchmark $binary failed" >&2
    status=1
  fi
done
exit $status
