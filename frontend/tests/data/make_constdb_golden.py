#!/usr/bin/env python3
"""Writes the factory image of the settings record ConstDB (1244 bytes) from
the table alone: constdb_factory.bin beside this script.

Situation of the image: no fishfinder (it reports a critical error), no
premium chart, so the selection-bar list is 21, 23, 25, 26, 20, 22, 13, 40 and page 23 stands at index 1.

Conventions: little-endian words; a double is stored as its most
significant 32-bit word first, each word little-endian; reserved and
padding bytes are zero in a fresh record.
"""
import os
import struct
import sys

SIZE = 1244
img = bytearray(SIZE)


def u8(off, v): struct.pack_into('<B', img, off, v)
def u16(off, v): struct.pack_into('<H', img, off, v)
def i16(off, v): struct.pack_into('<h', img, off, v)
def u32(off, v): struct.pack_into('<I', img, off, v)
def i32(off, v): struct.pack_into('<i', img, off, v)


def dbl(off, v):
    hi, lo = struct.unpack('>II', struct.pack('>d', v))
    struct.pack_into('<II', img, off, hi, lo)


def text(off, size, s):
    b = s.encode('ascii')
    assert len(b) < size
    img[off:off + len(b)] = b


u32(0x000, 0)          # language
dbl(0x004, 0.0)        # magnetic variation
dbl(0x00C, 0.0)        # boat speed
dbl(0x014, 0.0)        # engine power
dbl(0x01C, 0.0)        # local time offset
i32(0x024, 1141227)    # start X
i32(0x028, 5416633)    # start Y
u8(0x02C, 5)           # safety contour
u8(0x02D, 10)          # depth contour
u32(0x030, 3)          # light sectors auto
u32(0x034, 3)          # user light-sector option
u32(0x038, 2)          # highways
u32(0x03C, 2)          # other roads
u32(0x048, 2)          # markers shown
u32(0x04C, 1)          # chart detail standard
u32(0x050, 2)          # road names
u32(0x054, 2)          # city names
u32(0x058, 2)          # screen amplification
u32(0x05C, 1)          # overzoom off
u32(0x060, 0)          # on-the-fly contours
u32(0x064, 2)          # presentation international
u32(0x068, 1)          # time mode UTC
u32(0x06C, 1)          # angle sub-mode
u32(0x070, 1)          # angle mode
u32(0x074, 1)          # track status never started
u32(0x078, 1)          # distance unit
u32(0x07C, 1)          # depth unit
u32(0x080, 1)          # fluid unit
u32(0x084, 1)          # speed unit
u32(0x088, 2)          # temperature unit
# trip block 0x08C-0x0C7: all zero
u32(0x0C8, 1); i32(0x0CC, 0)                 # heading filter off, 0
u32(0x0D0, 1); i32(0x0D4, 0)                 # speed filter off, 0
u32(0x0D8, 1); dbl(0x0DC, 0.0); dbl(0x0E4, 0.0)  # calibration off
u32(0x0EC, 2); i32(0x0F0, 1); dbl(0x0F4, 0.51)   # tracking automatic, 1, 0.51
u32(0x0FC, 0)          # colour being edited
colours = [(0x104, 0xFFFE), (0x106, 0x0000), (0x108, 0x0000), (0x10A, 0x8000),
           (0x10C, 0xF800), (0x10E, 0xF800), (0x110, 0xF800), (0x112, 0x0400),
           (0x114, 0x000E), (0x116, 0xF81F), (0x118, 0xF81F), (0x11A, 0xF81F),
           (0x11C, 0x000E), (0x11E, 0x000E)]
for off, c in colours:
    u16(off, c)
u32(0x120, 3)          # display mode
u32(0x124, 1)          # GPS source mode
u32(0x128, 1); dbl(0x12C, 0.5); dbl(0x134, 0.5)  # rotation off, 0.5, 0.5
# chart name 0x13C: ""
i32(0x148, -1)         # true wind direction none
for i in range(4):
    u16(0x150 + 2 * i, 0)
