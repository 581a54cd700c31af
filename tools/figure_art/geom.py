"""Small 2D toolkit for the figure art: smooth shapes, limbs, clipping and SVG output.

Every figure picture (bodies, garments, accessories) shares the 600x1200 canvas, so all of them are
built from the body measurements in measure.py with the helpers here. Only the SVG subset the
game's rasterizer draws is written: path, circle, ellipse, g, linear/radial gradients in defs.
"""
import math

OUTLINE = "#4a2f4f"
OW = 5.0  # outline width in canvas units


# ---------------------------------------------------------------- curves

def _pt(p):
    return (float(p[0]), float(p[1]))


def _corner(p):
    return len(p) > 2 and p[2] == "c"


def spline(points, closed=True, n=10):
    """Catmull-Rom curve through the points. A point given as (x, y, 'c') is a corner."""
    pts = [_pt(p) for p in points]
    corners = [_corner(p) for p in points]
    m = len(pts)
    if m < 3:
        return pts
    out = []
    segs = m if closed else m - 1
    for i in range(segs):
        i0, i1, i2, i3 = i - 1, i, (i + 1) % m, (i + 2) % m
        if not closed:
            i0 = max(i0, 0)
            i3 = min(i + 2, m - 1)
        p0, p1, p2, p3 = pts[i0 % m], pts[i1], pts[i2], pts[i3]
        t1 = (0.0, 0.0) if corners[i1] else ((p2[0] - p0[0]) / 2, (p2[1] - p0[1]) / 2)
        t2 = (0.0, 0.0) if corners[i2] else ((p3[0] - p1[0]) / 2, (p3[1] - p1[1]) / 2)
        for k in range(n):
            t = k / n
            h00 = 2 * t ** 3 - 3 * t ** 2 + 1
            h10 = t ** 3 - 2 * t ** 2 + t
            h01 = -2 * t ** 3 + 3 * t ** 2
            h11 = t ** 3 - t ** 2
            out.append((h00 * p1[0] + h10 * t1[0] + h01 * p2[0] + h11 * t2[0],
                        h00 * p1[1] + h10 * t1[1] + h01 * p2[1] + h11 * t2[1]))
    if not closed:
        out.append(pts[-1])
    return out


def mirror(pts, cx=300.0):
    return [(2 * cx - p[0], p[1]) + tuple(p[2:]) for p in pts]


def sym(left, cx=300.0):
    """Closed symmetric outline from its left half, given from top centre to bottom centre."""
    right = mirror(list(reversed(left[1:-1])), cx)
    return list(left) + right


def ellipse_pts(cx, cy, rx, ry, n=48, rot=0.0):
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    out = []
    for k in range(n):
        a = 2 * math.pi * k / n
        x, y = rx * math.cos(a), ry * math.sin(a)
        out.append((cx + x * c - y * s, cy + x * s + y * c))
    return out


def arc_pts(cx, cy, r, a0, a1, n=16):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * k / n)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * k / n))) for k in range(n + 1)]


def star_pts(cx, cy, r, inner=0.45, n=5, rot=-90.0):
    out = []
    for k in range(2 * n):
        rr = r if k % 2 == 0 else r * inner
        a = math.radians(rot + 180.0 * k / n)
        out.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return out


def heart_pts(cx, cy, s):
    """Heart of about 2s wide, centred on (cx, cy)."""
    pts = []
    for k in range(60):
        t = 2 * math.pi * k / 60
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        pts.append((cx + x * s / 16, cy + y * s / 16 + s * 0.1))
    return pts


def flower_pts(cx, cy, r, petals=5, rot=0.0):
    out = []
    for k in range(petals * 12):
        a = 2 * math.pi * k / (petals * 12)
        rr = r * (0.62 + 0.38 * abs(math.cos(petals * a / 2)))
        a2 = a + math.radians(rot)
        out.append((cx + rr * math.cos(a2), cy + rr * math.sin(a2)))
    return out


# ---------------------------------------------------------------- limbs

