#!/usr/bin/python3
"""Generates the glyph tables of the plotter's bitmap fonts.

Run from the repository root:  /usr/bin/python3 chartdraw/fonts/make_fonts.py
Needs Debian's xfonts-base (the public-domain misc-fixed bitmap fonts),
fonts-dejavu-core and python3-pil. Writes chartdraw/fonts/generated/fnt_<name>.cpp, one per
font, and chartdraw/fonts/samples.png (every font's characters, for a look).
The generated files are committed: the build needs none of this.

Characters are 8-bit codes of the Windows-1252 code page. Codes 24 and 25
draw arrows up and down, 127 the degree sign. The alternative (_gr) sets put
the Greek capitals at 128-151 (alpha to omega), then the accented capitals
alpha, epsilon, eta at 152-154 and iota, omicron at 185-186.
"""
import gzip
import os
import sys

from PIL import Image, ImageDraw, ImageFont, PcfFontFile

MISC = '/usr/share/fonts/X11/misc/'
DEJAVU = '/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf'


def rng(a, b):
    return list(range(a, b + 1))


LATIN1 = [130, 138, 140, 154, 156] + rng(161, 165) + [167, 169, 176, 177, 181, 182] + rng(191, 255)
LATIN1_131 = [131 if c == 130 else c for c in LATIN1]
DIGITS = [43, 45, 46] + rng(48, 58) + [127]
TEXT = [24, 25] + rng(33, 127) + LATIN1
TEXT_131 = [24, 25] + rng(33, 127) + LATIN1_131
GREEK = rng(128, 154) + [185, 186]
BIG = [33, 34] + rng(39, 63) + rng(65, 94) + rng(97, 122) + [127] + [c for c in LATIN1 if c != 130]
SMALL = (rng(33, 63) + rng(65, 93) + rng(96, 123) + rng(125, 127) + [133, 150, 176] + rng(192, 199) +
         [201, 202, 205, 209] + rng(211, 214) + [216, 218, 220, 223] + rng(228, 230) + [248])

# name, width, height, record bytes, row bytes, first, last, descender,
# codes drawn, source (pcf file name or 'ttf'), Greek
FONTS = [
    ('Ostrandis03x05', 4, 6, 7, 1, 0, 255, 6, SMALL, '4x6', False),
    ('Ostrandis06x09', 6, 9, 10, 1, 0, 255, 2, DIGITS, '6x9', False),
    ('Ostrandis06x11', 6, 11, 12, 1, 0, 255, 2, TEXT, '6x10', False),
    ('Ostrandis07x13', 7, 13, 14, 1, 0, 255, 3, TEXT, '7x13', False),
    ('Ostrandis09x15', 9, 15, 31, 2, 0, 255, 3, TEXT, '9x15', False),
    ('Ostrandis11x18', 11, 18, 37, 2, 0, 255, 4, TEXT_131, '9x18', False),
    ('Ostrandis18x31', 18, 31, 94, 3, 0, 255, 7, TEXT_131, 'ttf', False),
    ('Ostrandis19x25', 19, 25, 76, 3, 32, 127, 5, [33, 34, 39] + rng(43, 58) + [127], 'ttf', False),
    ('Ostrandis25x38', 25, 38, 153, 4, 0, 255, 8, BIG, 'ttf', False),
    ('Ostrandis36x45', 36, 45, 226, 5, 32, 127, 13, [33, 43, 45, 46] + rng(48, 58) + [127], 'ttf', False),
    ('Ostrandis12x17_OldEy', 12, 17, 35, 2, 0, 255, 4, DIGITS, 'ttf', False),
    ('Ostrandis12x21_OldEy', 12, 21, 43, 2, 0, 255, 4, TEXT, '10x20', False),
    ('Ostrandis18x29_OldEy', 18, 29, 88, 3, 0, 255, 6, TEXT, 'ttf', False),
    ('Ostrandis06x11_gr', 6, 11, 12, 1, 0, 255, 2, TEXT + GREEK, '6x10', True),
    ('Ostrandis07x13_gr', 7, 13, 14, 1, 0, 255, 3, TEXT + GREEK, '7x13', True),
    ('Ostrandis09x15_gr', 9, 15, 31, 2, 0, 255, 3, TEXT + GREEK, '9x15', True),
    ('Ostrandis11x18_gr', 11, 18, 37, 2, 0, 255, 4, TEXT_131 + GREEK, '9x18', True),
    ('Ostrandis18x31_gr', 18, 31, 94, 3, 0, 255, 7, TEXT_131 + GREEK, 'ttf', True),
    ('Ostrandis25x38_gr', 25, 38, 153, 4, 0, 255, 8, BIG + [124, 143, 185, 186], 'ttf', True),
]

