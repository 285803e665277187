"""Icon designs of the chart symbols, in the spirit of the international
paper-chart symbols. Each design draws into an Icon (see raster.py) around
its anchor, in pixels of the set's normal size, y upward, and names its
anchor: 'c' the icon's centre, 'b' a base point near its bottom."""
import math

from raster import Icon

T, K, W, R, G, Y, M, B, D, L, O, N, C, S, GY, DG = range(16)
# RGB565 of the 16 indexes; index 0 is the transparent colour of the icons.
PALETTE = [0xDEDB, 0x0000, 0xFFFF, 0xF800, 0x0600, 0xFFE0, 0xC819, 0x001F,
           0x4208, 0xC618, 0xFC00, 0x9A60, 0x07FF, 0xEF55, 0x8410, 0x0320]


def rot(pts, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(x * c - y * s, x * s + y * c) for x, y in pts]


def position_circle(ic, r=1.6, colour=K):
    return ic.circle(0, 0, r, line=colour, w=1)


# ---- Point symbols (54) ----------------------------------------------------------------

def anchor(ic, c=M):
    ic.line([(0, -9), (0, 8)], c, 2)
    ic.circle(0, 10, 2.2, line=c, w=1.6)
    ic.line([(-5, 5), (5, 5)], c, 1.6)
    ic.arc(0, -2, 8, 200, 340, c, 2)
    ic.line([(-9, -2), (-7.5, -5)], c, 1.6)
    ic.line([(9, -2), (7.5, -5)], c, 1.6)


def rock(ic, c=K):
    ic.line([(-7, 0), (7, 0)], c, 1.6)
    ic.line([(0, -7), (0, 7)], c, 1.6)
    for x, y in [(-4, 4), (4, 4), (-4, -4), (4, -4)]:
        ic.circle(x, y, 1.2, fill=c)


def tower_base(ic, c=K):
    ic.circle(0, 0, 2.2, line=c, w=1.3)
    ic.line([(-9, 0), (-2.5, 0)], c, 1.2)
    ic.line([(2.5, 0), (9, 0)], c, 1.2)