class Limb:
    """A tube along a smooth centre line; widths are full widths at the control points."""

    def __init__(self, centre, widths, n=14):
        self.c = spline(centre, closed=False, n=n)
        segs = len(centre) - 1
        self.hw = []
        for i in range(len(self.c)):
            u = min(i / n, segs - 1e-9)
            j = int(u)
            f = u - j
            self.hw.append((widths[j] * (1 - f) + widths[j + 1] * f) / 2)
        self.nrm = []
        for i in range(len(self.c)):
            a = self.c[max(i - 1, 0)]
            b = self.c[min(i + 1, len(self.c) - 1)]
            dx, dy = b[0] - a[0], b[1] - a[1]
            d = math.hypot(dx, dy) or 1.0
            self.nrm.append((-dy / d, dx / d))

    def index_at_y(self, y):
        best = 0
        for i, p in enumerate(self.c):
            if abs(p[1] - y) < abs(self.c[best][1] - y):
                best = i
        return best

    def at_y(self, y):
        """(centre x, half width) where the centre line crosses height y."""
        i = self.index_at_y(y)
        return self.c[i][0], self.hw[i]

    def poly(self, i0=0, i1=None, extra=0.0, prof=None, cap0=False, cap1=False):
        """Outline from sample i0 to i1. extra widens every half width, prof(u) scales it
        (u from 0 at i0 to 1 at i1)."""
        if i1 is None:
            i1 = len(self.c) - 1
        left, right = [], []
        for i in range(i0, i1 + 1):
            u = (i - i0) / max(i1 - i0, 1)
            w = self.hw[i] + extra
            if prof:
                w *= prof(u)
            cx, cy = self.c[i]
            nx, ny = self.nrm[i]
            left.append((cx + nx * w, cy + ny * w))
            right.append((cx - nx * w, cy - ny * w))
        out = list(left)
        if cap1:
            out += _cap(self.c[i1], self.nrm[i1], (self.hw[i1] + extra) * (prof(1) if prof else 1), +1)
        out += list(reversed(right))
        if cap0:
            out += _cap(self.c[i0], self.nrm[i0], (self.hw[i0] + extra) * (prof(0) if prof else 1), -1)
        return out

    def frac(self, t):
        return int(round(t * (len(self.c) - 1)))


def _cap(c, nrm, w, direction):
    """Half circle around the end of a tube: from the left side to the right side at the far
    end (direction +1), from the right side to the left side at the start (direction -1)."""
    nx, ny = nrm
    tx, ty = ny * direction, -nx * direction  # along the tube, pointing out of it
    sx, sy = (nx, ny) if direction > 0 else (-nx, -ny)
    out = []
    for k in range(1, 12):
        a = math.pi * k / 12
        out.append((c[0] + (sx * math.cos(a) + tx * math.sin(a)) * w,
                    c[1] + (sy * math.cos(a) + ty * math.sin(a)) * w))
    return out


# ---------------------------------------------------------------- polygon tools

def area(pts):
    a = 0.0
    for i in range(len(pts)):
        x0, y0 = pts[i][:2]
        x1, y1 = pts[(i + 1) % len(pts)][:2]
        a += x0 * y1 - x1 * y0
    return a / 2


def offset(pts, d):
    """Grow a closed outline by d (shrink with negative d), moving each point along its normal."""
    pts = [_pt(p) for p in pts]
    sgn = 1.0 if area(pts) > 0 else -1.0
    n = len(pts)
    out = []
    for i in range(n):
        a, b, c = pts[i - 1], pts[i], pts[(i + 1) % n]
        e1 = (b[0] - a[0], b[1] - a[1])
        e2 = (c[0] - b[0], c[1] - b[1])
        l1 = math.hypot(*e1) or 1.0
        l2 = math.hypot(*e2) or 1.0
        n1 = (e1[1] / l1, -e1[0] / l1)
        n2 = (e2[1] / l2, -e2[0] / l2)
        nx, ny = n1[0] + n2[0], n1[1] + n2[1]
        ln = math.hypot(nx, ny) or 1.0
        nx, ny = nx / ln, ny / ln
        out.append((b[0] - sgn * nx * d, b[1] - sgn * ny * d))
    return out


