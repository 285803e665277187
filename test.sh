#!/usr/bin/env bash
# Sets up, builds and runs every test (warnings of the project's own code
# are errors here, and so in CI); then the same tests built with
# AddressSanitizer and UndefinedBehaviorSanitizer (the kept fuzz inputs
# included), and the test programs that start tasks built with
# ThreadSanitizer (those CMake labels "tasks").
#
#   ./test.sh                   everything (what CI runs)
#   ./test.sh --no-sanitizers   the normal build and its tests only
set -euo pipefail
cd "$(dirname "$0")"
sanitizers=1
[[ "${1:-}" == "--no-sanitizers" ]] && sanitizers=0
jobs=$(nproc)

./setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DPLOTTER_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
[[ $sanitizers == 1 ]] || exit 0

# A finding of either sanitizer fails the test that met it.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tools/lsan.supp}
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tools/tsan.supp}

echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DPLOTTER_SANITIZE=address -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" >/dev/null
cmake --build build-asan -j"$jobs"   # the tests start the plotter and the tools too
ctest --test-dir build-asan --output-on-failure -j"$jobs"

echo "== ThreadSanitizer (test programs that start tasks)"
cmake -S . -B build-tsan -DPLOTTER_SANITIZE=thread -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" >/dev/null
mapfile -t programs < <(grep -v '^$' build-tsan/task-test-programs.txt)
cmake --build build-tsan -j"$jobs" --target "${programs[@]}"
ctest --test-dir build-tsan --output-on-failure -j"$jobs" -L tasks
