#!/usr/bin/env python3
"""Terrain dataset fixtures written from the file layouts alone (struct and
zlib), independent of the C++ writer of the tests. Run it in this folder:

    python3 make_fixtures.py

grid3x3.dds + G0..G8.dam   3 x 3 tiles of 500 m, one .dam a tile
super.dds + SUPERTL1.tdm + st2.tdm
                           2 x 2 supertiles, one empty, one with an 8-character
                           name; 3 tiles in two .tdm files
layouts.dds + FIX.dam VAR.dam ZIP.dam
                           one tile in each block layout, with stages, water
                           levels and a validity map
"""
import struct
import zlib

BLOCK = 4096


def dds_header(extents, version, origin, zrange, resolution, count, flags, cols, rows,
               records, index, supers):
    h = b"\0" * 8
    h += struct.pack("<4d", *extents)
    h += version
    h += struct.pack("<2d", *origin)
    h += struct.pack("<2f", *zrange)
    h += struct.pack("<2i", 0, 0)
    h += struct.pack("<d", resolution)
    h += struct.pack("<i", count)
    h += struct.pack("<4H", flags[0], flags[1], cols, rows)
    h += struct.pack("<3i", records, index, supers)
    assert len(h) == 112
    return h


def tile_record(name, rect, zrange, step, grid, stages, size):
    r = name.encode().ljust(24, b"\0")
    r += struct.pack("<4d", *rect)
    r += struct.pack("<2f", *zrange)
    r += struct.pack("<d", step)
    r += struct.pack("<2H", grid, stages)
    r += struct.pack("<i", size)
    assert len(r) == 80
    return r


def supertile_record(rect, name, zrange, first_offset, count, first_base):
    r = b"\0" * 8 + struct.pack("<4d", *rect)
    r += name.encode()[:8].ljust(8, b"\0")
    r += struct.pack("<2f", *zrange)
    r += struct.pack("<2H", first_offset, count)
    r += struct.pack("<i", first_base)
    assert len(r) == 64
    return r


def tile_header(rect, zrange, corners, grid, levels, n0, n1, table, layout, nstages,
                stage_pos, aux_pos, validity_pos, validity_size):
    h = b"\0" * 8 + struct.pack("<4d", *rect) + struct.pack("<2d", *zrange)
    for x, y, z in corners:
        h += struct.pack("<2if", x, y, z)
    h += struct.pack("<HBB", grid, levels, 0)
    h += struct.pack("<4H", 0, 0, 0, 0)
    h += struct.pack("<2H", n0, n1)
    h += struct.pack("<i", table)
    h += struct.pack("<HBB", BLOCK, layout, nstages)
    h += struct.pack("<2i", stage_pos, aux_pos)
    h += struct.pack("<2iHH", 0, 0, 0, 0)            # RGB texture
    h += struct.pack("<2i", validity_pos, validity_size)
    h += struct.pack("<2iHH", 0, 0, 0, 0)            # height map
    h += struct.pack("<2f", 0.0, 0.0) + struct.pack("<i", 0)
    h += struct.pack("<2iHH", 0, 0, 0, 0)            # shading
    assert len(h) == 192
    return h


def simple_tile(rect, grid=9, levels=7):
    """A tile header without blocks, stages or extras."""
    e = grid - 1
    corners = [(0, 0, 1.0), (e, 0, 2.0), (e, e, 3.0), (0, e, 4.0)]
    h = tile_header(rect, (-5.0, 5.0), corners, grid, levels, 0, 0, 192, 0, 0, 0, 0, 0, 0)
    return h + struct.pack("<i", 196)   # block table: one position, no blocks


def write(name, data):
    with open(name, "wb") as f:
        f.write(data)


def grid3x3():
    origin = (300000.0, 5000000.0)
    count = 9
    records = 112
    header = dds_header((origin[0], origin[1], origin[0] + 1500, origin[1] + 1500), b"XKT210b3",
                        origin, (-20.0, 80.0), 62.5, count, (0x0100, 0x0008), 0, 0,
                        records, records + 80 * count, records + 88 * count)
    body = b""
    for n in range(count):
        c, r = n % 3, n // 3
        rect = (500.0 * c, 500.0 * r, 500.0 * c + 500, 500.0 * r + 500)
        body += tile_record("G%d" % n, rect, (-2.0 * n, 10.0 * n), 62.5, 9, 0, 1000 + n)
        write("G%d.dam" % n, simple_tile(rect))
    body += struct.pack("<HHI", 0, 0, 0) * count
    write("grid3x3.dds", header + body)


