#!/usr/bin/env bash
# Sets up, builds and starts the plotter on a host tree (./hosttree unless
# PLOTTER_ROOT names another one). With --window first, the plotter runs
# with its screen, keypad and encoder in a desktop window (build/fbwindow)
# and stops when the window is closed.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
cmake --build build -j"$(nproc)"
export PLOTTER_ROOT=${PLOTTER_ROOT:-$PWD/hosttree}
tools/make-host-tree "$PLOTTER_ROOT" >/dev/null
if [ "${1-}" = "--window" ]; then
  shift
  exec build/fbwindow -- build/plotter "$@"
fi
exec build/plotter "$@"
