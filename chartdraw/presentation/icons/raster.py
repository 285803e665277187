"""A small vector rasteriser for the chart icons: filled polygons and
circles, stroked polylines, drawn in order into a 4-bit indexed image.

Design coordinates are in units of one pixel of the set's reference size,
y upward, origin at the icon's anchor (its pivot). An icon is rendered at a
scale into a canvas of the set's size with the pivot at a given pixel."""
import math
import struct
import zlib

SS = 3  # samples per pixel along each axis


class Icon:
    def __init__(self):
        self.prims = []

    # Filled polygon; `clip` = (umin, umax, vmin, vmax) limits the fill.
    def poly(self, pts, fill=None, line=None, w=1.0, clip=None):
        if fill is not None:
            self.prims.append(("poly", fill, pts, clip))
        if line is not None:
            self.line(list(pts) + [pts[0]], line, w)
        return self

    def circle(self, x, y, r, fill=None, line=None, w=1.0, clip=None):
        if fill is not None:
            self.prims.append(("circle", fill, (x, y, r), clip))
        if line is not None:
            n = max(12, int(r * 6))
            pts = [(x + r * math.cos(2 * math.pi * k / n), y + r * math.sin(2 * math.pi * k / n))
                   for k in range(n + 1)]
            self.line(pts, line, w)
        return self

    def rect(self, x0, y0, x1, y1, fill=None, line=None, w=1.0, clip=None):
        return self.poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], fill, line, w, clip)

    def line(self, pts, colour, w=1.0):
        self.prims.append(("line", colour, pts, w))
        return self

    def arc(self, x, y, r, a0, a1, colour, w=1.0):
        n = max(6, int(abs(a1 - a0) / 15))
        pts = [(x + r * math.cos(math.radians(a0 + (a1 - a0) * k / n)),
                y + r * math.sin(math.radians(a0 + (a1 - a0) * k / n))) for k in range(n + 1)]
        return self.line(pts, colour, w)

    def text(self, s, x, y, size, colour, w=1.0):
        """Stroke letters of height `size` starting at (x, y) (bottom left)."""
        k = size / 6.0
        for ch in s:
            for stroke in LETTERS.get(ch, []):
                self.line([(x + px * k, y + py * k) for px, py in stroke], colour, w)
            x += 5 * k
        return self


# Stroke letters on a 4 x 6 grid.
LETTERS = {
    "P": [[(0, 0), (0, 6), (3, 6), (4, 5), (4, 4), (3, 3), (0, 3)]],
    "H": [[(0, 0), (0, 6)], [(4, 0), (4, 6)], [(0, 3), (4, 3)]],
    "T": [[(0, 6), (4, 6)], [(2, 6), (2, 0)]],
    "S": [[(4, 5), (3, 6), (1, 6), (0, 5), (0, 4), (1, 3), (3, 3), (4, 2), (4, 1), (3, 0), (1, 0), (0, 1)]],
    "$": [[(4, 5), (3, 6), (1, 6), (0, 5), (0, 4), (1, 3), (3, 3), (4, 2), (4, 1), (3, 0), (1, 0), (0, 1)],
          [(2, -1), (2, 7)]],
    "i": [[(2, 0), (2, 4)], [(2, 5.4), (2, 6)]],
    "B": [[(0, 0), (0, 6), (3, 6), (4, 5), (3, 3), (0, 3)], [(3, 3), (4, 2), (4, 1), (3, 0), (0, 0)]],
    "C": [[(4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0), (3, 0), (4, 1)]],
    "G": [[(4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0), (3, 0), (4, 1), (4, 3), (2, 3)]],
    "R": [[(0, 0), (0, 6), (3, 6), (4, 5), (4, 4), (3, 3), (0, 3)], [(2, 3), (4, 0)]],
    "r": [[(0, 0), (0, 4)], [(0, 3), (2, 4), (4, 4)]],
    "a": [[(4, 0), (4, 4), (1, 4)], [(4, 2), (1, 2), (0, 1), (1, 0), (4, 0)]],
    "W": [[(0, 6), (1, 0), (2, 4), (3, 0), (4, 6)]],
    "X": [[(0, 0), (4, 6)], [(0, 6), (4, 0)]],
    "A": [[(0, 0), (2, 6), (4, 0)], [(1, 3), (3, 3)]],
    "L": [[(0, 6), (0, 0), (4, 0)]],
    "F": [[(4, 6), (0, 6), (0, 0)], [(0, 3), (3, 3)]],
}