def point_design(n):
    ic = Icon()
    mode = "c"
    if n == 0:
        anchor(ic)
    elif n == 1:
        ic.line([(-7, 0), (7, 0)], K, 1.6)
        ic.line([(0, -7), (0, 7)], K, 1.6)
        ic.circle(0, 0, 3.5, line=K, w=1.2)
    elif n == 2:
        ic.rect(-5, -5, 5, 5, fill=K)
    elif n == 3:      # coastguard station, standing on its base
        mode = "b"
        tower_base(ic, M)
        ic.line([(0, 2), (0, 20)], M, 1.6)
        ic.poly([(0, 20), (8, 17), (0, 14)], fill=M)
        ic.text("CG", -6, 4, 6, M, 1.2)
    elif n == 4:      # church
        ic.circle(0, 0, 6, line=K, w=1.6)
        ic.line([(0, 6), (0, 14)], K, 1.6)
        ic.line([(-3, 11), (3, 11)], K, 1.6)
        ic.line([(0, -6), (0, -12)], K, 1.6)
    elif n == 5:      # chimney
        mode = "b"
        tower_base(ic)
        ic.poly([(-4, 2), (4, 2), (2.5, 20), (-2.5, 20)], fill=K)
        ic.circle(4, 24, 2.5, line=GY, w=1.2)
    elif n == 6:
        ic.poly([(0, 9), (8, -5), (-8, -5)], line=M, w=1.8)
        ic.circle(0, 0, 1.5, fill=M)
    elif n == 7:      # cemetery
        ic.rect(-9, -7, 9, 7, line=K, w=1.4)
        for x in (-4, 4):
            ic.line([(x, -4), (x, 4)], K, 1.4)
            ic.line([(x - 2, 1.5), (x + 2, 1.5)], K, 1.4)
    elif n == 8:      # control point
        ic.poly([(0, 9), (8, -5), (-8, -5)], line=K, w=1.6)
        ic.circle(0, 0, 1.6, fill=K)
    elif n == 9:      # cultural feature
        ic.circle(0, 0, 5, line=K, w=1.6)
        ic.circle(0, 0, 1.5, fill=K)
    elif n == 10:     # generic point
        ic.circle(0, 0, 3.5, fill=K)
        ic.circle(0, 0, 1.5, fill=W)
    elif n == 11:     # dish aerial
        ic.arc(0, 6, 8, 200, 340, K, 1.8)
        ic.line([(0, -1), (0, -8)], K, 1.6)
        ic.line([(-5, -8), (5, -8)], K, 1.6)
        ic.line([(0, 0), (3, 6)], K, 1.2)
    elif n == 12:     # water feature
        for y in (-4, 0, 4):
            ic.line([(-9, y), (-6, y + 2), (-3, y), (0, y + 2), (3, y), (6, y + 2), (9, y)], B, 1.4)
    elif n == 13:     # flare stack
        mode = "b"
        tower_base(ic)
        ic.line([(0, 2), (0, 16)], K, 1.8)
        ic.poly([(0, 27), (4, 20), (2, 16), (-2, 16), (-4, 20)], fill=O, line=R, w=1)
    elif n == 14:     # flagstaff
        mode = "b"
        tower_base(ic)
        ic.line([(0, 2), (0, 24)], K, 1.6)
        ic.poly([(0, 24), (9, 21), (0, 18)], fill=K)
    elif n == 15:     # fortified structure
        ic.poly([(-9, -6), (9, -6), (9, 5), (6, 5), (6, 2), (3, 2), (3, 5), (-3, 5), (-3, 2),
                 (-6, 2), (-6, 5), (-9, 5)], fill=K)
    elif n == 16:     # fish
        ic.poly([(-9, 0), (-4, 5), (3, 5), (7, 1), (11, 5), (11, -5), (7, -1), (3, -5), (-4, -5)],
                line=M, w=1.5)
        ic.circle(-5, 1, 1, fill=M)
    elif n == 17:     # fixed point / mark
        ic.circle(0, 0, 6, line=K, w=1.6)
        ic.circle(0, 0, 2, fill=K)
    elif n == 18:     # military area
        ic.rect(-9, -7, 9, 7, line=M, w=1.6)
        ic.line([(-6, -4), (6, 4)], M, 1.6)
        ic.line([(-6, 4), (6, -4)], M, 1.6)
    elif n == 19:     # waste / dumping ground
        ic.circle(0, 0, 8, line=M, w=1.6)
        ic.line([(-4, -4), (4, 4)], M, 1.6)
        ic.line([(-4, 4), (4, -4)], M, 1.6)
    elif n == 20:     # land: hill
        ic.poly([(-10, -5), (-2, 7), (2, 2), (5, 5), (11, -5)], fill=N, line=K, w=1.2)
    elif n == 21:     # landmark
        ic.circle(0, 0, 7, line=K, w=1.8)
        ic.circle(0, 0, 2.2, fill=K)
    elif n == 22:     # magnetic anomaly
        ic.poly([(0, 10), (4, -2), (0, 1), (-4, -2)], fill=M)
        ic.arc(0, -4, 6, 200, 340, M, 1.5)
    elif n == 23:     # marine farm
        ic.rect(-11, -7, 11, 7, line=M, w=1.4)
        ic.poly([(-8, 0), (-4, 3.5), (2, 3.5), (5, 1), (8, 3.5), (8, -3.5), (5, -1), (2, -3.5),
                 (-4, -3.5)], fill=M)
    elif n == 24:     # quarry / mine: crossed hammers
        ic.line([(-7, -7), (7, 7)], K, 1.8)
        ic.line([(-7, 7), (7, -7)], K, 1.8)
        ic.line([(3, 10), (10, 3)], K, 2.2)
        ic.line([(-3, 10), (-10, 3)], K, 2.2)
    elif n == 25:     # monument
        mode = "b"
        tower_base(ic)
        ic.poly([(-3, 2), (3, 2), (1.5, 18), (0, 21), (-1.5, 18)], fill=K)
    elif n == 26:     # mooring
        ic.rect(-4, -4, 4, 4, fill=K)
        ic.line([(-7, 4), (7, 4)], K, 2)
    elif n == 27:     # shoreline construction: pier
        ic.line([(-9, 6), (9, 6)], K, 2)
        ic.line([(0, 6), (0, -8)], K, 2)
        ic.line([(-4, -8), (4, -8)], K, 2)
    elif n == 28:     # mosque, minaret
        ic.circle(0, 0, 6, line=K, w=1.6)
        ic.arc(0, 12, 4, 90, 300, K, 1.6)
        ic.line([(0, -6), (0, -12)], K, 1.6)
    elif n == 29:     # radio mast
        mode = "b"
        tower_base(ic)
        ic.line([(-4, 2), (0, 20), (4, 2)], K, 1.4)
        ic.arc(0, 20, 4, 20, 160, M, 1.2)
        ic.arc(0, 20, 7, 20, 160, M, 1.2)
    elif n == 30:     # mast
        mode = "b"
        tower_base(ic)
        ic.line([(-4, 2), (0, 22), (4, 2)], K, 1.4)
    elif n == 31:     # observation spot
        ic.circle(0, 0, 6, line=K, w=1.4)
        ic.line([(-9, 0), (9, 0)], K, 1.2)
        ic.line([(0, -9), (0, 9)], K, 1.2)
    elif n == 32:     # offshore platform
        ic.rect(-7, -7, 7, 7, line=K, w=1.8)
        ic.circle(0, 0, 2, fill=K)
    elif n == 33:     # pilot boarding place
        ic.poly([(0, 9), (7, 0), (0, -9), (-7, 0)], line=M, w=1.8)
        ic.circle(0, 0, 1.6, fill=M)
    elif n == 34:     # ramp
        ic.poly([(-10, -5), (10, -5), (10, 5)], fill=GY, line=K, w=1.2)
    elif n == 35:     # annotation mark, standing on its base
        mode = "b"
        tower_base(ic, M)
        ic.line([(0, 2), (0, 18)], M, 1.6)
        ic.circle(0, 21, 3, line=M, w=1.4)
    elif n == 36:     # rescue station
        ic.rect(-8, -8, 8, 8, line=R, w=1.4)
        ic.line([(-5, 0), (5, 0)], R, 3)
        ic.line([(0, -5), (0, 5)], R, 3)
    elif n == 37:     # seabed
        for x, y in [(-5, 3), (0, 5), (5, 2), (-3, -3), (3, -4)]:
            ic.circle(x, y, 1.3, fill=K)
    elif n == 38:     # signal station, standing on its base
        mode = "b"
        tower_base(ic, M)
        ic.line([(0, 2), (0, 22)], M, 1.6)
        ic.line([(-6, 17), (6, 17)], M, 1.4)
        ic.circle(-6, 14, 2, fill=M)
        ic.circle(6, 14, 2, fill=M)
    elif n == 39:     # annotation mark (square), standing on its base
        mode = "b"
        tower_base(ic, M)
        ic.line([(0, 2), (0, 14)], M, 1.6)
        ic.rect(-4, 14, 4, 22, line=M, w=1.4)
    elif n == 40:     # annotation mark (star), standing on its base
        mode = "b"
        tower_base(ic)
        pts = []
        for k in range(10):
            r = 7 if k % 2 == 0 else 3
            a = math.radians(90 + 36 * k)
            pts.append((r * math.cos(a), 15 + r * math.sin(a)))
        ic.poly(pts, fill=K)
    elif n == 41:     # production area: factory
        ic.poly([(-10, -6), (10, -6), (10, 2), (5, -1), (5, 2), (0, -1), (0, 2), (-5, -1), (-5, 8),
                 (-10, 8)], fill=K)
    elif n == 42:     # temple, pagoda
        ic.circle(0, -3, 5, line=K, w=1.6)
        ic.poly([(-7, 4), (7, 4), (0, 11)], fill=K)
    elif n == 43:     # tank, silo
        ic.circle(0, 0, 7, line=K, w=1.8)
        ic.circle(0, 0, 3, fill=K)
    elif n == 44:     # tank
        ic.circle(0, 0, 7, fill=K)
        ic.circle(0, 0, 2.5, fill=W)
    elif n == 45:     # triangulation point
        ic.poly([(0, 9), (8, -5), (-8, -5)], fill=K)
        ic.circle(0, 0, 1.5, fill=W)
    elif n == 46:     # radio tower
        mode = "b"
        tower_base(ic)
        ic.poly([(-4, 2), (4, 2), (2, 18), (-2, 18)], line=K, w=1.3)
        ic.arc(0, 18, 4, 20, 160, M, 1.2)
        ic.arc(0, 18, 7, 20, 160, M, 1.2)
    elif n == 47:     # tower
        mode = "b"
        tower_base(ic)
        ic.poly([(-4, 2), (4, 2), (2.5, 20), (-2.5, 20)], fill=K)
        ic.rect(-3.5, 20, 3.5, 23, fill=K)
    elif n == 48:     # water tower
        mode = "b"
        tower_base(ic)
        ic.line([(-3, 2), (-2, 14)], K, 1.4)
        ic.line([(3, 2), (2, 14)], K, 1.4)
        ic.rect(-6, 14, 6, 22, fill=K)
    elif n == 49:     # tidal stream diamond
        ic.poly([(0, 10), (7, 0), (0, -10), (-7, 0)], fill=M)
        ic.text("T", -2.5, -3.5, 7, W, 1.3)
    elif n == 50:     # wind motor
        mode = "b"
        tower_base(ic)
        ic.line([(0, 2), (0, 16)], K, 1.6)
        for a in (90, 210, 330):
            ic.line([(0, 16), (9 * math.cos(math.radians(a)), 16 + 9 * math.sin(math.radians(a)))], K, 1.6)
    elif n == 51:     # windmill
        mode = "b"
        tower_base(ic)
        ic.poly([(-4, 2), (4, 2), (2, 13), (-2, 13)], fill=K)
        ic.line([(-7, 7), (7, 21)], K, 1.6)
        ic.line([(-7, 21), (7, 7)], K, 1.6)
    elif n == 52:     # light (US)
        ic.circle(0, 0, 1.8, fill=K)
        ic.poly(rot([(0, 2), (3, 9), (0, 16), (-3, 9)], -30), fill=M)
    elif n == 53:     # light on a carrier
        ic.circle(0, 0, 4, line=K, w=1.4)
        ic.poly(rot([(0, 4), (3, 10), (0, 17), (-3, 10)], -30), fill=M)
    return ic, mode


