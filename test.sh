#!/usr/bin/env bash
# Sets up, builds and runs every test (warnings of the project's own code
# are errors here, and so in CI); then replays the kept fuzz inputs and
# every input that once broke a parser in a build with AddressSanitizer and
# UndefinedBehaviorSanitizer.
#
#   ./test.sh                   all of the above (what CI runs)
#   ./test.sh --no-sanitizers   the normal build and its tests only
#   ./test.sh --sanitizers      besides, every test program under
#                               AddressSanitizer + UndefinedBehaviorSanitizer
#                               and the ones that start tasks under
#                               ThreadSanitizer (takes longer than CI's budget)
set -euo pipefail
cd "$(dirname "$0")"
sanitizers=replay
[[ "${1:-}" == "--no-sanitizers" ]] && sanitizers=none
[[ "${1:-}" == "--sanitizers" ]] && sanitizers=all
jobs=$(nproc)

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

echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DPLOTTER_SANITIZE=address -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" >/dev/null
if [[ $sanitizers == replay ]]; then
  cmake --build build-asan -j"$jobs" --target fuzz_replay_tests
  ctest --test-dir build-asan --output-on-failure -j"$jobs" -L fuzz_replay
  exit 0
fi
cmake --build build-asan -j"$jobs"   # the tests start the plotter and the tools too
ctest --test-dir build-asan --output-on-failure -j"$jobs"

echo "== ThreadSanitizer (test programs that start tasks)"
cmake -S . -B build-tsan -DPLOTTER_SANITIZE=thread -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" >/dev/null
mapfile -t programs < <(grep -v '^$' build-tsan/task-test-programs.txt)
cmake --build build-tsan -j"$jobs" --target "${programs[@]}"
ctest --test-dir build-tsan --output-on-failure -j"$jobs" -L tasks
