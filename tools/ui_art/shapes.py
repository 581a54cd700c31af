"""Path shapes shared by the pictures: hearts, stars, sparkles, blobs, clouds, faces,
softened polygons and outlined strokes.
"""
import math
import re

from .palette import BLUSH, ISW, OUT, WHITE
from .svg import circle, ellipse, fmt, path

_num = re.compile(r"[A-Za-z]|-?\d*\.?\d+(?:e-?\d+)?")


def tp(d, s=1.0, tx=0.0, ty=0.0, sy=None, rot=0.0):
    """Scales, rotates (degrees) and moves an absolute M/L/C/Q/Z path."""
    sy = s if sy is None else sy
    ca, sa = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    toks = _num.findall(d)
    out, nums = [], []

    def flush():
        for i in range(0, len(nums) - 1, 2):
            x, y = nums[i] * s, nums[i + 1] * sy
            out.append(f"{fmt(x * ca - y * sa + tx)} {fmt(x * sa + y * ca + ty)}")
        nums.clear()

    for t in toks:
        if t.isalpha():
            flush()
            out.append(t)
        else:
            nums.append(float(t))
    flush()
    return " ".join(out)


HEART = ("M 0 0.45 C -0.15 0.33 -0.5 0.12 -0.5 -0.15 C -0.5 -0.35 -0.36 -0.45 -0.24 -0.45 "
         "C -0.12 -0.45 -0.03 -0.38 0 -0.28 C 0.03 -0.38 0.12 -0.45 0.24 -0.45 "
         "C 0.36 -0.45 0.5 -0.35 0.5 -0.15 C 0.5 0.12 0.15 0.33 0 0.45 Z")


def heart_d(cx, cy, w, rot=0.0):
    return tp(HEART, w, cx, cy, rot=rot)


def star_pts(cx, cy, ro, ri, n=5, rot=-90.0):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        r = ro if i % 2 == 0 else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def round_poly(pts, k=0.2):
    """Closed polygon with its corners softened (k = share of each edge used for the curve)."""
    d, m = [], len(pts)
    for i in range(m):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % m]
        a = (p1[0] + (p0[0] - p1[0]) * k, p1[1] + (p0[1] - p1[1]) * k)
        b = (p1[0] + (p2[0] - p1[0]) * k, p1[1] + (p2[1] - p1[1]) * k)
        d.append(("M" if i == 0 else "L") + f" {fmt(a[0])} {fmt(a[1])} Q {fmt(p1[0])} {fmt(p1[1])} {fmt(b[0])} {fmt(b[1])}")
    return " ".join(d) + " Z"


def star_d(cx, cy, ro, ri, n=5, rot=-90.0, round_=0.0):
    """A star path; round_ > 0 bends the tips into soft curves."""
    pts = star_pts(cx, cy, ro, ri, n, rot)
    if round_ <= 0:
        return "M " + " L ".join(f"{fmt(x)} {fmt(y)}" for x, y in pts) + " Z"
    return round_poly(pts, round_)


def sparkle_d(cx, cy, r, k=0.18):
    """Four-point twinkle with curved sides."""
    q = r * k
    return (f"M {fmt(cx)} {fmt(cy - r)} Q {fmt(cx + q)} {fmt(cy - q)} {fmt(cx + r)} {fmt(cy)} "
            f"Q {fmt(cx + q)} {fmt(cy + q)} {fmt(cx)} {fmt(cy + r)} "
            f"Q {fmt(cx - q)} {fmt(cy + q)} {fmt(cx - r)} {fmt(cy)} "
            f"Q {fmt(cx - q)} {fmt(cy - q)} {fmt(cx)} {fmt(cy - r)} Z")


def sparkle(cx, cy, r, fill=WHITE, sw=0, stroke=OUT, **kw):
    return path(sparkle_d(cx, cy, r), fill=fill, sw=sw, stroke=stroke if sw else "none", **kw)


def blob_d(cx, cy, rx, ry, n=8, wob=0.08, phase=0.0):
    """A soft closed blob (cloud/bush) through n points, smoothed with quadratic curves."""
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n + phase
        k = 1 + wob * math.sin(3 * a + phase * 2)
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    mids = [((pts[i][0] + pts[(i + 1) % n][0]) / 2, (pts[i][1] + pts[(i + 1) % n][1]) / 2) for i in range(n)]
    d = f"M {fmt(mids[-1][0])} {fmt(mids[-1][1])}"
    for i in range(n):
        d += f" Q {fmt(pts[i][0])} {fmt(pts[i][1])} {fmt(mids[i][0])} {fmt(mids[i][1])}"
    return d + " Z"


def cloud_d(x, y, w, h):
    """Flat-bottomed puffy cloud with its bottom-left corner at (x, y+h)."""
    b = y + h
    return (f"M {fmt(x + h * 0.35)} {fmt(b)} "
            f"C {fmt(x - h * 0.05)} {fmt(b)} {fmt(x - h * 0.05)} {fmt(b - h * 0.62)} {fmt(x + h * 0.38)} {fmt(b - h * 0.6)} "
            f"C {fmt(x + w * 0.22)} {fmt(y - h * 0.12)} {fmt(x + w * 0.48)} {fmt(y - h * 0.12)} {fmt(x + w * 0.55)} {fmt(y + h * 0.3)} "
            f"C {fmt(x + w * 0.68)} {fmt(y + h * 0.05)} {fmt(x + w * 0.92)} {fmt(y + h * 0.2)} {fmt(x + w * 0.88)} {fmt(b - h * 0.5)} "
            f"C {fmt(x + w + h * 0.1)} {fmt(b - h * 0.5)} {fmt(x + w + h * 0.1)} {fmt(b)} {fmt(x + w - h * 0.25)} {fmt(b)} Z")


def face(cx, cy, s=1.0, eye_dx=14, eye_r=6, smile_w=9, blush=True, eye_dy=0):
    """Big shiny eyes, small smile and blush, centred on (cx, cy)."""
    out = []
    for sx in (-1, 1):
        ex = cx + sx * eye_dx * s
        out.append(ellipse(ex, cy + eye_dy * s, eye_r * s, eye_r * 1.2 * s, fill=OUT, sw=0))
        out.append(circle(ex - eye_r * 0.35 * s, cy + eye_dy * s - eye_r * 0.45 * s, eye_r * 0.42 * s, fill=WHITE, sw=0))
        if blush:
            out.append(ellipse(cx + sx * (eye_dx + 9) * s, cy + (eye_dy + 10) * s, 6.5 * s, 4 * s,
                               fill=BLUSH, sw=0, fill_opacity=0.6))
    w = smile_w * s
    y = cy + (eye_dy + 9) * s
    out.append(path(f"M {fmt(cx - w / 2)} {fmt(y)} Q {fmt(cx)} {fmt(y + w * 0.75)} {fmt(cx + w / 2)} {fmt(y)}",
                    sw=3.5 * s))
    return "\n".join(out)


def tube(d, w, color=WHITE, sw=ISW):
    """A thick rounded stroke with the plum outline around it."""
    return path(d, sw=w + 2 * sw, stroke=OUT) + "\n" + path(d, sw=w, stroke=color)