# ---- Navaids -------------------------------------------------------------------------------

# Buoy outlines, base at the origin.
SHAPES = {
    "can": [(-5, 1), (5, 1), (5, 11), (-5, 11)],
    "cone": [(-6, 1), (6, 1), (0, 14)],
    "pillar": [(-5, 1), (5, 1), (2.5, 16), (-2.5, 16)],
    "sphere": None,
    "spar": [(-1.8, 1), (1.8, 1), (1.8, 17), (-1.8, 17)],
    "barrel": [(-6, 2), (-8, 5), (-6, 8), (6, 8), (8, 5), (6, 2)],
    "super": [(-9, 1), (9, 1), (7, 6), (-7, 6)],
    "beacon": [(-4, 1), (4, 1), (2, 14), (-2, 14)],
    "tower": [(-5, 1), (5, 1), (3, 16), (-3, 16)],
}
SHAPE_TOP = {"can": 11, "cone": 14, "pillar": 16, "sphere": 12, "spar": 17, "barrel": 8, "super": 6,
             "beacon": 14, "tower": 16}

PATTERNS = [  # offset in a buoy block: bands top first, or a special pattern
    (), (R,), (G,), (Y,), (K,), (O,), (GY,), (R, G, R), (G, R, G),
    "north", "south", "east", "west", "isolated", "safe", (R, G), (G, R)]


