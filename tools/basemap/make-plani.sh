#!/usr/bin/env bash
# Remakes chart/data/plani.kt2, the world base map, from the Natural Earth
# land polygons at 1:110m (public domain) carried as TopoJSON by the npm
# package world-atlas. Needs node, npm and a built tree (build/make-plani).
#
#   tools/basemap/make-plani.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=${1:-$repo/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm pack --silent world-atlas@2.0.2 >/dev/null && tar xzf world-atlas-*.tgz)
node "$here/topo2rings.js" "$work/package/land-110m.json" > "$work/land-110m.rings"
"$build/make-plani" "$work/land-110m.rings" "$repo/chart/data/plani.kt2"
