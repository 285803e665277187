#!/usr/bin/env bash
# Remakes the coast charts of the default card (chart/data/coast/LIG*.kt2)
# and the test's sample points (chart/data/coast/samples.txt) from the GSHHG
# shorelines at full resolution (LGPL 3), dumped by GMT. Needs the Debian
# packages gmt and gmt-gshhg-full and a built tree (build/make-coast-chart).
#
#   tools/coast/make-coast.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=${1:-$repo/build}
box=-2.5/22.5/30/53
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && gmt coast -R$box -Df -W -M > shores.txt)
mkdir -p "$repo/chart/data/coast"
"$build/make-coast-chart" "$work/shores.txt" $box "$repo/chart/data/coast"