def topmark(ic, kind, y, c=K):
    """Topmark standing at height y."""
    if kind == "cones_up":
        ic.poly([(-3, y), (3, y), (0, y + 4)], fill=c)
        ic.poly([(-3, y + 5), (3, y + 5), (0, y + 9)], fill=c)
    elif kind == "cones_down":
        ic.poly([(0, y), (3, y + 4), (-3, y + 4)], fill=c)
        ic.poly([(0, y + 5), (3, y + 9), (-3, y + 9)], fill=c)
    elif kind == "base_to_base":
        ic.poly([(0, y), (3, y + 4), (-3, y + 4)], fill=c)
        ic.poly([(-3, y + 5), (3, y + 5), (0, y + 9)], fill=c)
    elif kind == "point_to_point":
        ic.poly([(-3, y), (3, y), (0, y + 4)], fill=c)
        ic.poly([(0, y + 5), (3, y + 9), (-3, y + 9)], fill=c)
    elif kind == "spheres":
        ic.circle(0, y + 2, 2, fill=c)
        ic.circle(0, y + 7, 2, fill=c)
    elif kind == "sphere":
        ic.circle(0, y + 2.5, 2.5, fill=c)
    elif kind == "cone_up":
        ic.poly([(-3.5, y), (3.5, y), (0, y + 5)], fill=c)
    elif kind == "cone_down":
        ic.poly([(0, y), (3.5, y + 5), (-3.5, y + 5)], fill=c)
    elif kind == "can":
        ic.rect(-2.5, y, 2.5, y + 5, fill=c)
    elif kind == "x":
        ic.line([(-3, y), (3, y + 6)], c, 1.5)
        ic.line([(-3, y + 6), (3, y)], c, 1.5)
    elif kind == "cross":
        ic.line([(0, y), (0, y + 7)], c, 1.5)
        ic.line([(-3, y + 4.5), (3, y + 4.5)], c, 1.5)
    elif kind == "board":
        ic.rect(-3, y, 3, y + 5, fill=c)
    elif kind == "rhombus":
        ic.poly([(0, y), (3, y + 3.5), (0, y + 7), (-3, y + 3.5)], fill=c)
    elif kind == "flag":
        ic.line([(0, y), (0, y + 7)], c, 1.2)
        ic.poly([(0, y + 7), (5, y + 5.5), (0, y + 4)], fill=c)
    elif kind == "tri_down":
        ic.poly([(0, y), (3.5, y + 5), (-3.5, y + 5)], fill=c)
    elif kind == "tri_up":
        ic.poly([(-3.5, y), (3.5, y), (0, y + 5)], fill=c)


def buoy(ic, shape, pattern, top=None):
    top_y = SHAPE_TOP[shape]
    outline = SHAPES[shape]
    ic.line([(-10, 0), (-3, 0)], K, 1)
    ic.line([(3, 0), (10, 0)], K, 1)
    position_circle(ic, 1.6)

    def fill_band(c, v0, v1, u0=-20, u1=20):
        if shape == "sphere":
            ic.circle(0, 6, 5.5, fill=c, clip=(u0, u1, v0, v1))
        else:
            ic.poly(outline, fill=c, clip=(u0, u1, v0, v1))

    lo, hi = 1, top_y
    marks = {"north": ((K, Y), "cones_up"), "south": ((Y, K), "cones_down"),
             "east": ((K, Y, K), "base_to_base"), "west": ((Y, K, Y), "point_to_point"),
             "isolated": ((K, R, K), "spheres")}
    if isinstance(pattern, str) and pattern in marks:
        bands, top = marks[pattern]
    elif pattern == "safe":
        bands = ()
        for k in range(4):
            fill_band(R if k % 2 == 0 else W, lo, hi, -6 + 3 * k, -3 + 3 * k)
        top = top or "sphere"
        tc = R
    else:
        bands = pattern
    if bands:
        n = len(bands)
        for k, c in enumerate(bands):
            fill_band(c, hi - (hi - lo) * (k + 1) / n, hi - (hi - lo) * k / n)
    if shape == "sphere":
        ic.circle(0, 6, 5.5, line=K, w=1.2)
    else:
        ic.poly(outline, line=K, w=1.2)
    if top:
        ic.line([(0, top_y), (0, top_y + 2)], K, 1.2)
        topmark(ic, top, top_y + 2, R if pattern == "safe" else K)