def clip(pts, a, b, c):
    """Keep the part of a closed outline where a*x + b*y <= c (Sutherland-Hodgman)."""
    out = []
    n = len(pts)
    for i in range(n):
        p, q = _pt(pts[i]), _pt(pts[(i + 1) % n])
        fp = a * p[0] + b * p[1] - c
        fq = a * q[0] + b * q[1] - c
        if fp <= 0:
            out.append(p)
        if (fp <= 0) != (fq <= 0):
            t = fp / (fp - fq)
            out.append((p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t))
    return out


def clip_convex(pts, window):
    """Part of an outline inside a convex window (any orientation)."""
    sgn = 1.0 if area(window) > 0 else -1.0
    out = list(pts)
    n = len(window)
    for i in range(n):
        (x0, y0), (x1, y1) = _pt(window[i]), _pt(window[(i + 1) % n])
        # keep the side of each edge where the window lies
        a, b = (y1 - y0) * sgn, -(x1 - x0) * sgn
        out = clip(out, a, b, a * x0 + b * y0)
        if len(out) < 3:
            return []
    return out


def band(pts, a, b, lo, hi):
    """Part of the outline where lo <= a*x + b*y <= hi."""
    return clip(clip(pts, a, b, hi), -a, -b, -lo)


def inside(pts, x, y):
    res = False
    n = len(pts)
    for i in range(n):
        x0, y0 = pts[i][:2]
        x1, y1 = pts[(i + 1) % n][:2]
        if (y0 > y) != (y1 > y):
            xi = x0 + (y - y0) * (x1 - x0) / (y1 - y0)
            if xi > x:
                res = not res
    return res


def edge_dist(pts, x, y):
    best = 1e9
    n = len(pts)
    for i in range(n):
        x0, y0 = pts[i][:2]
        x1, y1 = pts[(i + 1) % n][:2]
        dx, dy = x1 - x0, y1 - y0
        ll = dx * dx + dy * dy
        t = 0.0 if ll == 0 else max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / ll))
        best = min(best, math.hypot(x - (x0 + dx * t), y - (y0 + dy * t)))
    return best


def scatter(pts, step, margin, stagger=True, jitter=0.0, seed=1):
    """Grid points well inside the outline (for dots, stars, flowers)."""
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    out = []
    row = 0
    y = min(ys) + step * 0.5
    rnd = _Rand(seed)
    while y < max(ys):
        x = min(xs) + step * (0.5 if (row % 2 == 0 or not stagger) else 1.0)
        while x < max(xs):
            px = x + (rnd.next() - 0.5) * jitter
            py = y + (rnd.next() - 0.5) * jitter
            if inside(pts, px, py) and edge_dist(pts, px, py) >= margin:
                out.append((px, py))
            x += step
        y += step * (0.866 if stagger else 1.0)
        row += 1
    return out


class _Rand:
    def __init__(self, seed):
        self.s = seed * 2654435761 % 4294967296 or 1

    def next(self):
        self.s = (self.s * 1103515245 + 12345) % 2147483648
        return self.s / 2147483648


def bbox(pts):
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return min(xs), min(ys), max(xs), max(ys)


# ---------------------------------------------------------------- SVG output

def fmt(v):
    s = "%.1f" % v
    return s[:-2] if s.endswith(".0") else s


def d_of(pts, closed=True):
    if not pts:
        return ""
    s = "M" + fmt(pts[0][0]) + "," + fmt(pts[0][1])
    for p in pts[1:]:
        s += "L" + fmt(p[0]) + "," + fmt(p[1])
    return s + ("Z" if closed else "")