i32(0x158, 0)
for i in range(4):
    i16(0x15C + 2 * i, -1)
i32(0x164, 0)
u32(0x168, 0)          # lock mode
text(0x16C, 16, "  TALVOR 5R  ")
# newest go-to ports 0x17C: count 0, entries zero
mask = 0
for page in (20, 22, 23, 24, 25, 26, 28):
    mask |= 1 << page
u32(0x270, mask)
tags = [(0x274, 0, 0), (0x276, 2, 1), (0x278, 2, 1), (0x27A, 0, 0), (0x27C, 1, 0),
        (0x27E, 2, 2), (0x280, 2, 1), (0x282, 0, 0), (0x284, 0, 0)]
for off, sel, fst in tags:
    u8(off, sel); u8(off + 1, fst)
u32(0x288, 1); dbl(0x28C, 0.9)   # cross-track limit off, 0.9
u32(0x294, 1)          # normal-shutdown flag
u8(0x298, 1)           # ship icon
u32(0x29C, 1)          # large display off
u32(0x2A0, 2)          # aerial photos off
user = [1, 1, 1, 1, 1, 1, 0, 1, 2, 1, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1, 0, 0, 0, 0]
std = [0, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0, 1, 1, 0, 1, 0, 0, 0, 1, 0, 1, 0]
for i in range(25):
    i32(0x2A4 + 4 * i, user[i])
    i32(0x308 + 4 * i, std[i])
    i32(0x36C + 4 * i, 1)
# IP address 0x3D0: 0.0.0.0
u32(0x3D4, 3)          # network address mode
u32(0x3D8, 3)          # 3D texture mode
u32(0x3DC, 2)          # 3D names
u32(0x3E0, 2)          # 3D navaids
# 0x3E4, 0x3E8: not set
FF = 0x3EC
ff_words = [(0x00, 0), (0x04, 0), (0x08, 60), (0x0C, 3), (0x10, 0), (0x24, 0), (0x28, 12),
            (0x2C, 0), (0x30, 1), (0x34, 4), (0x38, 1), (0x3C, 6), (0x40, 16), (0x44, 0),
            (0x48, 0), (0x4C, 0), (0x50, 1), (0x54, 1), (0x58, 1), (0x5C, 2), (0x60, 1),
            (0x64, 1), (0x68, 1), (0x6C, 1), (0x70, 1), (0x74, 0), (0x78, 0), (0x7C, 0),
            (0x90, 1), (0x94, 1), (0x98, 1), (0x9C, 0), (0xA0, 1), (0xA4, 1), (0xA8, 0),
            (0xAC, 1), (0xB0, 1)]
for off, v in ff_words:
    i32(FF + off, v)
dbl(FF + 0x14, 0.0); dbl(FF + 0x1C, 30.0)
dbl(FF + 0x80, 0.0); dbl(FF + 0x88, 0.0)
for off, sel, fst in [(0xB4, 0, 0), (0xB6, 0, 0), (0xB8, 4, 4), (0xBA, 0, 0), (0xBC, 1, 1)]:
    u8(FF + off, sel); u8(FF + off + 1, fst)
# recent-selection block: fishfinder in critical error (1), no premium
# chart (0), 1, page 23 at index 1 of the list 21, 23, 25, 26, 20, 22, 13, 40
u32(0x4AC, 1); u32(0x4B0, 0); u32(0x4B4, 1); u32(0x4B8, 1)
u32(0x4BC, 1); u32(0x4C0, 1); u32(0x4C4, 1)   # AIS, CPA, TCPA off
dbl(0x4C8, 0.25); dbl(0x4D0, 0.0)
u32(0x4D8, 11)         # backlight

assert len(img) == SIZE
out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                         'constdb_factory.bin')
with open(out, 'wb') as f:
    f.write(img)