BEACON_COLOURS = {0: (), 1: (R,), 2: (G,), 3: (Y,), 4: (K,), 5: (O,), 6: (GY,), 7: (R, G, R),
                  8: (G, R, G), 9: "north", 10: "south", 11: "east", 12: "west", 13: "isolated",
                  14: "safe", 15: (R, G), 16: (G, R)}


def navaid_design(n):
    ic = Icon()
    mode = "b"
    if n <= 16:
        buoy(ic, "beacon", BEACON_COLOURS[n])
    elif n == 17:     # lattice beacon
        ic.poly(SHAPES["tower"], line=K, w=1.2)
        ic.line([(-4.5, 3), (3, 15)], K, 1)
        ic.line([(4.5, 3), (-3, 15)], K, 1)
        position_circle(ic)
    elif n == 18:     # stake
        position_circle(ic)
        ic.line([(0, 1.6), (0, 16)], K, 1.6)
    elif n in (19, 21):
        position_circle(ic)
        ic.line([(0, 1.6), (0, 8)], K, 1.4)
        ic.poly([(-5, 8), (5, 8), (0, 17)], fill=R, line=K, w=1)
    elif n in (20, 22):
        position_circle(ic)
        ic.line([(0, 1.6), (0, 8)], K, 1.4)
        ic.rect(-4.5, 8, 4.5, 17, fill=G, line=K, w=1)
    elif n == 23:     # beacon tower
        buoy(ic, "tower", ())
    elif 24 <= n <= 30:
        buoy(ic, "barrel", [(), (R,), (G,), (Y,), (K,), (O,), (GY,)][n - 24])
    elif 31 <= n <= 36:
        buoy(ic, "barrel", [(R,), (G,), (Y,), (K,), (O,), (GY,)][n - 31])
        ic.line([(-3, 8), (-3, 11), (3, 11), (3, 8)], K, 1)
    elif 37 <= n <= 53:
        buoy(ic, "can", PATTERNS[n - 37])
    elif 54 <= n <= 59:
        buoy(ic, "can", [(R,), (G,), (Y,), (K,), (O,), (GY,)][n - 54])
        ic.line([(-3, 11), (-3, 14), (3, 14), (3, 11)], K, 1)
    elif 60 <= n <= 76:
        buoy(ic, "cone", PATTERNS[n - 60])
    elif 77 <= n <= 93:
        buoy(ic, "pillar", PATTERNS[n - 77])
    elif 94 <= n <= 110:
        buoy(ic, "sphere", PATTERNS[n - 94])
    elif 111 <= n <= 127:
        buoy(ic, "spar", PATTERNS[n - 111])
    elif 128 <= n <= 140:
        c = [(), (R,), (G,), (Y,), (K,), (O,), (GY,), (R,), (G,), (Y,), (K,), (O,), (GY,)][n - 128]
        buoy(ic, "super", c)
        if n >= 135:
            ic.line([(-3, 6), (-3, 9), (3, 9), (3, 6)], K, 1)
    elif 141 <= n <= 150:
        kinds = {141: ("can", ()), 142: ("cone", (R,)), 143: ("can", (G,)), 144: ("can", (Y,)),
                 145: ("cone", (R, G, R)), 146: ("can", (G, R, G)), 147: ("pillar", "isolated"),
                 148: ("sphere", "safe"), 149: ("pillar", (R, G)), 150: ("pillar", (G, R))}
        buoy(ic, *kinds[n])
    elif n == 151:    # radar station
        mode = "c"
        ic.circle(0, 0, 8, line=M, w=1.6)
        ic.text("Ra", -5, -3, 6, M, 1.1)
    elif n == 152:    # cairn
        position_circle(ic)
        ic.poly([(-7, 1), (7, 1), (0, 10)], fill=K)
    elif n in (153, 154, 155):    # daymarks
        position_circle(ic)
        ic.line([(0, 1.6), (0, 6)], K, 1.2)
        if n == 153:
            ic.rect(-4.5, 6, 4.5, 15, fill=W, line=K, w=1.2)
        elif n == 154:
            ic.poly([(-5.5, 6), (5.5, 6), (0, 15)], fill=W, line=K, w=1.2)
        else:
            ic.poly([(-5.5, 15), (5.5, 15), (0, 6)], fill=W, line=K, w=1.2)
    elif n == 156:    # fog signal
        position_circle(ic, 1.6, M)
        for r in (5, 8, 11):
            ic.arc(0, 0, r, 30, 80, M, 1.3)
    elif n in (157, 158):   # light float, light vessel
        position_circle(ic)
        ic.poly([(-10, 4), (10, 4), (7, 0), (-7, 0)] if n == 158 else [(-7, 4), (7, 4), (5, 0), (-5, 0)],
                fill=K)
        ic.line([(0, 4), (0, 13)], K, 1.4)
        ic.poly(rot([(0, 13), (2.5, 17), (0, 22), (-2.5, 17)], -30), fill=M)
    elif n == 159:    # radar reflector
        position_circle(ic)
        ic.line([(0, 1.6), (0, 8)], K, 1.2)
        ic.poly([(-5, 8), (5, 8), (0, 15)], line=K, w=1.2)
        ic.line([(0, 8), (0, 15)], K, 1)
    elif n == 160:    # radio station
        mode = "c"
        ic.circle(0, 0, 8, line=M, w=1.6)
        ic.circle(0, 0, 1.5, fill=M)
    elif n == 161:    # racon
        mode = "c"
        ic.circle(0, 0, 9, line=M, w=1.6)
        ic.text("R", -2, -3, 6, M, 1.2)
    elif n == 162:    # retro-reflector
        position_circle(ic)
        ic.rect(-3, 3, 3, 9, fill=R, line=K, w=1)
    elif 163 <= n <= 178:
        kinds = ["cone_up", "cone_down", "cones_up", "cones_down", "base_to_base", "point_to_point",
                 "sphere", "spheres", "can", "x", "cross", "board", "rhombus", "flag", "tri_down",
                 "tri_up"]
        ic.line([(0, 0), (0, 3)], K, 1.2)
        topmark(ic, kinds[n - 163], 3)
    return ic, mode


