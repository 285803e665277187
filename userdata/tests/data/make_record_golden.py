#!/usr/bin/env python3
"""Writes the golden record streams of the record-format tests from the
record tables alone (little-endian, 32-bit words), independently of the C++
writers: a route of three points, a marker set with HOME and a dated
marker, and a track of two segments. Run it from this folder; the files it
writes are kept next to it. With --check FILE... it parses streams instead
and prints their records."""
import struct
import sys

NNN = 0x4E4E4E


def word0(words, rtype, protect):
    return struct.pack("<HBB", words, rtype, protect)


def date_word(day, month, year):
    return year | month << 8 | day << 16


def time_word(h, m, s):
    return s | m << 8 | h << 16


def name(text, size):
    return text.encode()[:size].ljust(size, b"\0")


def rm_header(rtype, protect, points, target, flag, props, comment):
    return (word0(9, rtype, protect) + struct.pack("<HHIhBBH", 12, 10, points, target, flag, 0, props)
            + bytes(10) + name(comment, 8))


def point(x, y, index, attr, props, date, time, text, depth, temp):
    return struct.pack("<iiIHBBII", x, y, index, attr, props, 0, date, time) + name(text, 8) + struct.pack(
        "<iiHHHH", depth, temp, 0, 0, 0, 0)


def marker_ext(protect):
    return (word0(20, 13, protect) + bytes(9) + bytes(3) + bytes([1]) + bytes(3) + bytes([13, 0, 13, 0])
            + bytes([7, 0, 7, 0]) + struct.pack("<hH", 0x7FFF, 0) + struct.pack("<iiii", *[0x7FFF] * 4)
            + bytes(16) + struct.pack("<hH", 0, 0) + struct.pack("<IIII", NNN, NNN, NNN, NNN))


def track_header(kind, protect, total, segments, comment):
    return word0(6, kind, protect) + struct.pack("<HHHHHBB", 7, 10, 15, total, segments, 0, 0) + name(comment, 8)


def segment(x, y, points, closed, rate, data, info, props, datetime, text):
    return (struct.pack("<iiHH", x, y, points, closed) + struct.pack("<II", *rate) + struct.pack("<IIII", *data)
            + struct.pack("<II", *info) + struct.pack("<HHI", props, 0, datetime) + name(text, 8))


def track_point(x, y, datetime, depth, temp, wind, current):
    return struct.pack("<iiIiiHHHH", x, y, datetime, depth, temp, *wind, *current)


def track_ext(protect):
    return (word0(9, 12, protect) + bytes(10) + bytes(2) + bytes([9, 0, 9, 0]) + struct.pack("<hhhh", *[0x7FFF] * 4)
            + bytes(8) + struct.pack("<hH", 0, 0))


def route():
    out = rm_header(1, 1, 3, 1, 1, 0x5000, "LONGROUTENAME")
    out += point(1000, 2000, 0, 0, 1, date_word(14, 12, 26), time_word(15, 4, 12), "WP1", 0, 0)
    out += point(-3000, 4000, 1, 0, 0, NNN, NNN, "WAYPOINT12", 0, 0)
    out += point(20038300, -15433199, 2, 0, 2, date_word(1, 1, 0), time_word(0, 0, 0), "", 0, 0)
    return out


def markers():
    out = rm_header(2, 1, 2, 0, 0, 0, "MARKS")
    out += point(500, 600, 0, 0xA003, 0x10, NNN, NNN, "HOME", 25, 150)
    out += point(-700, 800, 1, 0x2001, 0, date_word(7, 3, 5), time_word(12, 34, 56), "MARK2", -1, 30000)
    return out + marker_ext(1)


def track():
    out = track_header(5, 1, 3, 2, "MYTRACK")
    out += segment(0, 0, 2, 1, (1, 2), (3, 4, 5, 6), (7, 8), 0xB000, 1000, "SEG ONE")
    out += track_point(50, 0, 1001, 12, 180, (5, 90), (60, 270))
    out += track_point(50, 100, 1002, 13, 181, (6, 0xFFFF), (0xFFFF, 0xFFFF))
    out += segment(1000, 1000, 1, 1, (9, 10), (11, 12, 13, 14), (15, 16), 0x3000, 2000, "SEGMENT TWO")
    out += track_point(1005, 1000, 2001, 14, -5, (0, 0), (0, 0))
    return out + track_ext(1)


def check(path):
    data = open(path, "rb").read()
    words, rtype, protect = struct.unpack_from("<HBB", data)
    print(path, "type", rtype, "protect", protect, "bytes", len(data))
    if rtype in (1, 2):
        child, prec, n = struct.unpack_from("<HHI", data, 4)
        for i in range(n):
            x, y = struct.unpack_from("<ii", data, 36 + 48 * i)
            print("  point", i, x, y)
    elif rtype in (4, 5):
        total, segs = struct.unpack_from("<HH", data, 10)
        at = 24
        for s in range(segs):
            x, y, n, closed = struct.unpack_from("<iiHH", data, at)
            print("  segment", s, x, y, n, closed)
            at += 60 + 28 * n


if __name__ == "__main__":
    if sys.argv[1:2] == ["--check"]:
        for p in sys.argv[2:]:
            check(p)
    else:
        for file, body in (("route.rec", route()), ("markers.rec", markers()), ("track.rec", track())):
            open(file, "wb").write(body)
            print(file, len(body))
