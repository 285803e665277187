#!/usr/bin/env bash
# Sets up, builds and runs every test (warnings of the project's own code
# are errors here, and so in CI); then, in a build with AddressSanitizer and
# UndefinedBehaviorSanitizer, replays the kept fuzz inputs and every input
# that once broke a parser, and runs the test programs of the modules that
# read outside data or draw into memory: the chart reader (chart), the
# serial, NMEA, AIS and sensor-box input (backend), the drawing library and
# toolkit (gui) and the menus and setup pages (menus).
#
#   ./test.sh                   all of the above (what CI runs)
#   ./test.sh --no-sanitizers   the normal build and its tests only
#   ./test.sh --sanitizers      the normal build and its tests, then every
#                               test program under AddressSanitizer +
#                               UndefinedBehaviorSanitizer and the ones that
#                               start tasks under ThreadSanitizer
#
# The checked test programs are built from scratch in CI, and their build
# costs about twice the normal one: every test program under both kinds of
# check does not fit CI's half hour on two cores, so CI checks the four
# modules above and `--sanitizers` checks the rest (kernel, frontend,
# userdata, chartdraw, tides, the host tools) before a release. README says
# what each takes.
set -euo pipefail
cd "$(dirname "$0")"
sanitizers=ci
[[ "${1:-}" == "--no-sanitizers" ]] && sanitizers=none
[[ "${1:-}" == "--sanitizers" ]] && sanitizers=all
jobs=$(nproc)
# The modules whose test programs CI runs in the checked build.
ci_checked=(chart backend gui menus)

./setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DPLOTTER_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
[[ $sanitizers != none ]] || exit 0

# A finding of either sanitizer fails the test that met it.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export ASAN_OPTIONS="$ASAN_OPTIONS:suppressions=$PWD/tools/asan.supp"
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tools/lsan.supp}
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tools/tsan.supp}
# A hundred power cuts in a checked build: the thousand of the normal build
# would take most of an hour there.
export PLOTTER_POWER_CUTS=${PLOTTER_POWER_CUTS:-100}

# In a checked build each test program is one test (see CMakeLists.txt).
echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DPLOTTER_SANITIZE=address -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" -DPLOTTER_BENCHMARKS=OFF >/dev/null
if [[ $sanitizers == ci ]]; then
  targets=(fuzz_replay_tests)
  for m in "${ci_checked[@]}"; do targets+=("${m}_tests"); done
  cmake --build build-asan -j"$jobs" --target "${targets[@]}"
  labels=$(IFS='|'; echo "${ci_checked[*]}")
  ctest --test-dir build-asan --output-on-failure -j"$jobs" -L "^(fuzz_replay|($labels)(\.tasks)?)\$"
  exit 0
fi
cmake --build build-asan -j"$jobs"   # the tests start the plotter and the tools too
ctest --test-dir build-asan --output-on-failure -j"$jobs"

echo "== ThreadSanitizer (test programs that start tasks)"
cmake -S . -B build-tsan -DPLOTTER_SANITIZE=thread -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" -DPLOTTER_BENCHMARKS=OFF >/dev/null
mapfile -t programs < <(grep -v '^$' build-tsan/task-test-programs.txt)
cmake --build build-tsan -j"$jobs" --target "${programs[@]}"
ctest --test-dir build-tsan --output-on-failure -j"$jobs" -L tasks
