#!/bin/sh
# Makes rhumb_legs.txt: rhumb-line bearings and distances of route legs on
# the sphere of radius 6378388 m, computed with RhumbSolve (Debian package
# geographiclib-tools) run as a black box. Distances are in nautical miles
# of one minute of arc on that sphere (6378388 x pi / 10800 m). The last
# three columns are the same three bearings on the ellipsoid of that radius
# and flattening 1/297.
#
# Each input line: name, previous point, target point, ship (lat lon).
# Output line: name, the six coordinates, then
#   leg bearing, leg range, bearing ship->target, range ship->target,
#   bearing previous->ship, range previous->ship,
#   and on the ellipsoid: leg bearing, bearing ship->target, previous->ship.
set -e
nm=$(echo "6378388 * 4 * a(1) / 10800" | bc -l)
while read -r name plat plon tlat tlon slat slon; do
  case "$name" in ''|'#'*) continue ;; esac
  leg=$(echo "$plat $plon $tlat $tlon" | RhumbSolve -e 6378388 0 -i -p 9)
  tgt=$(echo "$slat $slon $tlat $tlon" | RhumbSolve -e 6378388 0 -i -p 9)
  cmg=$(echo "$plat $plon $slat $slon" | RhumbSolve -e 6378388 0 -i -p 9)
  el=$(echo "$plat $plon $tlat $tlon" | RhumbSolve -e 6378388 1/297 -i -p 9 | cut -d' ' -f1)
  et=$(echo "$slat $slon $tlat $tlon" | RhumbSolve -e 6378388 1/297 -i -p 9 | cut -d' ' -f1)
  ec=$(echo "$plat $plon $slat $slon" | RhumbSolve -e 6378388 1/297 -i -p 9 | cut -d' ' -f1)
  set -- $leg; la=$1; ld=$(echo "$2 / $nm" | bc -l)
  set -- $tgt; ta=$1; td=$(echo "$2 / $nm" | bc -l)
  set -- $cmg; ca=$1; cd=$(echo "$2 / $nm" | bc -l)
  printf '%s %s %s %s %s %s %s %.9f %.9f %.9f %.9f %.9f %.9f %.9f %.9f %.9f\n' "$name" "$plat" "$plon" \
    "$tlat" "$tlon" "$slat" "$slon" "$la" "$ld" "$ta" "$td" "$ca" "$cd" "$el" "$et" "$ec"
done <<'LEGS'
# name             prev lat/lon        target lat/lon      ship lat/lon
dateline-east      10.0  179.5         10.2  -179.6        10.1  179.95
dateline-west     -20.0 -179.7        -20.3   179.6       -20.12 179.98
dateline-north     70.0  179.0         70.5  -178.0        70.3  179.8
high-north         75.0   10.0         76.0    14.0        75.6   12.2
near-limit         78.5  -30.0         79.3   -25.0        79.0  -27.4
high-south        -76.0  160.0        -77.0   165.0       -76.4  162.0
mid-latitude       43.2    5.3         43.0     6.1        43.12   5.6
equator            0.1   -0.5         -0.1     0.5         0.05   0.0
due-east           50.0   -4.0         50.0    -3.0        50.02  -3.5
due-north         -33.0   18.0        -32.5    18.0       -32.8   18.01
LEGS
