"""Vector designs of the front end's pictures: cursor, north arrows, ship
symbols, marks, port, tide and current icons, steering arrows, moon phases,
tide levels and the other small pictures of the windows. Each design draws
into an Icon (chartdraw/presentation/icons/raster.py) in pixels of its table, y upward,
origin at the picture's centre. Colours are indexes of the front end's
16-colour palette; index 0 is the transparent background."""
import math

from raster import Icon

# Palette indexes (the front end's Col_16).
K, DR, GR, SA, NV, PU, LB, LG, GY, RED, GN, YE, BL, MA, DG, WH = range(16)
PALETTE = [0x0000, 0x8000, 0x5488, 0xF784, 0x000E, 0x8010, 0x87DF, 0xDEDB,
           0x8412, 0xF800, 0x07E0, 0xFFE0, 0x001F, 0xF81F, 0x39E7, 0xFFFF]


def rot(pts, deg):
    """Turns points clockwise by deg (a compass angle)."""
    a = math.radians(-deg)
    c, s = math.cos(a), math.sin(a)
    return [(x * c - y * s, x * s + y * c) for x, y in pts]


def empty():
    return Icon()


# ---- Cursor and north arrow ---------------------------------------------------------------

def cursor():
    # The manual cursor: a cross with an open centre, anchored 9 right and 2
    # down of the picture's top-left quarter, as the chart draws it.
    ic = Icon()
    for seg in ([(-12, 0), (-3, 0)], [(3, 0), (12, 0)], [(0, -12), (0, -3)], [(0, 3), (0, 12)]):
        ic.line(seg, RED, 2)
    ic.circle(0, 0, 7, line=RED, w=1.2)
    return ic


def north_arrow(angle):
    ic = Icon()
    head = rot([(0, 13), (-6, -4), (0, 0), (6, -4)], angle)
    ic.poly(head, fill=RED)
    ic.line(rot([(0, 0), (0, -12)], angle), RED, 2)
    return ic


# ---- Ships ---------------------------------------------------------------------------------

def ship_outline(angle, size=1.0):
    ic = Icon()
    hull = [(0, 10), (4, 4), (4, -9), (-4, -9), (-4, 4)]
    ic.poly(rot([(x * size, y * size) for x, y in hull], angle), fill=RED)
    return ic


def ship_triangle(angle):
    ic = Icon()
    ic.poly(rot([(0, 10), (6, -7), (0, -4), (-6, -7)], angle), fill=RED, line=DG, w=0.8)
    return ic


def ship_circle():
    ic = Icon()
    ic.circle(0, 0, 9, fill=RED)
    ic.circle(0, 0, 4, fill=WH)
    ic.circle(0, 0, 1.5, fill=K)
    return ic


# ---- Marks ------------------------------------------------------------------------------------

def mark(n, scale=1.0, colour=RED):
    ic = Icon()
    s = scale
    k = n % 16
    if k == 0:
        ic.circle(0, 0, 6 * s, fill=colour)
    elif k == 1:
        ic.rect(-5 * s, -5 * s, 5 * s, 5 * s, fill=colour)
    elif k == 2:
        ic.poly([(0, 6 * s), (6 * s, -5 * s), (-6 * s, -5 * s)], fill=colour)
    elif k == 3:
        ic.line([(-6 * s, -6 * s), (6 * s, 6 * s)], colour, 2.2 * s)
        ic.line([(-6 * s, 6 * s), (6 * s, -6 * s)], colour, 2.2 * s)
    elif k == 4:
        ic.poly([(0, 7 * s), (6 * s, 0), (0, -7 * s), (-6 * s, 0)], fill=colour)
    elif k == 5:
        ic.line([(-4 * s, -7 * s), (-4 * s, 7 * s)], DG, 1.4 * s)
        ic.poly([(-4 * s, 7 * s), (6 * s, 4 * s), (-4 * s, 1 * s)], fill=colour)
    elif k == 6:
        ic.line([(0, -6 * s), (0, 5 * s)], colour, 1.6 * s)
        ic.circle(0, 6 * s, 1.6 * s, line=colour, w=1.2 * s)
        ic.arc(0, -1 * s, 6 * s, 200, 340, colour, 1.6 * s)
        ic.line([(-4 * s, 3 * s), (4 * s, 3 * s)], colour, 1.2 * s)
    elif k == 7:
        ic.poly([(-7 * s, 0), (-2 * s, 3 * s), (4 * s, 2 * s), (7 * s, 0), (4 * s, -2 * s),
                 (-2 * s, -3 * s)], fill=colour)
        ic.poly([(-7 * s, 0), (-9 * s, 3 * s), (-9 * s, -3 * s)], fill=colour)
    elif k == 8:
        pts = []
        for i in range(10):
            r = (7 if i % 2 == 0 else 3) * s
            a = math.radians(90 + 36 * i)
            pts.append((r * math.cos(a), r * math.sin(a)))
        ic.poly(pts, fill=colour)
    elif k == 9:
        ic.circle(0, 0, 3 * s, fill=colour)
    elif k == 10:
        ic.line([(-7 * s, 0), (7 * s, 0)], colour, 1.6 * s)
        ic.line([(0, -4 * s), (0, 4 * s)], colour, 1.6 * s)
        ic.line([(-4 * s, -3 * s), (-4 * s, 3 * s)], colour, 1.2 * s)
        ic.line([(4 * s, -3 * s), (4 * s, 3 * s)], colour, 1.2 * s)
    elif k == 11:
        ic.rect(-6 * s, -5 * s, 6 * s, 5 * s, fill=colour)
        ic.line([(-6 * s, 5 * s), (6 * s, -5 * s)], WH, 1.6 * s)
    elif k == 12:
        ic.poly([(-4 * s, -6 * s), (4 * s, -6 * s), (2 * s, 3 * s), (-2 * s, 3 * s)], fill=colour)
        ic.circle(0, 5 * s, 2 * s, fill=colour)
    elif k == 13:
        ic.rect(-5 * s, -6 * s, 5 * s, 1 * s, fill=colour)
        ic.poly([(-7 * s, 1 * s), (0, 7 * s), (7 * s, 1 * s)], fill=colour)
    elif k == 14:
        ic.circle(0, 0, 6 * s, line=colour, w=2 * s)
    else:
        ic.circle(0, 0, 6 * s, line=colour, w=1.4 * s)
        ic.circle(0, 0, 2 * s, fill=colour)
    return ic


