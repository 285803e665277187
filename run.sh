#!/usr/bin/env bash
# Sets up, builds and starts the plotter on a host tree (./hosttree unless
# PLOTTER_ROOT names another one). With --window first, the plotter runs
# with its screen, keypad and encoder in a desktop window (build/fbwindow)
# and stops when the window is closed. Only the program and the host tools
# it uses are built; ./test.sh builds everything.
#
# The plotter takes its input from the card's NMEA simulator at every start
# (the plotter consumes the card's flag file when it starts, so it is laid
# out again here); with --no-simulator it reads the serial ports instead.
# The card also gets the 3D demonstration card of build/make-terrain (a
# terrain dataset round the simulator's start with its textures and a small
# chart that offers the 3D page), laid when the card has none and again
# after make-terrain has changed, but never over a chart of the same name
# that another card put there (build/card-tide-chart's).
#
#   ./run.sh [--window] [--no-simulator]
set -euo pipefail
cd "$(dirname "$0")"
window= simulator=1
while [ $# -gt 0 ]; do
  case $1 in
    --window) window=1; shift ;;
    --no-simulator) simulator=; shift ;;
    *) break ;;
  esac
done
./setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
# plotter, fbshot, keypress and make-terrain (and fbwindow) as one target:
# make walks the modules once (a build with nothing to do: 31 s on two
# cores against 53 s for the four programs named one by one).
target=run-programs
if [ -n "$window" ]; then target=run-window-programs; fi
cmake --build build -j"$(nproc)" --target "$target"
export PLOTTER_ROOT=${PLOTTER_ROOT:-$PWD/hosttree}
tools/make-host-tree "$PLOTTER_ROOT" >/dev/null
tools/lay-demo-card "$PLOTTER_ROOT"
if [ -n "$simulator" ]; then
  : > "$PLOTTER_ROOT/mnt/CF/log/simul.flg"
else
  rm -f "$PLOTTER_ROOT/mnt/CF/log/simul.flg"
fi
if [ -n "$window" ]; then
  exec build/fbwindow -- build/plotter "$@"
fi
exec build/plotter "$@"