class Svg:
    def __init__(self, w=600, h=1200):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._gid = 0

    def raw(self, s):
        self.body.append(s)

    def shape(self, pts, fill="none", stroke=None, sw=OW, op=None, sop=None):
        if len(pts) < 3:
            return
        a = ['d="%s"' % d_of(pts), 'fill="%s"' % fill]
        if op is not None:
            a.append('fill-opacity="%s"' % fmt(op) if op >= 0.1 else 'fill-opacity="%.2f"' % op)
        if stroke:
            a += ['stroke="%s"' % stroke, 'stroke-width="%s"' % fmt(sw),
                  'stroke-linejoin="round"', 'stroke-linecap="round"']
            if sop is not None:
                a.append('stroke-opacity="%.2f"' % sop)
        self.body.append("<path %s/>" % " ".join(a))

    def line(self, pts, stroke=OUTLINE, sw=3.5, op=None):
        a = ['d="%s"' % d_of(pts, closed=False), 'fill="none"', 'stroke="%s"' % stroke,
             'stroke-width="%s"' % fmt(sw), 'stroke-linejoin="round"', 'stroke-linecap="round"']
        if op is not None:
            a.append('stroke-opacity="%.2f"' % op)
        self.body.append("<path %s/>" % " ".join(a))

    def curve(self, pts, stroke=OUTLINE, sw=3.5, op=None, n=8):
        self.line(spline(pts, closed=False, n=n), stroke, sw, op)

    def circle(self, cx, cy, r, fill, stroke=None, sw=OW, op=None):
        a = ['cx="%s" cy="%s" r="%s"' % (fmt(cx), fmt(cy), fmt(r)), 'fill="%s"' % fill]
        if op is not None:
            a.append('fill-opacity="%.2f"' % op)
        if stroke:
            a.append('stroke="%s" stroke-width="%s"' % (stroke, fmt(sw)))
        self.body.append("<circle %s/>" % " ".join(a))

    def ellipse(self, cx, cy, rx, ry, fill, stroke=None, sw=OW, op=None):
        a = ['cx="%s" cy="%s" rx="%s" ry="%s"' % (fmt(cx), fmt(cy), fmt(rx), fmt(ry)), 'fill="%s"' % fill]
        if op is not None:
            a.append('fill-opacity="%.2f"' % op)
        if stroke:
            a.append('stroke="%s" stroke-width="%s"' % (stroke, fmt(sw)))
        self.body.append("<ellipse %s/>" % " ".join(a))

    def union(self, pieces, fill, sw=OW, stroke=OUTLINE):
        """Several outlines drawn as one: a shared silhouette outline, then the fills."""
        fills = fill if isinstance(fill, list) else [fill] * len(pieces)
        for p in pieces:
            self.shape(p, fill=stroke, stroke=stroke, sw=2 * sw)
        for p, f in zip(pieces, fills):
            self.shape(p, fill=f)

    def lingrad(self, x1, y1, x2, y2, stops):
        self._gid += 1
        gid = "g%d" % self._gid
        s = ['<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">'
             % (gid, fmt(x1), fmt(y1), fmt(x2), fmt(y2))]
        for off, col in stops:
            s.append('<stop offset="%s" stop-color="%s"/>' % (fmt(off), col))
        s.append("</linearGradient>")
        self.defs.append("".join(s))
        return "url(#%s)" % gid

    def radgrad(self, cx, cy, r, stops):
        self._gid += 1
        gid = "g%d" % self._gid
        s = ['<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s">'
             % (gid, fmt(cx), fmt(cy), fmt(r))]
        for off, col in stops:
            s.append('<stop offset="%s" stop-color="%s"/>' % (fmt(off), col))
        s.append("</radialGradient>")
        self.defs.append("".join(s))
        return "url(#%s)" % gid

    def group(self, transform=None):
        self.body.append('<g transform="%s">' % transform if transform else "<g>")

    def end(self):
        self.body.append("</g>")

    def text(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                % (self.w, self.h, self.w, self.h))
        defs = "<defs>\n" + "\n".join(self.defs) + "\n</defs>\n" if self.defs else ""
        return head + defs + "\n".join(self.body) + "\n</svg>\n"

    def save(self, path):
        with open(path, "w", encoding="ascii") as f:
            f.write(self.text())