GREEK_CHARS = ('\u0391\u0392\u0393\u0394\u0395\u0396\u0397\u0398\u0399\u039a\u039b\u039c'
               '\u039d\u039e\u039f\u03a0\u03a1\u03a3\u03a4\u03a5\u03a6\u03a7\u03a8\u03a9'
               '\u0386\u0388\u0389')


def unicode_of(code, greek):
    if greek and 128 <= code <= 154:
        return ord(GREEK_CHARS[code - 128])
    if greek and code == 185:
        return 0x038A
    if greek and code == 186:
        return 0x038C
    if code == 24:
        return 0x2191
    if code == 25:
        return 0x2193
    if code == 127:
        return 0xB0
    try:
        return ord(bytes([code]).decode('cp1252'))
    except UnicodeDecodeError:
        return None


class Pcf(PcfFontFile.PcfFontFile):
    """The misc-fixed fonts by Unicode code point: {code point: (advance, pixels)}
    with pixels as (column, rows below the base line, negative above)."""

    def _load_encoding(self):
        fp, fmt, i16, i32 = self._getformat(PcfFontFile.PCF_BDF_ENCODINGS)
        first_col, last_col = i16(fp.read(2)), i16(fp.read(2))
        first_row, last_row = i16(fp.read(2)), i16(fp.read(2))
        i16(fp.read(2))
        cols = last_col - first_col + 1
        n = cols * (last_row - first_row + 1)
        offsets = [i16(fp.read(2)) for _ in range(n)]
        self.by_cp = {}
        for i, ix in enumerate(offsets):
            if ix != 0xFFFF:
                self.by_cp[((first_row + i // cols) << 8) | (first_col + i % cols)] = ix
        return []

    def __init__(self, path):
        fp = gzip.open(path)
        super().__init__(fp)
        self.metrics = self._load_metrics()
        self.bitmaps = self._load_bitmaps(self.metrics)

    def glyph_of(self, cp):
        ix = self.by_cp.get(cp)
        if ix is None:
            return None
        x, y, l, r, w, a, d, f = self.metrics[ix]
        im = self.bitmaps[ix]
        pix = []
        for py in range(y):
            for px in range(x):
                if im.getpixel((px, py)):
                    pix.append((l + px, d - y + py))
        return w, pix


def ttf_glyphs(width, height, descender, cps):
    """DejaVu Sans Mono Bold, unsmoothed, at the largest size whose glyphs fit."""
    for size in range(height * 2, 4, -1):
        font = ImageFont.truetype(DEJAVU, size)
        advance = int(round(font.getlength('0')))
        if advance > width:
            continue
        ascent, _ = font.getmetrics()
        glyphs = {}
        top, bottom = 0, -1
        for cp in cps:
            im = Image.new('1', (size * 2, size * 3), 0)
            dr = ImageDraw.Draw(im)
            dr.fontmode = '1'
            dr.text((size // 2, size), chr(cp), font=font, fill=1)
            pix = []
            for py in range(im.height):
                for px in range(im.width):
                    if im.getpixel((px, py)):
                        pix.append((px - size // 2, py - size - ascent))
            glyphs[cp] = (advance, pix)
            for _, yy in pix:
                top, bottom = min(top, yy), max(bottom, yy)
        if bottom - top + 1 <= height:
            return glyphs
    raise SystemExit('no size fits %dx%d' % (width, height))


def place(glyphs, width, height, descender):
    """Cells of width x height, rows from the top; the base line sits above row
    height - descender unless the glyphs' extent asks for a shift."""
    ys = [y for adv, pix in glyphs.values() for _, y in pix]
    top, bottom = min(ys), max(ys)
    base = height - descender          # row of y = 0 (first row below the line)
    shift = 0
    if base + bottom > height - 1:
        shift = (height - 1) - (base + bottom)
    if base + top + shift < 0:
        shift = -(base + top)
    cells = {}
    for code, (adv, pix) in glyphs.items():
        xoff = (width - adv) // 2
        cell = [[0] * width for _ in range(height)]
        for x, y in pix:
            c, r = x + xoff, base + y + shift
            if 0 <= c < width and 0 <= r < height:
                cell[r][c] = 1
        cells[code] = cell
    return cells


def record(cell, width, height, row_bytes):
    out = [width]
    for r in range(height - 1, -1, -1):          # bottom row first
        for b in range(row_bytes):
            v = 0
            for bit in range(8):
                c = b * 8 + bit
                if c < width and cell[r][c]:
                    v |= 1 << bit
            out.append(v)
    return out


def generate(spec, root):
    name, w, h, rec, row, first, last, desc, codes, source, greek = spec
    assert rec == 1 + h * row and row == (w + 7) // 8, name
    codes = sorted(set(codes))
    cps = {c: unicode_of(c, greek) for c in codes}
    cps = {c: cp for c, cp in cps.items() if cp is not None}
    if source == 'ttf':
        raw = ttf_glyphs(w, h, desc, sorted(set(cps.values())))
        origin = 'DejaVu Sans Mono Bold (fonts-dejavu-core), rasterised unsmoothed'
    else:
        pcf = Pcf(MISC + source + '.pcf.gz')
        raw = {}
        for cp in cps.values():
            g = pcf.glyph_of(cp)
            if g is None:
                sys.exit('%s: no glyph U+%04X in %s' % (name, cp, source))
            raw[cp] = g
        origin = 'misc-fixed %s (xfonts-base), public domain' % source
    cells = place(raw, w, h, desc)
    blank = [[0] * w for _ in range(h)]
    n = last - first + 2
    records = record(blank, w, h, row)
    offsets = []
    index = {}
    for code in range(first, last + 1):
        if code in cps:
            index[code] = len(records) // rec
            records += record(cells[cps[code]], w, h, row)
            offsets.append(4 * n + index[code] * rec)
        else:
            offsets.append(4 * n)
    offsets.append(0xFFFFFFFF)
    func = 'fnt_INIT_' + name
    lines = []
    lines.append('// Glyph table of the font "%s": %s.' % (name, origin))
    lines.append('// Generated by chartdraw/fonts/make_fonts.py; do not edit.')
    lines.append('#include <cstddef>')
    lines.append('')
    lines.append('#include "chartdraw/fonts/fnt_fonts.h"')
    lines.append('')
    lines.append('namespace {')
    lines.append('struct Table {')
    lines.append('  uint32_t offsets[%d];' % n)
    lines.append('  uint8_t records[%d];' % len(records))
    lines.append('};')
    lines.append('static_assert(offsetof(Table, records) == sizeof(uint32_t) * %d, "records follow the offsets");' % n)
    lines.append('')
    lines.append('const Table kTable = {')
    lines.append('  {')
    for i in range(0, n, 8):
        lines.append('    ' + ' '.join('0x%08X,' % o for o in offsets[i:i + 8]))
    lines.append('  },')
    lines.append('  {')
    for i in range(0, len(records), rec):
        chunk = records[i:i + rec]
        code = [c for c, k in index.items() if k == i // rec]
        tag = (' // %d' % code[0]) if code else ' // blank'
        lines.append('    ' + ','.join('%d' % v for v in chunk) + ',' + tag)
    lines.append('  },')
    lines.append('};')
    lines.append('}  // namespace')
    lines.append('')
    lines.append('int32_t %s(FontDescriptor *descriptor)' % func)
    lines.append('{')
    lines.append('  return fnt_FillDescriptor(descriptor, "%s", kTable.offsets, %d, %d, %d, %d, %d, %d, %d);'
                 % (name, w, h, rec, row, first, last, desc))
    lines.append('}')
    with open(os.path.join(root, 'chartdraw', 'fonts', 'generated', 'fnt_%s.cpp' % name), 'w') as f:
        f.write('\n'.join(lines) + '\n')
    return name, w, h, first, last, cells, cps


def sample(fonts, root):
    """Every font's drawn characters in rows of 32, black on white, doubled."""
    rows = []
    for name, w, h, first, last, cells, cps in fonts:
        codes = sorted(cps)
        lines = [codes[i:i + 32] for i in range(0, len(codes), 32)]
        rows.append((w, h, lines, cells, cps))
    width = max(32 * (w + 1) for w, h, *_ in rows) + 8
    height = sum(len(lines) * (h + 1) + 6 for w, h, lines, *_ in rows) + 8
    im = Image.new('L', (width, height), 255)
    y = 4
    for w, h, lines, cells, cps in rows:
        for line in lines:
            x = 4
            for code in line:
                cell = cells[cps[code]]
                for r in range(h):
                    for c in range(w):
                        if cell[r][c]:
                            im.putpixel((x + c, y + r), 0)
                x += w + 1
            y += h + 1
        y += 6
    im = im.resize((width * 2, height * 2), Image.NEAREST)
    im.save(os.path.join(root, 'chartdraw', 'fonts', 'samples.png'))


def main():
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
    done = [generate(spec, root) for spec in FONTS]
    sample(done, root)


if __name__ == '__main__':
    main()