# ---- Waypoints, steering, stations ----------------------------------------------------------

def waypoint(colour=RED):
    ic = Icon()
    ic.circle(0, 0, 7, line=colour, w=1.6)
    ic.circle(0, 0, 2, fill=colour)
    return ic


def steering_arrow(direction, size=1.0):
    """direction 1 to starboard (right), -1 to port (left)."""
    ic = Icon()
    d, s = direction, size
    ic.poly([(d * 8 * s, 0), (d * 1 * s, 7 * s), (d * 1 * s, 3 * s), (-d * 7 * s, 3 * s),
             (-d * 7 * s, -3 * s), (d * 1 * s, -3 * s), (d * 1 * s, -7 * s)],
            fill=GN if direction > 0 else RED)
    return ic


def current_arrow(angle, strengthening=True):
    """A stream arrow towards a compass angle: filled for a strengthening
    stream, hollow for a weakening one."""
    ic = Icon()
    pts = rot([(0, 11), (-5, 3), (-2, 3), (-2, -10), (2, -10), (2, 3), (5, 3)], angle)
    if strengthening:
        ic.poly(pts, fill=BL)
    else:
        ic.poly(pts, fill=WH, line=BL, w=1.2)
    return ic


def tide_station(size=1.0):
    ic = Icon()
    s = size
    ic.rect(-7 * s, -7 * s, 7 * s, 7 * s, fill=WH, line=NV, w=1.2 * s)
    for y in (-3, 1):
        pts = [(-5 * s + i * s, (y + math.sin(i * 1.2)) * s) for i in range(11)]
        ic.line(pts, BL, 1.2 * s)
    ic.line([(0, 4 * s), (0, 6 * s)], NV, 1.2 * s)
    return ic


def current_station(size=1.0):
    ic = Icon()
    s = size
    ic.rect(-7 * s, -7 * s, 7 * s, 7 * s, fill=WH, line=NV, w=1.2 * s)
    ic.poly([(6 * s, 0), (1 * s, 4 * s), (1 * s, 1.5 * s), (-6 * s, 1.5 * s), (-6 * s, -1.5 * s),
             (1 * s, -1.5 * s), (1 * s, -4 * s)], fill=BL)
    return ic


def port(size=1.0):
    # The harbour flag; colour 5 is the part that the chart recolours.
    ic = Icon()
    s = size
    ic.circle(0, 0, 9.5 * s, fill=WH, line=PU, w=1.2 * s)
    ic.line([(-3 * s, -7 * s), (-3 * s, 7 * s)], DG, 1.4 * s)
    ic.poly([(-3 * s, 7 * s), (6 * s, 4 * s), (-3 * s, 1 * s)], fill=PU)
    ic.arc(0, -2 * s, 5 * s, 200, 340, DG, 1.2 * s)
    return ic


