#!/usr/bin/python3
"""Sentences a second that pynmea2 parses (checksum checked) over the lines
of the files named on the command line, on one core; prints the rate.
With --once first, parses the lines once and prints nothing: the whole
process is what is timed."""
import sys
import time

try:
    import pynmea2
except ImportError:
    print("unavailable")
    sys.exit(0)

once = len(sys.argv) > 1 and sys.argv[1] == "--once"
lines = []
for path in sys.argv[2 if once else 1:]:
    with open(path, "rb") as f:
        for raw in f:
            lines.append(raw.decode("latin-1").rstrip("\r\n"))

parse = pynmea2.parse
best = 0.0
for _ in range(1 if once else 3):
    start = time.perf_counter()
    for line in lines:
        try:
            parse(line, check=True)
        except Exception:
            pass
    rate = len(lines) / (time.perf_counter() - start)
    best = max(best, rate)
if not once:
    print("%.0f" % best)
