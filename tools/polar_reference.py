#!/usr/bin/python3
"""Reference values of the built-in boat polar, for menus/tests/wm_sailing_test.cpp.

Boat speed: a natural cubic spline through each wind-speed curve of the
printed polar (scipy's CubicSpline, bc_type='natural'), linear between the
two curves around the wind speed (the last two beyond the last curve).
Best angles: the whole-degree angle of best velocity made good, 20-60 degrees
towards the wind and 130-180 degrees away from it.

Run with Debian's python3-scipy (not a pyenv python):
    /usr/bin/python3 tools/polar_reference.py
and paste the printed rows into the test's table.
"""
import math

from scipy.interpolate import CubicSpline

POLAR = {
    6: ([30, 46, 52, 60, 75, 90, 110, 120, 135, 143, 150, 180],
        [2.795, 4.152, 4.527, 4.862, 5.174, 5.528, 5.403, 5.104, 4.501, 4.108, 3.789, 2.788]),
    8: ([30, 45, 52, 60, 75, 90, 110, 120, 135, 148, 150, 180],
        [3.416, 4.931, 5.436, 5.787, 6.067, 6.35, 6.267, 6.083, 5.556, 4.852, 4.752, 3.645]),
    10: ([30, 45, 52, 60, 75, 90, 110, 120, 135, 150, 157, 180],
         [3.963, 5.527, 5.998, 6.269, 6.495, 6.761, 6.745, 6.615, 6.269, 5.631, 5.316, 4.513]),
    12: ([30, 44, 52, 60, 75, 90, 110, 120, 135, 150, 164, 180],
         [4.387, 5.772, 6.279, 6.545, 6.781, 7.013, 7.109, 7.023, 6.715, 6.26, 5.836, 5.369]),
    14: ([30, 43, 52, 60, 75, 90, 110, 120, 135, 150, 170, 180],
         [4.663, 5.87, 6.413, 6.698, 7.011, 7.164, 7.404, 7.368, 7.087, 6.686, 6.248, 5.936]),
    16: ([30, 42, 52, 60, 75, 90, 110, 120, 135, 150, 173, 180],
         [4.765, 5.884, 6.492, 6.78, 7.174, 7.271, 7.637, 7.668, 7.427, 7.048, 6.61, 6.425]),
    20: ([30, 42, 52, 60, 75, 90, 110, 120, 135, 150, 174, 180],
         [4.776, 5.914, 6.543, 6.852, 7.317, 7.569, 7.928, 8.143, 8.043, 7.697, 7.263, 7.201]),
}
SPEEDS = sorted(POLAR)
SPLINES = {tws: CubicSpline(a, s, bc_type='natural') for tws, (a, s) in POLAR.items()}


def speed(angle, tws):
    lower = max(i for i, w in enumerate(SPEEDS) if w <= tws)
    if lower == len(SPEEDS) - 1:
        lower -= 1
    w0, w1 = SPEEDS[lower], SPEEDS[lower + 1]
    s0, s1 = float(SPLINES[w0](angle)), float(SPLINES[w1](angle))
    return s0 + (s1 - s0) * (tws - w0) / (w1 - w0)


def best(tws, first, last, reference):
    value, at = 0.0, 0.0
    for a in range(first, last + 1):
        v = speed(a, tws) * math.cos(math.radians(a - reference))
        if v > value:
            value, at = v, a
    return at


print("// {angle, wind speed, boat speed}")
for tws in (6, 7, 9.5, 12, 15, 20, 24):
    for angle in (30, 37.5, 42, 52, 90, 128, 143, 165, 180):
        print("    {%g, %g, %.9f}," % (angle, tws, speed(angle, tws)))
print("// {wind speed, best up, best down}")
for tws in (6, 7, 9.5, 12, 15, 20, 24):
    print("    {%g, %g, %g}," % (tws, best(tws, 20, 60, 0), best(tws, 130, 180, 180)))