def satellite(used):
    ic = Icon()
    c = GN if used else GY
    ic.rect(-2, -2, 2, 2, fill=c)
    ic.rect(-7, -1, -3, 1, fill=BL)
    ic.rect(3, -1, 7, 1, fill=BL)
    return ic


def satellite_tag(used):
    """The satellites page's satellite: a box its number is printed on, light
    for a satellite out of the fix (dark digits), blue for one in it (white
    digits)."""
    ic = Icon()
    ic.rect(-8, -5.5, 7, 5.5, fill=BL if used else LG, line=DG, w=1)
    return ic


def snr_box(level):
    ic = Icon()
    if level == 3:
        # The satellites page's box for a two-digit signal-to-noise value,
        # printed over it in XOR: dark, below the picture's centre.
        ic.rect(-9, -8, 9, 4, fill=NV, line=DG, w=1)
        return ic
    ic.rect(-10, -7, 10, 7, line=DG, w=1)
    for i in range(level):
        ic.rect(-8 + i * 6, -5, -4 + i * 6, -5 + 3 * (i + 1), fill=GN)
    return ic


def moon(phase, r):
    """phase 0 new .. 1 full .. 2 new again."""
    ic = Icon()
    ic.circle(0, 0, r, fill=DG)
    lit = []
    k = math.cos(math.pi * phase)  # 1 new, -1 full
    for i in range(33):
        a = math.pi / 2 - math.pi * i / 32
        lit.append((r * math.cos(a) * (1 if phase <= 1 else -1), r * math.sin(a)))
    for i in range(33):
        a = -math.pi / 2 + math.pi * i / 32
        lit.append((r * math.cos(a) * k * (1 if phase <= 1 else -1), r * math.sin(a)))
    ic.poly(lit, fill=YE)
    ic.circle(0, 0, r, line=DG, w=0.8)
    return ic


def moon_lit(lit, waxing, r):
    """The moon with the fraction `lit` of its disc lit, on the right while
    waxing and on the left while waning, as seen from the north."""
    p = math.acos(max(-1.0, min(1.0, 1.0 - 2.0 * lit))) / math.pi
    return moon(p if waxing else 2.0 - p, r)


def sun(r):
    ic = Icon()
    for i in range(8):
        a = math.radians(45 * i)
        ic.line([(r * 0.75 * math.cos(a), r * 0.75 * math.sin(a)), (r * math.cos(a), r * math.sin(a))],
                YE, 1.6)
    ic.circle(0, 0, r * 0.55, fill=YE, line=SA, w=1)
    return ic


def tide_level(level, h):
    ic = Icon()
    ic.rect(-3, -h / 2, 3, h / 2, line=DG, w=1)
    top = -h / 2 + 1 + (h - 2) * level / 4.0
    ic.rect(-2, -h / 2 + 1, 2, top, fill=BL)
    return ic


def trend_arrow(up, h):
    ic = Icon()
    d = 1 if up else -1
    ic.poly([(0, d * h / 3), (-3.5, d * 2), (3.5, d * 2)], fill=RED if up else BL)
    ic.line([(0, d * 2), (0, -d * h / 3)], RED if up else BL, 2)
    return ic


def forecast(n):
    ic = Icon()
    if n == 0:
        return sun(16)
    if n in (1, 2, 3, 4):
        if n == 1:
            ic = sun(12)
            ic.prims = [(p[0], p[1], [(x + 6, y + 6) for x, y in p[2]], p[3]) if p[0] != "circle"
                        else (p[0], p[1], (p[2][0] + 6, p[2][1] + 6, p[2][2]), p[3]) for p in ic.prims]
        ic.circle(-6, -2, 8, fill=LG)
        ic.circle(4, 0, 9, fill=LG)
        ic.rect(-12, -9, 12, -2, fill=LG)
        if n == 3:
            for x in (-8, 0, 8):
                ic.line([(x, -12), (x - 3, -18)], BL, 1.6)
        if n == 4:
            ic.poly([(2, -9), (-4, -15), (0, -15), (-3, -19), (4, -13), (0, -13)], fill=YE)
        return ic
    for y in (-6, 0, 6):
        ic.line([(-14, y), (14, y)], GY, 2)
    return ic


def wind_vane(size=1.0):
    ic = Icon()
    s = size
    ic.poly([(0, 16 * s), (-6 * s, -8 * s), (0, -3 * s), (6 * s, -8 * s)], fill=NV)
    return ic