def small_navaid_design(k):
    if k <= 18:
        return navaid_design(k)
    if k == 19:
        return navaid_design(23)
    if k <= 136:
        return navaid_design(k + 4)
    if k == 137:
        return navaid_design(152)
    if k in (138, 139):
        return navaid_design(k + 19)
    if k >= 142:
        return navaid_design(k + 23)
    return navaid_design(10 + 141 - 141)


# ---- Lights --------------------------------------------------------------------------------

LIGHT_COLOURS = {1: M, 2: R, 3: G, 4: Y}


def flare(ic, c, length=12, base=1.5):
    pts = [(0, base), (length * 0.25, base + length * 0.55), (0, base + length),
           (-length * 0.25, base + length * 0.55)]
    ic.poly(rot(pts, -35), fill=c, line=K if c in (Y, W) else None, w=0.8)


def light_design(n):
    ic = Icon()
    if n == 0:        # flood light, spotlight
        ic.circle(0, 0, 3, fill=M)
        for a in range(0, 360, 45):
            ic.line([(5 * math.cos(math.radians(a)), 5 * math.sin(math.radians(a))),
                     (8 * math.cos(math.radians(a)), 8 * math.sin(math.radians(a)))], M, 1.2)
        return ic, "c"
    if n == 9:        # strip light
        for x in (-6, -2, 2, 6):
            ic.circle(x, 0, 1.5, fill=M)
        return ic, "c"
    if 10 <= n <= 13:     # US: light dot and flare
        ic.circle(0, 0, 1.8, fill=K)
        flare(ic, LIGHT_COLOURS[n - 9])
        return ic, "p"
    v = (n - 1) % 4 + 1
    flare(ic, LIGHT_COLOURS[v])
    return ic, "p"


def small_light_design(n):
    ic = Icon()
    if n <= 3:
        flare(ic, LIGHT_COLOURS[n + 1], 10)
    elif n == 4:
        ic.circle(0, 0, 2.5, line=K, w=1.2)
        flare(ic, M, 10, 3)
    elif n <= 8:
        ic.circle(0, 0, 2.5, line=K, w=1.2)
        flare(ic, LIGHT_COLOURS[n - 4], 10, 3)
    else:
        flare(ic, M, 10)
    return ic, "p"


def new_light_design(n):
    ic = Icon()
    ic.circle(0, 0, 2.5, line=K, w=1.3)
    flare(ic, LIGHT_COLOURS.get(n, M), 18, 3)
    return ic, "p"


# ---- Wrecks, rocks and obstructions --------------------------------------------------------

def wreck(ic, c=K, dangerous=False, hull=False):
    if hull:
        ic.poly([(-10, -1), (10, -1), (7, -5), (-8, -5)], fill=c)
        ic.line([(-3, -1), (-3, 5)], c, 1.4)
        ic.line([(3, -1), (3, 5)], c, 1.4)
        return
    if dangerous:
        ic.poly([(-11, 0), (-7, 5), (7, 5), (11, 0), (7, -5), (-7, -5)], line=c, w=1.2)
    ic.line([(-8, 0), (8, 0)], c, 1.6)
    for x in (-4, 0, 4):
        ic.line([(x, -3.5), (x, 3.5)], c, 1.4)


def rock_design(ic, kind, c):
    if kind == "under":
        ic.line([(-6, 0), (6, 0)], c, 1.6)
        ic.line([(0, -6), (0, 6)], c, 1.6)
    elif kind == "covers":
        ic.line([(-6, 0), (6, 0)], c, 1.6)
        ic.line([(0, -6), (0, 6)], c, 1.6)
        ic.circle(0, 0, 7.5, line=c, w=1)
    elif kind == "awash":
        rock(ic, c)
    else:
        ic.line([(-5, -5), (5, 5)], c, 1.6)
        ic.line([(-5, 5), (5, -5)], c, 1.6)