def supertiles():
    # Supertile 0 empty; 1 named SUPERTL1 (8 chars) holds tiles 0 and 1;
    # 2 named st2 holds tile 2; 3 empty.
    count = 3
    records = 112
    index = records + 80 * count
    supers = index + 8 * count
    header = dds_header((0.0, 0.0, 2000.0, 2000.0), b"XKT200a0", (0.0, 0.0), (0.0, 1.0),
                        125.0, count, (0, 0), 2, 2, records, index, supers)
    rects = [(0.0, 1000.0, 1000.0, 2000.0), (1000.0, 1000.0, 2000.0, 2000.0),
             (0.0, 0.0, 1000.0, 1000.0)]
    body = b""
    for n, rect in enumerate(rects):
        body += tile_record("S%d" % n, rect, (0.0, 1.0), 125.0, 9, 0, 0)
    # Tile headers: SUPERTL1.tdm holds 100 bytes of filler, tile 0, tile 1.
    t0 = simple_tile(rects[0])
    t1 = simple_tile(rects[1])
    tdm1 = b"\xAA" * 100
    off0 = len(tdm1)
    tdm1 += fix_table(t0, off0)
    off1 = len(tdm1)
    tdm1 += fix_table(t1, off1)
    write("SUPERTL1.tdm", tdm1)
    write("st2.tdm", simple_tile(rects[2]))
    body += struct.pack("<HHI", 0, 1, off0)
    body += struct.pack("<HHI", 0, 1, off1)
    body += struct.pack("<HHI", 0, 2, 0)
    body += supertile_record((0.0, 0.0, 1000.0, 1000.0), "EMPTY", (0.0, 0.0), 0, 0, 0)
    body += supertile_record((0.0, 1000.0, 2000.0, 2000.0), "SUPERTL1", (0.0, 1.0), 0, 2, 0)
    body += supertile_record((0.0, 0.0, 1000.0, 1000.0), "st2", (0.0, 1.0), 2, 1, 0)
    body += supertile_record((1000.0, 0.0, 2000.0, 1000.0), "EMPTY2", (0.0, 0.0), 0, 0, 0)
    write("super.dds", header + body)


def fix_table(tile, offset):
    """Tile positions are relative to the tile header: nothing to change."""
    return tile


def layout_tile(layout):
    """A 17-point tile whose 3 blocks (2 of tree 0, 1 of tree 1) hold
    k * 16 + i % 16 at byte i of block k; 2 stages; water levels; validity
    map with cell (3, 1) and the last row invalid."""
    grid = 17
    blocks = [bytes((k * 16 + i % 16) & 0xFF for i in range(BLOCK)) for k in range(3)]
    e = grid - 1
    corners = [(0, 0, -1.5), (e, 0, 2.25), (e, e, 10.0), (0, e, -7.0)]
    extras = b""
    pos = 192
    stage_pos = pos
    extras += struct.pack("<7i", 0, 0, 1, 2, 0, 1, 0)
    extras += struct.pack("<7i", 1, 0, 1, 0, 0, 0, 0)
    pos += 56
    aux_pos = pos
    directory = struct.pack("<i", 2)
    directory += struct.pack("<3i", 5, 0, 0)
    directory += struct.pack("<3i", 1, aux_pos + 4 + 24, 16)
    extras += directory + struct.pack("<4i", -16, 17, 0, 1)
    pos += len(directory) + 16
    cells = bytearray((e * e + 7) // 8)
    for i in range(e * e):
        x, y = i % e, i // e
        if not ((x, y) == (3, 1) or y == e - 1):
            cells[i // 8] |= 0x80 >> (i % 8)
    vz = zlib.compress(bytes(cells))
    validity_pos = pos
    extras += vz
    pos += len(vz)
    table = pos
    if layout & 1:
        extras += struct.pack("<i", table + 4)
        extras += b"".join(blocks)
    else:
        stored = [zlib.compress(b) if layout & 2 else b[:1000 + 500 * k]
                  for k, b in enumerate(blocks)]
        at = table + 4 * 4
        positions = []
        for s in stored:
            positions.append(at)
            at += len(s)
        positions.append(at)
        extras += struct.pack("<4i", *positions) + b"".join(stored)
    h = tile_header((0.0, 0.0, 1600.0, 1600.0), (-7.0, 10.0), corners, grid, 9, 2, 1, table,
                    layout, 2, stage_pos, aux_pos, validity_pos, len(vz))
    return h + extras


def layouts():
    count = 3
    records = 112
    header = dds_header((0.0, 0.0, 4800.0, 1600.0), b"XKT200a0", (0.0, 0.0), (-7.0, 10.0),
                        100.0, count, (0, 0), 0, 0, records, records + 80 * count, 0)
    body = b""
    for n, (name, layout) in enumerate([("FIX", 1), ("VAR", 0), ("ZIP", 2)]):
        rect = (1600.0 * n, 0.0, 1600.0 * n + 1600, 1600.0)
        body += tile_record(name, rect, (-7.0, 10.0), 100.0, 17, 2, 0)
        write(name + ".dam", layout_tile(layout))
    write("layouts.dds", header + body)


grid3x3()
supertiles()
layouts()