def compass_rose(r):
    ic = Icon()
    ic.circle(0, 0, r, line=DG, w=1.2)
    for i in range(36):
        a = math.radians(10 * i)
        inner = r * (0.82 if i % 9 == 0 else 0.9)
        ic.line([(inner * math.sin(a), inner * math.cos(a)), (r * math.sin(a), r * math.cos(a))], DG, 1)
    ic.poly([(0, r * 0.75), (-r * 0.12, 0), (0, -r * 0.2), (r * 0.12, 0)], fill=RED)
    return ic


def boat_side(w):
    ic = Icon()
    ic.poly([(-w / 2, 2), (w / 2, 2), (w / 2 - 6, -8), (-w / 2 + 4, -8)], fill=NV)
    ic.poly([(-4, 3), (-4, 15), (10, 3)], fill=WH, line=DG, w=1)
    ic.line([(-4, 2), (-4, 16)], DG, 1.2)
    return ic


def thermometer():
    ic = Icon()
    ic.rect(-2, -6, 2, 12, line=DG, w=1)
    ic.circle(0, -9, 4, fill=RED)
    ic.rect(-1, -6, 1, 6, fill=RED)
    return ic


def depth_sounder():
    ic = Icon()
    ic.poly([(-8, 8), (8, 8), (6, 4), (-6, 4)], fill=NV)
    for r in (5, 9, 13):
        ic.arc(0, 4, r, 240, 300, BL, 1.4)
    return ic


def rings(w, h):
    ic = Icon()
    for i in range(19):
        x = -w / 2 + 14 + i * 24.5
        ic.circle(x, 0, 9, line=GY, w=3)
        ic.circle(x, -h / 2 + 8, 4, fill=K)
    return ic


def ruler(w, h):
    ic = Icon()
    ic.line([(-w / 2 + 2, -h / 2 + 4), (w / 2 - 2, -h / 2 + 4)], DG, 1.2)
    for i in range(0, 23):
        x = -w / 2 + 5 + i * 10
        ic.line([(x, -h / 2 + 4), (x, -h / 2 + (14 if i % 5 == 0 else 9))], DG, 1)
    return ic


def road(frame, w, h):
    """Runway view: the road to the waypoint in perspective; the dashes of the
    centre line move down the picture frame by frame."""
    ic = Icon()
    top, bottom = h / 2 - 30, -h / 2
    ic.poly([(-6, top), (6, top), (w / 2 - 4, bottom), (-w / 2 + 4, bottom)], fill=DG)
    ic.line([(-6, top), (-w / 2 + 4, bottom)], WH, 2)
    ic.line([(6, top), (w / 2 - 4, bottom)], WH, 2)
    span = top - bottom
    for k in range(8):
        t0 = ((k + frame / 6.0) / 8.0)
        t1 = t0 + 0.05
        for t in (t0,):
            y0 = top - span * (t ** 1.6)
            y1 = top - span * (min(t1, 1.0) ** 1.6)
            ic.line([(0, y0), (0, y1)], YE, 1 + 3 * t)
    return ic


def mob(size=1.0):
    ic = Icon()
    s = size
    ic.circle(0, 0, 10 * s, line=RED, w=3 * s)
    ic.circle(0, 0, 5 * s, line=WH, w=1 * s)
    for a in (45, 135, 225, 315):
        x, y = math.cos(math.radians(a)), math.sin(math.radians(a))
        ic.line([(x * 6 * s, y * 6 * s), (x * 11 * s, y * 11 * s)], WH, 2 * s)
    return ic


def home(size=1.0):
    ic = Icon()
    s = size
    ic.rect(-7 * s, -8 * s, 7 * s, 2 * s, fill=NV)
    ic.poly([(-10 * s, 2 * s), (0, 10 * s), (10 * s, 2 * s)], fill=RED)
    ic.rect(-2 * s, -8 * s, 2 * s, -2 * s, fill=WH)
    return ic


def target(size=1.0):
    ic = Icon()
    ic.circle(0, 0, 12 * size, line=RED, w=1.4)
    ic.circle(0, 0, 6 * size, line=RED, w=1.4)
    ic.circle(0, 0, 1.5 * size, fill=RED)
    return ic


def ais_target(angle):
    ic = Icon()
    ic.poly(rot([(0, 10), (6, -8), (-6, -8)], angle), fill=GN, line=DG, w=1)
    return ic


def small(n):
    ic = Icon()
    if n == 0:
        ic.circle(0, 0, 2.5, fill=RED)
    elif n == 1:
        ic.rect(-3, -3, 3, 3, fill=RED)
    elif n == 2:
        ic.poly([(0, 3.5), (3.5, -3), (-3.5, -3)], fill=RED)
    else:
        ic.line([(-3, -3), (3, 3)], RED, 1.4)
        ic.line([(-3, 3), (3, -3)], RED, 1.4)
    return ic
