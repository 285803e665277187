#!/usr/bin/env python3
"""Reader and writer of the route-sharing file from its byte table alone.

  route_share_file.py read FILE          prints the fields, exit 1 on a bad layout
  route_share_file.py bad CASE IN OUT    writes a malformed variant of the good file IN

The file: <I length, B 0, 4s address, then two records <BBI type, sub-type,
data length, data. Route data: a 36-byte header (<HBBHHI h B ...) and one
48-byte point per point; EBL data <iii.
"""
import struct
import sys


def records(body, at):
    out = []
    for _ in range(2):
        if len(body) - at < 6:
            raise ValueError("record head cut at %d" % at)
        kind, sub, n = struct.unpack_from("<BBI", body, at)
        if n > len(body) - at - 6:
            raise ValueError("record data beyond the file at %d" % at)
        out.append((kind, sub, body[at + 6:at + 6 + n]))
        at += 6 + (n if sub == 2 and kind in (0, 1) else 0)
    return out, at


def read(path):
    raw = open(path, "rb").read()
    (length,) = struct.unpack_from("<I", raw, 0)
    body = raw[4:]
    zero, address = struct.unpack_from("<B4s", body, 0)
    recs, end = records(body, 5)
    if length not in (len(raw), len(body)) or end != len(body) or zero != 0:
        raise ValueError("length word %d for %d bytes" % (length, len(raw)))
    text = ["length=%d" % length, "address=%s" % ".".join(str(b) for b in address)]
    for kind, sub, data in recs:
        text.append("record=%d/%d/%d" % (kind, sub, len(data)))
        if kind == 0 and sub == 2:
            _, typ, protect, child, precision, points = struct.unpack_from("<HBBHHI", data, 0)
            target, follow = struct.unpack_from("<hB", data, 12)
            if len(data) != 36 + 48 * points or typ != 1 or child != 12:
                raise ValueError("route image of %d bytes for %d points" % (len(data), points))
            xs = [struct.unpack_from("<ii", data, 36 + 48 * i) for i in range(points)]
            text.append("points=%d target=%d follow=%d xy=%s" % (points, target, follow,
                        ";".join("%d,%d" % p for p in xs)))
        if kind == 1 and sub == 2:
            text.append("ebl=%d,%d,%d" % struct.unpack_from("<iii", data, 0))
    print(" ".join(text))


def bad(case, src, dst):
    raw = bytearray(open(src, "rb").read())
    route_n = struct.unpack_from("<I", raw, 11)[0]
    if case == "beyond":          # route data length past the room
        struct.pack_into("<I", raw, 11, len(raw))
    elif case == "clear-with-data":  # a clear EBL record that says it has data
        at = 9 + 6 + route_n
        struct.pack_into("<BBI", raw, at, 1, 1, 4)
        raw += b"\0" * 4
    elif case == "target-count":  # target index equal to the point count
        points = struct.unpack_from("<I", raw, 15 + 8)[0]
        struct.pack_into("<hB", raw, 15 + 12, points, 2)
    elif case == "truncated":
        raw = raw[:len(raw) // 2]
    elif case == "garbage":
        raw = bytearray(struct.pack("<I", 60) + bytes((i * 37 + 11) % 251 for i in range(60)))
    elif case == "short-point":   # the header counts one point more than sent
        points = struct.unpack_from("<I", raw, 15 + 8)[0]
        struct.pack_into("<I", raw, 15 + 8, points + 1)
    else:
        raise SystemExit("unknown case " + case)
    open(dst, "wb").write(raw)


if __name__ == "__main__":
    try:
        if sys.argv[1] == "read":
            read(sys.argv[2])
        else:
            bad(sys.argv[2], sys.argv[3], sys.argv[4])
    except ValueError as e:
        print("bad:", e)
        sys.exit(1)
