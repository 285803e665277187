#!/usr/bin/env bash
# Sets up, checks the generated tables against their scripts, builds and
# runs every test (warnings of the project's own code are errors here, and
# so in CI); then builds the test programs and what they start with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs every test
# program there, with the replay of the kept fuzz inputs and of every input
# that once broke a parser; builds the test programs that start tasks with
# ThreadSanitizer and runs them; last, builds every fuzz target with clang
# (libFuzzer) and runs each for a few seconds from its kept inputs.
#
#   ./test.sh                   all of the above (what CI runs)
#   ./test.sh --sanitizers      the same, every checked build (the name
#                               scripts used when CI checked only a part)
#   ./test.sh --no-sanitizers   the normal build and its tests only
#
# The checked builds are made from scratch in CI and cost about three times
# the normal one; README says what each part takes.
set -euo pipefail
cd "$(dirname "$0")"
sanitizers=all
case "${1:-}" in
  "" | --sanitizers) ;;
  --no-sanitizers) sanitizers=none ;;
  *) echo "usage: $0 [--sanitizers | --no-sanitizers]" >&2; exit 2 ;;
esac
jobs=$(nproc)
# Most tests spend their time waiting on a running plotter, a clock or a
# peer rather than computing (half the cores' time on two cores), so the
# tests run two to a core.
test_jobs=$((jobs * 2))

# One line a phase says how long it took ("== build: 412 s"), so that CI's
# own log shows where its time goes (docs/testing.md keeps the figures).
phase_start=$SECONDS
phase_done() {
  echo "== $1: $((SECONDS - phase_start)) s"
  phase_start=$SECONDS
}

./setup.sh
# The committed tables made by scripts must be what the scripts make (seconds
# when no script, input or table changed; see tools/check-generated).
tools/check-generated --if-changed
# No new include from a lower subsystem up to a higher one and no new circle
# between module folders: the lists of those left only shrink (see
# tools/include_graph.py).
tools/include_graph.py --check tools/upward-includes.txt \
    --check-folders tools/folder-circles.txt . >/dev/null ||
  { tools/include_graph.py --check tools/upward-includes.txt \
      --check-folders tools/folder-circles.txt .; exit 1; }
# The hand-written C++ is laid out as .clang-format says (tools/format-code
# lays it out).
tools/format-code --check
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DPLOTTER_WERROR=ON >/dev/null
# The README names only programs, scripts and pages that exist.
tools/check-readme build
phase_done "setup, generated check, configure"
cmake --build build -j"$jobs"
# No module library takes a symbol that only a library of a higher
# subsystem defines, and no test program below the shell (nor vklstarter)
# holds code of the shell (nm over the built libraries and programs;
# tools/link_layers.py).
tools/link_layers.py build
phase_done "build"

# A test that fails is run once more before the run fails; a test that fails
# twice fails the run. One that passes only the second time is named at once
# and again at the end, and listed in build/retried-tests.txt, which CI
# keeps: such a test depends on something it does not wait for and must be
# mended.
retried=$PWD/build/retried-tests.txt
: >"$retried"
run_tests() {
  local dir=$1
  shift
  # The tests' times kept in the tree: the long ones start first in a fresh
  # build too.
  tools/ctest-costs install "$dir"
  if ctest --test-dir "$dir" --output-on-failure -j"$test_jobs" "$@"; then return 0; fi
  local failed=$dir/Testing/Temporary/LastTestsFailed.log
  [[ -s $failed ]] || return 1
  local names
  names=$(cut -d: -f2- "$failed")
  echo "== Failed once, run again: $(echo "$names" | tr '\n' ' ')"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" --rerun-failed || return 1
  while IFS= read -r name; do
    echo "RETRIED ($dir): $name" | tee -a "$retried"
  done <<<"$names"
}
report_retried() {
  if [[ -s $retried ]]; then
    echo "== Tests that passed only when run again (build/retried-tests.txt):"
    cat "$retried"
  fi
}
trap report_retried EXIT

run_tests build
phase_done "tests"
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
# The test programs and the programs they start; no other tool.
cmake --build build-asan -j"$jobs" --target test-programs
phase_done "asan build"
run_tests build-asan
phase_done "asan tests"

echo "== ThreadSanitizer (test programs that start tasks)"
cmake -S . -B build-tsan -DPLOTTER_SANITIZE=thread -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" -DPLOTTER_BENCHMARKS=OFF >/dev/null
mapfile -t programs < <(grep -v '^$' build-tsan/task-test-programs.txt)
cmake --build build-tsan -j"$jobs" --target "${programs[@]}"
run_tests build-tsan -L tasks
phase_done "tsan build and tests"

echo "== Fuzz targets (clang, libFuzzer): a few seconds each"
# tools/fuzz says how long its build and its runs took.
FUZZ_BUILD_JOBS=$jobs tools/fuzz --check "${PLOTTER_FUZZ_SECONDS:-3}"
echo "== total: $SECONDS s"