def obstruction(ic, c):
    ic.circle(0, 0, 7, line=c, w=1.2)
    for k in range(0, 360, 45):
        a = math.radians(k)
        ic.circle(7 * math.cos(a), 7 * math.sin(a), 0.9, fill=c)
    ic.text("Obstn", -7, -2, 3.5, c, 0.8) if False else None


def wro_design(n, small=False):
    ic = Icon()
    if small:
        n = {0: 0, 1: 2, 2: 3, 3: 4, 4: 5, 5: 6, 6: 7, 7: 8, 8: 9, 9: 10, 10: 11, 11: 12}[n]
    dark = n in (9, 10, 11, 12)
    c = W if dark else K
    if n in (0, 9):
        obstruction(ic, c)
    elif n == 1:
        wreck(ic, M)
        ic.circle(0, 0, 9, line=M, w=1)
    elif n == 2:
        rock_design(ic, "other", c)
    elif n in (3, 10):
        rock_design(ic, "under", c)
    elif n == 4:
        rock_design(ic, "covers", c)
    elif n in (5, 11):
        rock_design(ic, "awash", c)
    elif n == 6:
        wreck(ic, c)
    elif n in (7, 12):
        wreck(ic, c, dangerous=True)
    elif n == 8:
        wreck(ic, c, hull=True)
    return ic, "c"


# ---- Tracks and routes, panoramic photos, port services ------------------------------------

def arrow(ic, heading, c, two_way=False, length=11):
    a = math.radians(90 - heading)
    dx, dy = math.cos(a), math.sin(a)
    tip = (dx * length, dy * length)
    tail = (-dx * length, -dy * length)
    ic.line([tail, tip], c, 1.6)

    def head(p, d):
        px, py = p
        left = (px - d[0] * 5 - d[1] * 3.5, py - d[1] * 5 + d[0] * 3.5)
        right = (px - d[0] * 5 + d[1] * 3.5, py - d[1] * 5 - d[0] * 3.5)
        ic.poly([p, left, right], fill=c)
    head(tip, (dx, dy))
    if two_way:
        head(tail, (-dx, -dy))


def track_design(n):
    ic = Icon()
    if n == 0:
        ic.circle(0, 0, 8, line=M, w=1.6)
        ic.text("r", -2, -3, 6, M, 1.3)
    elif 1 <= n <= 16:
        arrow(ic, 22.5 * (n - 1) + 11.25, M)
    elif 17 <= n <= 24:
        arrow(ic, 22.5 * (n - 17) + 11.25, M, two_way=True)
    else:
        ic.circle(0, 0, 5, line=M, w=1.6)
        ic.circle(0, 0, 1.5, fill=M)
    return ic, "c"


def panoramic_design(n):
    ic = Icon()
    ic.rect(-5, -3.5, 5, 3.5, fill=K)
    ic.rect(-2, 3.5, 2, 5, fill=K)
    ic.circle(0, 0, 2.2, fill=W)
    a = math.radians(90 - 22.5 * n)
    dx, dy = math.cos(a), math.sin(a)
    tip = (dx * 10.5, dy * 10.5)
    base = (dx * 7, dy * 7)
    ic.poly([tip, (base[0] - dy * 3, base[1] + dx * 3), (base[0] + dy * 3, base[1] - dx * 3)], fill=R)
    return ic, "c"


