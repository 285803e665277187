#!/usr/bin/env bash
# Sets up, builds and starts the plotter on a host tree (./hosttree unless
# PLOTTER_ROOT names another one). Only the program and the host tools it
# names when it starts are built; ./test.sh builds everything.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
cmake --build build -j"$(nproc)" --target plotter fbshot keypress
export PLOTTER_ROOT=${PLOTTER_ROOT:-$PWD/hosttree}
tools/make-host-tree "$PLOTTER_ROOT" >/dev/null
exec build/plotter "$@"
