#!/usr/bin/env python3
"""Draws the front end's bitmap tables from the vector designs in designs.py
and writes frontend/bitmaps/generated/fe_bitmap_tables.cpp (the 42 registered tables, the
ship pictures of the plain ship symbol and the slot list) and a contact
sheet of every picture, build/fe_bitmaps.png by default.

4-bit pictures: two pixels a byte, the left one in the high nibble, rows
bottom row first, each padded to the table's bytes per row. 16-bit
pictures: RGB565 high byte first. Work tables (filled at run time by the
recolouring functions) are written as zero-filled writable arrays.

Run from anywhere:  python3 frontend/bitmaps/make_bitmaps.py [SHEET.png]
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "chartdraw", "presentation", "icons"))
sys.path.insert(0, HERE)
import designs as d  # noqa: E402
from raster import png, render, rgb  # noqa: E402

SHIP_PIVOTS = [(6, 10), (7, 15), (9, 17), (10, 19), (10, 18), (9, 17), (9, 15), (7, 14),
               (6, 15), (5, 15), (7, 14), (9, 16), (11, 18), (7, 19), (8, 16), (5, 14)]

# The moon pictures by the phase each one stands for: (lit fraction, waxing).
# The windows choose a picture by the kind of the next quarter and the days
# left to it; each picture shows the middle of the lit fractions of the days
# it is chosen for. The tide windows count days rounded up:
#   next new moon in up to 3 days: 3; later: 8 (from the last quarter on);
#   next first quarter in up to 2 days: 5; later: 7 (from the new moon on);
#   next full moon in up to 2 days: 1; later: 2 (from the first quarter on);
#   next last quarter in up to 2 days: 6; later: 0 (from the full moon on).
# Picture 4 is not chosen by them and shows the full moon.
TIDE_WINDOW_MOONS = [(0.85, False), (0.98, True), (0.73, True), (0.05, False), (1.0, True),
                     (0.40, True), (0.60, False), (0.15, True), (0.30, False)]
# The general-information window reckons the phase as the tide windows do
# and shows the small picture of the same phase (table 9): new moon 23 / 33
# as 3 / 8; first quarter 31 / 34 as 5 / 7; full moon 25 / 26 as 1 / 2;
# last quarter 32 / 24 as 6 / 0 (24 a little less lit than 0, so that its
# waning side still shows on the small disc).
# 24 is also the moon beside the tide windows' rise and set times.
GENERAL_INFO_MOONS = {23: TIDE_WINDOW_MOONS[3], 33: TIDE_WINDOW_MOONS[8], 31: TIDE_WINDOW_MOONS[5],
                      34: TIDE_WINDOW_MOONS[7], 25: TIDE_WINDOW_MOONS[1], 26: TIDE_WINDOW_MOONS[2],
                      32: TIDE_WINDOW_MOONS[6], 24: (0.80, False)}


def centred(design):
    return lambda w, h: (design, (w / 2.0, h / 2.0))


def at(design, pivot):
    return lambda w, h: (design, pivot)


def ship3(n):
    # Icon 3: a small ship whose stern quarter sits on the table's pivot.
    angle = n * 22.5
    ic = d.Icon()
    hull = [(0, 13), (3.5, 7), (3.5, 0), (-3.5, 0), (-3.5, 7)]
    ic.poly(d.rot(hull, angle), fill=d.RED, line=d.DG, w=0.8)
    return ic


def mark_cs(n):
    return d.mark(n, 1.0, d.RED)


def cs_picture(n):
    if n == 12:
        return d.ship_circle()
    if 14 <= n <= 29:
        return ship3(n - 14)
    if n == 30:
        return d.ship_circle()
    if n == 13:
        return d.target(0.8)
    return d.mark(n, 1.2, d.RED)


def sym24(n):
    if n == 0:
        return d.waypoint()
    if n == 1:
        return d.steering_arrow(1)
    if n == 2:
        return d.steering_arrow(-1)
    if 14 <= n <= 45:
        # Two sets of 16 directions (22.5 degrees apart): a weakening stream
        # from 14, a strengthening one from 30.
        return d.current_arrow(((n - 14) % 16) * 22.5, n >= 30)
    extra = [d.mob(0.9), d.home(), d.target(0.8), d.mark(5, 1.2), d.mark(6, 1.4), d.mark(7, 1.2),
             d.mark(8, 1.3), d.wind_vane(0.6), d.thermometer(), d.depth_sounder(),
             d.mark(12, 1.3)]
    return extra[n - 3]


def sym32(n):
    if n == 0:
        return d.target()
    if n == 2:
        return d.mob(1.2)
    if n == 3:
        return d.home(1.3)
    if n == 4:
        return d.mark(6, 2.0)
    if 5 <= n <= 22:
        return d.north_arrow((n - 5) * 20)
    if n in GENERAL_INFO_MOONS:
        return d.moon_lit(*GENERAL_INFO_MOONS[n], 11)
    return d.moon((n - 23) / 6.0, 11)


def cursor_design(w, h):
    ic = d.Icon()
    # A pointer whose tip is the cursor's spot, 9 right and 2 up from the
    # picture's lower-left corner.
    ic.poly([(0, 0), (4, 14), (6.5, 9.5), (14, 17), (17, 14), (9.5, 6.5), (14, 4)], fill=d.RED,
            line=d.DG, w=0.8)
    return ic, (9, 2)


def pictures(count, fn):
    return [centred(fn(n)) for n in range(count)]


def work(count):
    return [None] * count


# (slot, name, width, height, bytes per picture, bytes per row, bits, pictures)
TABLES = [
    (0, "Bitmap_08x08", 8, 8, 32, 4, 4, pictures(4, d.small)),
    (1, "Bitmap_16x16", 16, 16, 128, 8, 4, pictures(16, lambda n: d.mark(n, 1.0, d.NV))),
    (2, "Bitmap_16x16CS", 16, 16, 128, 8, 4, pictures(16, mark_cs)),
    (3, "Bitmap_32x48", 32, 48, 768, 16, 4,
     pictures(4, lambda n: [d.ship_outline(0, 2.0), d.mob(1.4), d.mark(6, 2.5), d.mark(5, 2.5)][n])),
    (4, "Bitmap_24x24", 24, 24, 288, 12, 4, pictures(46, sym24)),
    (5, "Bitmap_24x24R", 24, 24, 288, 12, 4, work(2)),
    (6, "Bitmap_24x24CS", 24, 24, 288, 12, 4,
     [at(ship3(n - 14), SHIP_PIVOTS[n - 14]) if 14 <= n <= 29 else centred(cs_picture(n))
      for n in range(31)]),
    (7, "Bitmap_24x19", 24, 19, 228, 12, 4,
     pictures(4, lambda n: d.waypoint(d.RED) if n == 0 else d.snr_box(n))),
    (8, "Bitmap_24x19R", 24, 19, 228, 12, 4, work(1)),
    (9, "Bitmap_32x32", 32, 32, 512, 16, 4,
     [cursor_design if n == 1 else centred(sym32(n)) for n in range(35)]),
    (10, "Bitmap_15x11", 16, 11, 88, 8, 4, pictures(2, lambda n: d.satellite_tag(n == 1))),
    (11, "PageRings_472x56", 472, 56, 13216, 236, 4, pictures(1, lambda n: d.rings(472, 56))),
    (12, "Bitmap_229x223", 229, 223, 25868, 116, 4,
     pictures(6, lambda n: d.road(n, 229, 223)) + work(1)),
    (13, "Bitmap_72X96", 72, 96, 13824, 144, 16, work(1)),
    (14, "Bitmap_230x30", 230, 30, 3480, 116, 4, pictures(1, lambda n: d.ruler(230, 30))),
    (15, "Bitmap_21x21", 21, 21, 252, 12, 4, pictures(1, lambda n: d.port(0.95))),
    (16, "Bitmap_34x34", 34, 34, 680, 20, 4, pictures(1, lambda n: d.port(1.6))),
    (17, "Bitmap_18x18", 18, 18, 216, 12, 4,
     pictures(5, lambda n: [d.tide_station(1.0), d.current_station(1.0), d.mark(9, 1.5),
                            d.steering_arrow(-1, 0.95), d.steering_arrow(1, 0.95)][n])),
    (18, "Bitmap_26x17", 26, 17, 272, 16, 4,
     pictures(2, lambda n: [d.satellite(True), d.ais_target(90)][n])),
    (19, "Bitmap_30x30", 30, 30, 480, 16, 4,
     pictures(2, lambda n: [d.tide_station(1.8), d.current_station(1.8)][n])),
    (20, "Bitmap_50x50", 50, 50, 1400, 28, 4, pictures(1, lambda n: d.compass_rose(23))),
    (21, "Bitmap_52X34", 52, 34, 952, 28, 4, pictures(1, lambda n: d.boat_side(44))),
    (22, "Bitmap_98x98", 98, 98, 5096, 52, 4, pictures(1, lambda n: d.compass_rose(47))),
    (23, "Bitmap_8x37", 8, 37, 148, 4, 4,
     pictures(7, lambda n: d.tide_level(n, 35) if n < 5 else d.trend_arrow(n == 5, 35))),
    (24, "Bitmap_20x30", 20, 30, 360, 12, 4,
     pictures(2, lambda n: [d.thermometer(), d.depth_sounder()][n])),
    (25, "Bitmap_26x38", 26, 38, 608, 16, 4,
     pictures(2, lambda n: [d.wind_vane(1.0), d.wind_vane(0.7)][n])),
    (26, "Bitmap_40x25", 40, 25, 500, 20, 4,
     pictures(2, lambda n: [d.boat_side(34), d.steering_arrow(1, 2.0)][n])),
    (27, "Bitmap_50x45", 50, 45, 1260, 28, 4, pictures(9, lambda n: d.moon_lit(*TIDE_WINDOW_MOONS[n], 20))),
    (28, "Bitmap_24x24AIS", 24, 24, 288, 12, 4, pictures(16, lambda n: d.ais_target(n * 22.5))),
    (29, "Bitmap_24x24_16", 24, 24, 1152, 48, 16, work(1)),
    (30, "Bitmap_16x16_16", 16, 16, 512, 32, 16, work(1)),
    (31, "Bitmap_08x08_16", 8, 8, 128, 16, 16, work(1)),
    (32, "Bitmap_32x32_16", 32, 32, 2048, 64, 16, work(1)),
    (33, "Bitmap_24x19_16", 24, 19, 912, 48, 16, work(1)),
    (34, "Bitmap_18x18_16", 18, 18, 864, 48, 16, work(1)),
    (35, "Bitmap_30x30_16", 30, 30, 1920, 64, 16, work(1)),
    (36, "Bitmap_26x17_16", 26, 17, 1088, 64, 16, work(1)),
    (37, "Bitmap_52X34_16", 52, 34, 3808, 112, 16, work(1)),
    (38, "Bitmap_98x98_16", 98, 98, 20384, 208, 16, work(1)),
    (39, "Bitmap_50x50_16", 50, 50, 5600, 112, 16, work(1)),
    (40, "Bitmap_66x40", 66, 40, 5280, 132, 16, work(1)),
    (41, "Bitmap_40x40", 40, 40, 3200, 80, 16, pictures(6, d.forecast)),
]

# The plain ship symbol: 16 headings, not registered in a slot.
SHIP_TABLE = ("Bitmap_24x24Tr", 24, 24, 288, 12,
              [at(d.ship_outline(n * 22.5), (11.5, 12.5)) for n in range(16)])


def pack4(img, w, h, per_row):
    out = bytearray()
    for r in range(h - 1, -1, -1):
        row = bytearray(per_row)
        for i, c in enumerate(img[r]):
            row[i >> 1] |= (c << 4) if i % 2 == 0 else c
        out += row
    return out


def pack16(img, w, h, per_row):
    out = bytearray()
    for r in range(h - 1, -1, -1):
        row = bytearray(per_row)
        for i, c in enumerate(img[r]):
            v = d.PALETTE[c] if c else 0
            row[2 * i] = v >> 8
            row[2 * i + 1] = v & 0xFF
        out += row
    return out


def draw(entries, w, h):
    images = []
    for e in entries:
        if e is None:
            images.append(None)
            continue
        ic, pivot = e(w, h)
        images.append(render(ic, w, h, pivot, 1.0))
    return images


def emit(cpp, name, images, w, h, per, per_row, bits):
    count = len(images)
    if all(i is None for i in images):
        cpp.append("uint8_t %s[%d];" % (name, count * per))
        return
    data = bytearray()
    for img in images:
        data += bytes(per) if img is None else (pack16 if bits == 16 else pack4)(img, w, h, per_row)
    # A table with a work picture is written to at run time.
    qualifier = "" if None in images else "const "
    cpp.append("%suint8_t %s[%d] = {" % (qualifier, name, len(data)))
    for i in range(0, len(data), 40):
        cpp.append(",".join(str(x) for x in data[i:i + 40]) + ",")
    cpp.append("};")




def sheet(path, bands):
    paper, rule = (236, 240, 244), (150, 150, 150)
    rows = []
    for label, images, w, h in bands:
        shown = [i for i in images if i is not None]
        if not shown:
            continue
        cols = max(1, min(len(shown), 900 // (w + 4)))
        for start in range(0, len(shown), cols):
            band = [[paper] * (cols * (w + 4) + 4) for _ in range(h + 4)]
            for k, img in enumerate(shown[start:start + cols]):
                for r in range(h):
                    for c in range(w):
                        band[r + 2][k * (w + 4) + 2 + c] = rgb(d.PALETTE[img[r][c]]) if img[r][c] else paper
                # a frame around each picture's cell
                for r in range(h + 2):
                    for c in (k * (w + 4) + 1, k * (w + 4) + w + 2):
                        band[r + 1][c] = (205, 210, 215)
            rows.append(band)
        rows.append([[rule]])
    width = max(len(b[0]) for b in rows)
    pixels = []
    for b in rows:
        for line in b:
            pixels.append(line + [paper] * (width - len(line)) if len(line) > 1 else [rule] * width)
    png(path, pixels, width, len(pixels))


def main():
    out_png = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "fe_bitmaps.png")
    cpp = ["// Generated by frontend/bitmaps/make_bitmaps.py from designs.py; do not edit.",
           "// The front end's bitmap tables and the list of their slots.",
           '#include "frontend/bitmaps/generated/fe_bitmaps.h"', ""]
    bands = []
    for slot, name, w, h, per, per_row, bits, entries in TABLES:
        assert per == per_row * h, name
        images = draw(entries, w, h)
        emit(cpp, name, images, w, h, per, per_row, bits)
        cpp.append("")
        bands.append(("%d %s" % (slot, name), images, w, h))
        print(slot, name, len(images), "pictures", file=sys.stderr)
    name, w, h, per, per_row, entries = SHIP_TABLE
    images = draw(entries, w, h)
    emit(cpp, name, images, w, h, per, per_row, 4)
    cpp.append("")
    bands.append((name, images, w, h))
    cpp.append("const FeBitmapSlot fe_BitmapSlots[FE_BITMAP_SLOTS] = {")
    for slot, name, w, h, per, per_row, bits, entries in TABLES:
        cpp.append("    {%d, %s, %d, %d, %d, %d, %d, %d}," %
                   (slot, name, w, h, per, per_row, bits, len(entries)))
    cpp.append("};")
    with open(os.path.join(HERE, "generated", "fe_bitmap_tables.cpp"), "w") as f:
        f.write("\n".join(cpp) + "\n")

    hdr = ["// Generated by frontend/bitmaps/make_bitmaps.py; do not edit.",
           "// The front end's bitmap tables: pictures drawn from vector designs",
           "// (const) and work tables that the recolouring functions fill (writable).",
           "#pragma once", "", "#include <cstdint>", "",
           "enum { FE_BITMAP_SLOTS = %d };" % len(TABLES), "",
           "struct FeBitmapSlot {",
           "  int32_t slot;",
           "  const uint8_t *data;",
           "  int32_t width, height;",
           "  int32_t bytes, bytesPerRow;  // of one picture",
           "  int32_t bits;                // colour depth of the pictures",
           "  int32_t pictures;",
           "};", "",
           "extern const FeBitmapSlot fe_BitmapSlots[FE_BITMAP_SLOTS];", ""]
    for slot, name, w, h, per, per_row, bits, entries in TABLES + [(None, SHIP_TABLE[0], 0, 0, SHIP_TABLE[3], 0, 4, SHIP_TABLE[5])]:
        n = len(entries) * per
        if None in entries:
            hdr.append("extern uint8_t %s[%d];" % (name, n))
        else:
            hdr.append("extern const uint8_t %s[%d];" % (name, n))
    with open(os.path.join(HERE, "generated", "fe_bitmaps.h"), "w") as f:
        f.write("\n".join(hdr) + "\n")
    os.makedirs(os.path.dirname(out_png), exist_ok=True)
    sheet(out_png, bands)
    print("contact sheet:", out_png, file=sys.stderr)


if __name__ == "__main__":
    main()
