#!/usr/bin/env python3
"""Writes the golden record streams of the record-format tests from the
record tables alone (little-endian, 32-bit words), independently of the C++
writers: a route of three points, a marker set with HOME and a dated
marker, and a track of two segments. Run it from this folder; the files it
writes are kept next to it. With --check FILE... it checks card files, with
--blocks FILE... the ten flash block files, and exits 1 on a malformed one."""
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


class Malformed(Exception):
    pass


def expect(ok, what):
    if not ok:
        raise Malformed(what)


def stream_length(data):
    """The stream length its header announces, after checking the records."""
    expect(len(data) >= 4, "no header")
    words, rtype, protect = struct.unpack_from("<HBB", data)
    if rtype in (1, 2):
        expect(words == 9 and len(data) >= 36, "route or marker header")
        child, prec, n = struct.unpack_from("<HHI", data, 4)
        expect(child == 12 and prec == 10, "child length or precision")
        end = 36 + 48 * n
        if rtype == 2:
            expect(struct.unpack_from("<HB", data, end)[:2] == (20, 13), "marker extended attributes")
            end += 84
        return end, rtype, protect
    expect(rtype in (4, 5) and words == 6, "track header")
    plen, prec, slen, total, segs = struct.unpack_from("<HHHHH", data, 4)
    expect((plen, prec, slen) == (7, 10, 15), "track lengths or precision")
    at, points = 24, 0
    for _ in range(segs):
        n, closed = struct.unpack_from("<HH", data, at + 8)
        expect(closed in (0, 1), "segment flag")
        at += 60 + 28 * n
        points += n
    expect(points == total, "stored points against the header")
    expect(struct.unpack_from("<HB", data, at)[:2] == (9, 12), "track extended attributes")
    expect(at + 40 == 28 * total + 60 * segs + 64, "track length formula")
    return at + 40, rtype, protect


def check(path):
    """A card file: one complete stream, exactly as long as it announces."""
    data = open(path, "rb").read()
    end, rtype, protect = stream_length(data)
    expect(protect == 1, "protect byte of a complete file")
    expect(end == len(data), "file length against the stream")
    print(path, "type", rtype, "bytes", len(data))


TAGS = [b"\xff\xff\xff\xff", b"\xaa\xaa\x00\x00", b"\xaa\xaa\x55\x00", b"\xaa\xaa\x55\x55", b"\xaa\xaa\x55\xaa",
        b"\xaa\xaa\xaa\x00", b"\xaa\xaa\xaa\x55", b"\xaa\xaa\xaa\xaa", b"\x00\x00\x00\x00"]


def tag(block):
    """Compared as strings of at most 4 bytes; the last match wins."""
    found = 100
    for i, t in enumerate(TAGS):
        if block[:4].split(b"\0")[0] == t.split(b"\0")[0]:
            found = i
    return found


def check_blocks(paths):
    """The ten block files: sizes, tags, the route of each settings block
    and the marker and track streams spread over their blocks."""
    blocks = [open(p, "rb").read() for p in paths]
    tags = [tag(b) for b in blocks]
    for p, b, t in zip(paths, blocks, tags):
        expect(len(b) == 65536, p + ": block size")
        expect(t != 100, p + ": unknown tag")
        if t == 1 and b[1248:1252] != b"\xff" * 4:
            stream_length(b[1248:1248 + 4836])
    for first in (2, 5):
        if first in tags:
            stream = b"".join(blocks[tags.index(t)][4:] for t in range(first, first + 3) if t in tags)
            end, _, _ = stream_length(stream)
            expect(end <= len(stream), "stream beyond its blocks")
    print("blocks", tags)


if __name__ == "__main__":
    try:
        if sys.argv[1:2] == ["--check"]:
            for p in sys.argv[2:]:
                check(p)
            sys.exit(0)
        if sys.argv[1:2] == ["--blocks"]:
            check_blocks(sys.argv[2:])
            sys.exit(0)
    except (Malformed, struct.error) as e:
        print("malformed:", e)
        sys.exit(1)
    if len(sys.argv) == 1:
        for file, body in (("route.rec", route()), ("markers.rec", markers()), ("track.rec", track())):
            open(file, "wb").write(body)
            print(file, len(body))
