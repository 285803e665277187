#!/usr/bin/env python3
"""Adds the cross-track distance to rhumb_legs.txt: the shortest (geodesic)
distance on the sphere of radius 6378388 m from the ship to the rhumb line
of the leg, signed negative when the ship lies to starboard of the leg,
in nautical miles of one minute of arc. Found by sampling the leg with
RhumbSolve -L and measuring with GeodSolve -i (both run as black boxes),
then refining around the nearest sample."""
import math
import subprocess
import sys

R = ['-e', '6378388', '0']
NM = 6378388 * math.pi / 10800


def run(tool, args, lines):
    out = subprocess.run([tool] + R + args + ['-p', '9'], input='\n'.join(lines) + '\n',
                         capture_output=True, text=True, check=True).stdout
    return [list(map(float, l.split())) for l in out.strip().split('\n')]


def nearest(plat, plon, az, length, slat, slon):
    lo, hi = 0.0, length
    for _ in range(4):
        ss = [lo + (hi - lo) * i / 400 for i in range(401)]
        pts = run('RhumbSolve', ['-L', str(plat), str(plon), str(az)], [str(s) for s in ss])
        ds = run('GeodSolve', ['-i'], [f'{slat} {slon} {p[0]} {p[1]}' for p in pts])
        k = min(range(len(ss)), key=lambda i: ds[i][2])
        step = (hi - lo) / 400
        lo, hi = max(0.0, ss[k] - step), min(length, ss[k] + step)
    return ds[k][2]


for line in sys.stdin:
    f = line.split()
    plat, plon, tlat, tlon, slat, slon = map(float, f[1:7])
    leg = run('RhumbSolve', ['-i'], [f'{plat} {plon} {tlat} {tlon}'])[0]
    d = nearest(plat, plon, leg[0], leg[1], slat, slon)
    toShip = run('RhumbSolve', ['-i'], [f'{plat} {plon} {slat} {slon}'])[0]
    side = math.sin(math.radians(leg[0] - toShip[0]))
    print(line.rstrip('\n') + ' %.9f' % (math.copysign(d, side) / NM))