def krmii_design(n):
    ic = Icon()
    ic.poly([(-8, -9), (8, -9), (9, -8), (9, 8), (8, 9), (-8, 9), (-9, 8), (-9, -8)], fill=B)
    c = W
    if n == 0:    # airport
        ic.poly([(0, 7), (1, 1), (7, -2), (1, -1), (1, -5), (3, -7), (-3, -7), (-1, -5), (-1, -1),
                 (-7, -2), (-1, 1)], fill=c)
    elif n == 1:  # equipment
        ic.line([(-5, -5), (3, 3)], c, 2)
        ic.circle(4, 4, 3, line=c, w=1.5)
    elif n == 2:  # babysitting
        ic.circle(0, 4, 2.5, fill=c)
        ic.poly([(-4, -6), (4, -6), (2, 1), (-2, 1)], fill=c)
    elif n == 3:
        ic.text("$", -2.5, -4, 8, c, 1.4)
    elif n == 4:  # barber: scissors
        ic.circle(-3, -4, 2, line=c, w=1.3)
        ic.circle(3, -4, 2, line=c, w=1.3)
        ic.line([(-2, -2), (4, 6)], c, 1.3)
        ic.line([(2, -2), (-4, 6)], c, 1.3)
    elif n == 5:  # camping
        ic.poly([(-7, -6), (7, -6), (0, 6)], fill=c)
        ic.poly([(-2, -6), (2, -6), (0, -1)], fill=B)
    elif n in (6, 26):  # car, taxi
        ic.poly([(-7, -3), (7, -3), (7, 1), (4, 1), (2, 4), (-3, 4), (-5, 1), (-7, 1)], fill=c)
        ic.circle(-4, -4, 1.8, fill=c)
        ic.circle(4, -4, 1.8, fill=c)
        if n == 26:
            ic.rect(-2, 5, 2, 7, fill=Y)
    elif n == 7:
        ic.text("P", -2.5, -4.5, 9, c, 1.8)
    elif n == 8:  # marine services: anchor
        anchor(ic, c) if False else None
        ic.line([(0, -6), (0, 5)], c, 1.5)
        ic.circle(0, 6.5, 1.5, line=c, w=1.2)
        ic.line([(-3, 3), (3, 3)], c, 1.2)
        ic.arc(0, -1, 5.5, 200, 340, c, 1.5)
    elif n == 9:  # fire
        ic.poly([(0, 7), (4, 1), (3, -5), (-3, -5), (-4, 1), (-1, 3)], fill=O)
    elif n == 10:  # fishing
        ic.poly([(-7, 0), (-3, 3), (2, 3), (5, 0.5), (7, 3), (7, -3), (5, -0.5), (2, -3), (-3, -3)], fill=c)
    elif n == 11:  # fuel
        ic.rect(-5, -6, 2, 5, fill=c)
        ic.rect(-4, 1, 1, 4, fill=B)
        ic.line([(2, 2), (5, 0), (5, -5)], c, 1.3)
    elif n == 12:  # golf
        ic.line([(-2, -6), (-2, 6)], c, 1.3)
        ic.poly([(-2, 6), (5, 4), (-2, 2)], fill=R)
        ic.line([(-6, -6), (6, -6)], c, 1.3)
    elif n == 13:  # fitness
        ic.line([(-5, 0), (5, 0)], c, 1.5)
        ic.rect(-7, -3, -5, 3, fill=c)
        ic.rect(5, -3, 7, 3, fill=c)
    elif n == 14:  # boat repair
        ic.poly([(-7, -2), (7, -2), (5, -6), (-5, -6)], fill=c)
        ic.line([(0, -2), (0, 7)], c, 1.3)
        ic.poly([(0, 7), (5, 0), (0, 0)], fill=c)
    elif n == 15:  # medical
        ic.line([(-5, 0), (5, 0)], R, 3)
        ic.line([(0, -5), (0, 5)], R, 3)
    elif n == 16:
        ic.text("H", -2.5, -4.5, 9, c, 1.6)
    elif n == 17:  # travel
        ic.rect(-6, -5, 6, 3, fill=c)
        ic.line([(-2, 3), (-2, 5), (2, 5), (2, 3)], c, 1.2)
    elif n == 18:  # laundry
        ic.poly([(-6, 3), (-3, 6), (3, 6), (6, 3), (4, 1), (3, 2), (3, -6), (-3, -6), (-3, 2), (-4, 1)],
                fill=c)
    elif n == 19:  # museum
        ic.poly([(-7, 3), (7, 3), (0, 7)], fill=c)
        for x in (-5, -1.7, 1.7, 5):
            ic.line([(x, -4), (x, 2)], c, 1.2)
        ic.line([(-7, -5), (7, -5)], c, 1.5)
    elif n == 20:  # police
        pts = []
        for k in range(10):
            r = 7 if k % 2 == 0 else 3
            a = math.radians(90 + 36 * k)
            pts.append((r * math.cos(a), r * math.sin(a)))
        ic.poly(pts, fill=Y)
    elif n == 21:  # marina
        ic.poly([(-7, -3), (7, -3), (5, -6), (-5, -6)], fill=c)
        ic.line([(0, -3), (0, 7)], c, 1.2)
        ic.poly([(0, 7), (0, -1), (-5, -1)], fill=c)
        ic.poly([(1, 6), (1, -1), (5, -1)], fill=c)
    elif n == 22:  # post
        ic.rect(-7, -4, 7, 5, fill=c)
        ic.line([(-7, 5), (0, 0), (7, 5)], B, 1.2)
    elif n == 23:  # repair: wrench
        ic.line([(-5, -5), (3, 3)], c, 2.2)
        ic.arc(4, 4, 3, 300, 590, c, 1.6)
    elif n == 24:  # restaurant, bar
        ic.poly([(-5, 6), (5, 6), (0, 0)], fill=c)
        ic.line([(0, 0), (0, -5)], c, 1.3)
        ic.line([(-3, -5.5), (3, -5.5)], c, 1.3)
    elif n == 25:  # grocery
        ic.poly([(-6, 2), (6, 2), (4, -5), (-4, -5)], fill=c)
        ic.arc(0, 2, 4, 0, 180, c, 1.3)
    elif n == 27:  # bus
        ic.rect(-7, -4, 7, 5, fill=c)
        ic.rect(-5, 1, 5, 4, fill=B)
        ic.circle(-4, -5, 1.6, fill=c)
        ic.circle(4, -5, 1.6, fill=c)
    elif n == 28:  # weather
        ic.circle(-2, 2, 3.5, fill=Y)
        ic.poly([(-6, -5), (6, -5), (7, -2), (4, 1), (0, 0), (-5, -1)], fill=c)
    return ic, "c"