def _inside_poly(u, v, pts):
    inside = False
    n = len(pts)
    j = n - 1
    for i in range(n):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > v) != (yj > v):
            x = xi + (v - yi) * (xj - xi) / (yj - yi)
            if u < x:
                inside = not inside
        j = i
    return inside


def _seg_dist2(u, v, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    l2 = dx * dx + dy * dy
    t = 0.0 if l2 == 0 else max(0.0, min(1.0, ((u - ax) * dx + (v - ay) * dy) / l2))
    ex, ey = ax + t * dx - u, ay + t * dy - v
    return ex * ex + ey * ey


def render(icon, width, height, pivot, scale, background=0):
    """Pixels [row][col], row 0 the top row, 4-bit colour indexes."""
    px, py = pivot
    img = [[background] * width for _ in range(height)]
    for prim in icon.prims:
        kind, colour = prim[0], prim[1]
        if kind == "line":
            pts, w = prim[2], prim[3]
            half = max(w * scale, 1.0) / 2.0
            spts = [(px + x * scale, py + y * scale) for x, y in pts]
            xs = [p[0] for p in spts]
            ys = [p[1] for p in spts]
            need = 3
            test_segs = list(zip(spts, spts[1:])) or [(spts[0], spts[0])]
            h2 = half * half

            def covered(x, y):
                return any(_seg_dist2(x, y, a, b) <= h2 for a, b in test_segs)
            pad = half + 1
        else:
            need = 5
            clip = prim[3]
            if kind == "poly":
                spts = [(px + x * scale, py + y * scale) for x, y in prim[2]]
                xs = [p[0] for p in spts]
                ys = [p[1] for p in spts]

                def shape(x, y, spts=spts):
                    return _inside_poly(x, y, spts)
            else:
                cx, cy, r = prim[2]
                cx, cy, r = px + cx * scale, py + cy * scale, r * scale
                xs, ys = [cx - r, cx + r], [cy - r, cy + r]

                def shape(x, y, cx=cx, cy=cy, r=r):
                    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
            if clip:
                cu0, cu1, cv0, cv1 = [px + clip[0] * scale, px + clip[1] * scale,
                                      py + clip[2] * scale, py + clip[3] * scale]

                def covered(x, y, shape=shape):
                    return cu0 <= x <= cu1 and cv0 <= y <= cv1 and shape(x, y)
            else:
                covered = shape
            pad = 1
        c0 = max(0, int(math.floor(min(xs) - pad)))
        c1 = min(width - 1, int(math.ceil(max(xs) + pad)))
        r0 = max(0, int(math.floor(min(ys) - pad)))
        r1 = min(height - 1, int(math.ceil(max(ys) + pad)))
        for j in range(r0, r1 + 1):       # j counted from the bottom
            for i in range(c0, c1 + 1):
                n = 0
                for sj in range(SS):
                    y = j + (sj + 0.5) / SS
                    for si in range(SS):
                        if covered(i + (si + 0.5) / SS, y):
                            n += 1
                if n >= need:
                    img[height - 1 - j][i] = colour
    return img


def png(path, pixels, width, height):
    """Writes rows of (r, g, b) pixels as an 8-bit RGB PNG picture."""
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in pixels)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def rgb(c565):
    """An RGB565 colour as 8-bit (r, g, b)."""
    return ((c565 >> 11) * 255 // 31, ((c565 >> 5) & 63) * 255 // 63, (c565 & 31) * 255 // 31)
