#!/usr/bin/env python3
"""Draws Glimmer Squad's stickers, backgrounds and UI pictures as SVG.

Run from the repository root:  python3 tools/make_ui_art.py
Writes assets/Deco/extrass/e1..e12.svg, assets/Deco/bg/bk1..bk6.svg and
everything under assets/ui/.  The generated files are committed; edit this
script and re-run it rather than editing the SVGs by hand, so the icon family
keeps one outline colour, one outline width and one button shape.

The game rasterizes with SDL_image's built-in SVG reader, so the pictures only
use path/rect/circle/ellipse/line/polyline/polygon/g, plain fill/stroke
attributes with opacity and linear/radial gradients kept in <defs>.
"""
import math
import os
import re
import sys

OUT = "#4a2f4f"          # plum outline shared by every picture
OUT_SOFT = "#7a5a80"     # lighter plum for inner details
WHITE = "#fffdfb"
BLUSH = "#ff8fb1"
# The raspberry of the headers, buttons and ribbons that carry white text: light, deep, and the
# band under them. White on any of its shades where text sits stays above 4.5 : 1.
BERRY = ("#c4407f", "#a8336e", "#86295a")

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# --------------------------------------------------------------------------
# tiny SVG writer


def _fmt(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def _attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(f'{k}="{_fmt(v)}"')
    return " ".join(out)


def el(tag, **kw):
    return f"<{tag} {_attrs(kw)}/>"


def stroke_kw(kw, sw, stroke):
    if sw and stroke != "none":
        kw.setdefault("stroke", stroke)
        kw.setdefault("stroke_width", sw)
    return kw


def path(d, fill="none", sw=5, stroke=OUT, **kw):
    return el("path", d=d, fill=fill, **stroke_kw(kw, sw, stroke))


def circle(cx, cy, r, fill="none", sw=5, stroke=OUT, **kw):
    return el("circle", cx=cx, cy=cy, r=r, fill=fill, **stroke_kw(kw, sw, stroke))


def ellipse(cx, cy, rx, ry, fill="none", sw=5, stroke=OUT, **kw):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, **stroke_kw(kw, sw, stroke))


def rect(x, y, w, h, rx=0, fill="none", sw=5, stroke=OUT, **kw):
    return el("rect", x=x, y=y, width=w, height=h, rx=rx if rx else None,
              fill=fill, **stroke_kw(kw, sw, stroke))


def line(x1, y1, x2, y2, sw=5, stroke=OUT, **kw):
    return el("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=sw, **kw)


def polygon(pts, fill="none", sw=5, stroke=OUT, **kw):
    return el("polygon", points=_pts(pts), fill=fill, **stroke_kw(kw, sw, stroke))


def polyline(pts, sw=5, stroke=OUT, **kw):
    return el("polyline", points=_pts(pts), fill="none", stroke=stroke, stroke_width=sw, **kw)


def _pts(pts):
    return " ".join(f"{_fmt(float(x))},{_fmt(float(y))}" for x, y in pts)


def g(*children, transform=None, **kw):
    inner = "\n".join(c for c in children if c)
    return f"<g {_attrs(dict(transform=transform, **kw))}>\n{inner}\n</g>"


def lin(id_, x1, y1, x2, y2, stops):
    s = "".join(_stop(*st) for st in stops)
    return (f'<linearGradient id="{id_}" gradientUnits="userSpaceOnUse" '
            f'x1="{_fmt(x1)}" y1="{_fmt(y1)}" x2="{_fmt(x2)}" y2="{_fmt(y2)}">{s}</linearGradient>')


def rad(id_, cx, cy, r, stops, fx=None, fy=None):
    s = "".join(_stop(*st) for st in stops)
    f = ""
    if fx is not None:
        f = f' fx="{_fmt(fx)}" fy="{_fmt(fy)}"'
    return (f'<radialGradient id="{id_}" gradientUnits="userSpaceOnUse" '
            f'cx="{_fmt(cx)}" cy="{_fmt(cy)}" r="{_fmt(r)}"{f}>{s}</radialGradient>')


def _stop(off, color, op=None):
    o = f' stop-opacity="{_fmt(op)}"' if op is not None else ""
    return f'<stop offset="{_fmt(off)}" stop-color="{color}"{o}/>'


def doc(w, h, body, defs=()):
    d = ""
    if defs:
        d = "<defs>\n" + "\n".join(defs) + "\n</defs>\n"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" '
            f'width="{w}" height="{h}">\n{d}'
            f'<g stroke-linejoin="round" stroke-linecap="round">\n{body}\n</g>\n</svg>\n')


# --------------------------------------------------------------------------
# geometry helpers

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
            out.append(f"{_fmt(x * ca - y * sa + tx)} {_fmt(x * sa + y * ca + ty)}")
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


def star_d(cx, cy, ro, ri, n=5, rot=-90.0, round_=0.0):
    """A star path; round_ > 0 bends the tips into soft curves."""
    pts = star_pts(cx, cy, ro, ri, n, rot)
    if round_ <= 0:
        return "M " + " L ".join(f"{_fmt(x)} {_fmt(y)}" for x, y in pts) + " Z"
    d = []
    m = len(pts)
    for i in range(m):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % m]
        a = (p1[0] + (p0[0] - p1[0]) * round_, p1[1] + (p0[1] - p1[1]) * round_)
        b = (p1[0] + (p2[0] - p1[0]) * round_, p1[1] + (p2[1] - p1[1]) * round_)
        d.append(("M" if i == 0 else "L") + f" {_fmt(a[0])} {_fmt(a[1])} Q {_fmt(p1[0])} {_fmt(p1[1])} {_fmt(b[0])} {_fmt(b[1])}")
    return " ".join(d) + " Z"


def sparkle_d(cx, cy, r, k=0.18):
    """Four-point twinkle with curved sides."""
    q = r * k
    return (f"M {_fmt(cx)} {_fmt(cy - r)} Q {_fmt(cx + q)} {_fmt(cy - q)} {_fmt(cx + r)} {_fmt(cy)} "
            f"Q {_fmt(cx + q)} {_fmt(cy + q)} {_fmt(cx)} {_fmt(cy + r)} "
            f"Q {_fmt(cx - q)} {_fmt(cy + q)} {_fmt(cx - r)} {_fmt(cy)} "
            f"Q {_fmt(cx - q)} {_fmt(cy - q)} {_fmt(cx)} {_fmt(cy - r)} Z")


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
    d = f"M {_fmt(mids[-1][0])} {_fmt(mids[-1][1])}"
    for i in range(n):
        d += f" Q {_fmt(pts[i][0])} {_fmt(pts[i][1])} {_fmt(mids[i][0])} {_fmt(mids[i][1])}"
    return d + " Z"


def cloud_d(x, y, w, h):
    """Flat-bottomed puffy cloud with its bottom-left corner at (x, y+h)."""
    b = y + h
    return (f"M {_fmt(x + h * 0.35)} {_fmt(b)} "
            f"C {_fmt(x - h * 0.05)} {_fmt(b)} {_fmt(x - h * 0.05)} {_fmt(b - h * 0.62)} {_fmt(x + h * 0.38)} {_fmt(b - h * 0.6)} "
            f"C {_fmt(x + w * 0.22)} {_fmt(y - h * 0.12)} {_fmt(x + w * 0.48)} {_fmt(y - h * 0.12)} {_fmt(x + w * 0.55)} {_fmt(y + h * 0.3)} "
            f"C {_fmt(x + w * 0.68)} {_fmt(y + h * 0.05)} {_fmt(x + w * 0.92)} {_fmt(y + h * 0.2)} {_fmt(x + w * 0.88)} {_fmt(b - h * 0.5)} "
            f"C {_fmt(x + w + h * 0.1)} {_fmt(b - h * 0.5)} {_fmt(x + w + h * 0.1)} {_fmt(b)} {_fmt(x + w - h * 0.25)} {_fmt(b)} Z")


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
    out.append(path(f"M {_fmt(cx - w / 2)} {_fmt(y)} Q {_fmt(cx)} {_fmt(y + w * 0.75)} {_fmt(cx + w / 2)} {_fmt(y)}",
                    sw=3.5 * s))
    return "\n".join(out)


def write(rel, text):
    bad = re.findall(r"<\s*(text|use|clipPath|mask|pattern|image|filter|style)\b", text)
    if bad or " class=" in text or " style=" in text:
        sys.exit(f"{rel}: unsupported SVG feature {bad}")
    full = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


def merged(shapes, fill, sw=5, fill_kw=None):
    """Draws shapes as one silhouette: a shared outline first, then the fills,
    so the pieces join without inner seams.  shapes are (tag, attrs) pairs."""
    fill_kw = fill_kw or {}
    back = [el(t, **dict(a, fill=OUT, stroke=OUT, stroke_width=sw * 2)) for t, a in shapes]
    front = [el(t, **dict(a, fill=fill, **fill_kw)) for t, a in shapes]
    return "\n".join(back + front)


# --------------------------------------------------------------------------
# stickers, 200 x 200


def sticker_star():
    defs = [lin("sy", 0, 20, 0, 175, [(0, "#fff3a6"), (1, "#ffc43d")]),
            lin("sp", 0, 10, 0, 60, [(0, "#ffd1ea"), (1, "#ff9ccc")])]
    b = [
        path(star_d(100, 108, 84, 42, round_=0.16), fill="url(#sy)", sw=5.5),
        path(star_d(100, 112, 60, 30, round_=0.2), fill="#ffb52e", sw=0, fill_opacity=0.35),
        path("M 62 84 Q 74 62 92 54", sw=6, stroke=WHITE, stroke_opacity=0.8),
        face(100, 108, 1.0, eye_dx=17, eye_r=7, smile_w=12),
        path(star_d(168, 34, 24, 12, round_=0.2, rot=-80), fill="url(#sp)", sw=4.5),
        path(sparkle_d(30, 38, 20), fill="#a8e6ff", sw=4),
        path(sparkle_d(172, 166, 14), fill="#c9b6ff", sw=4),
        circle(34, 168, 6, fill="#ffd1ea", sw=3.5),
    ]
    return doc(200, 200, "\n".join(b), defs)


def sticker_hearts():
    defs = [lin("hp", 0, 40, 0, 180, [(0, "#ff9ec7"), (1, "#ff5f9e")]),
            lin("hl", 0, 15, 0, 85, [(0, "#ffd6ea"), (1, "#ffa9cf")])]
    b = [
        path(heart_d(146, 52, 76, rot=14), fill="url(#hl)", sw=5),
        path(heart_d(92, 112, 150, rot=-8), fill="url(#hp)", sw=5.5),
        path(heart_d(95, 122, 96, rot=-8), fill="#ff4f8f", sw=0, fill_opacity=0.25),
        path("M 40 84 Q 44 62 66 58", sw=8, stroke=WHITE, stroke_opacity=0.85),
        circle(74, 58, 4, fill=WHITE, sw=0),
        path("M 128 34 Q 132 26 142 26", sw=5, stroke=WHITE, stroke_opacity=0.85),
        path(sparkle_d(28, 30, 16), fill="#fff1a8", sw=4),
        path(sparkle_d(176, 132, 14), fill="#c9b6ff", sw=4),
    ]
    return doc(200, 200, "\n".join(b), defs)


def flower(cx, cy, pr, pd, n, petal, shade, center, rot=0.0, sw=5):
    out = []
    for i in range(n):
        a = rot + i * 360.0 / n
        out.append(g(ellipse(0, -pd, pr * 0.78, pr, fill=petal, sw=sw),
                     ellipse(0, -pd - pr * 0.2, pr * 0.35, pr * 0.5, fill=shade, sw=0, fill_opacity=0.55),
                     transform=f"translate({_fmt(cx)} {_fmt(cy)}) rotate({_fmt(a)})"))
    out.append(circle(cx, cy, pd * 0.75, fill=center, sw=sw))
    return "\n".join(out)


def sticker_flowers():
    leaf = "M 0 0 C 14 -14 40 -16 56 0 C 40 16 14 14 0 0 Z"
    b = [
        path(tp(leaf, 0.85, 74, 136, rot=135), fill="#9be3b4", sw=5),
        path(tp(leaf, 0.8, 100, 140, rot=75), fill="#7fd6a0", sw=5),
        path(tp("M 6 0 L 36 0", 0.85, 74, 136, rot=135), sw=3.5, stroke="#4f9a6e"),
        flower(88, 90, 30, 40, 5, "#ffb3d1", "#ff8fbd", "#ffe07a", rot=8),
        face(88, 88, 0.75, eye_dx=12, eye_r=6, smile_w=10),
        flower(158, 150, 17, 20, 5, "#c8b6ff", "#a992f5", "#fff2a8", rot=-12, sw=4.5),
        flower(160, 40, 12, 14, 5, "#a8e2ff", "#7fcff5", "#ffe07a", rot=20, sw=4),
        path(sparkle_d(28, 170, 14), fill="#fff1a8", sw=4),
    ]
    return doc(200, 200, "\n".join(b))


def sticker_puppy():
    fur, ear, muzzle = "#f6dcb4", "#b98160", "#fff4e6"
    b = [
        ellipse(100, 112, 66, 60, fill=fur, sw=5.5),
        ellipse(128, 90, 20, 18, fill="#e9bf8f", sw=0),   # eye patch
        path("M 66 64 C 34 52 10 90 18 134 C 22 158 50 160 56 138 C 62 116 62 96 80 72 Z", fill=ear, sw=5.5),
        path("M 134 64 C 166 52 190 90 182 134 C 178 158 150 160 144 138 C 138 116 138 96 120 72 Z", fill=ear, sw=5.5),
        path("M 32 96 C 28 112 28 128 34 140", sw=4, stroke="#946147"),
        path("M 168 96 C 172 112 172 128 166 140", sw=4, stroke="#946147"),
        ellipse(100, 138, 36, 27, fill=muzzle, sw=5),
        path("M 91 154 Q 90 176 100 176 Q 110 176 109 154 Z", fill="#ff8fa9", sw=4.5),
        path("M 86 150 Q 100 162 100 146 Q 100 162 114 150", sw=4.5),
        ellipse(100, 132, 12, 8.5, fill=OUT, sw=0),
        ellipse(96, 129, 4, 2.4, fill=WHITE, sw=0),
        face(100, 104, 1.0, eye_dx=26, eye_r=8, smile_w=0.01, blush=False),
        ellipse(58, 134, 9, 5.5, fill=BLUSH, sw=0, fill_opacity=0.6),
        ellipse(142, 134, 9, 5.5, fill=BLUSH, sw=0, fill_opacity=0.6),
        path(heart_d(100, 36, 24), fill="#ff9ec7", sw=4),
    ]
    return doc(200, 200, "\n".join(b))


def sticker_kitten():
    fur, stripe = "#ffcf9c", "#f0a66a"
    b = [
        path("M 40 92 L 36 22 Q 38 14 46 18 L 96 60 Z", fill=fur, sw=5.5),
        path("M 160 92 L 164 22 Q 162 14 154 18 L 104 60 Z", fill=fur, sw=5.5),
        path("M 48 74 L 47 34 L 76 58 Z", fill="#ffa9c4", sw=0),
        path("M 152 74 L 153 34 L 124 58 Z", fill="#ffa9c4", sw=0),
        ellipse(100, 118, 78, 62, fill=fur, sw=5.5),
        path("M 100 58 L 100 78 M 84 60 L 88 76 M 116 60 L 112 76", sw=6, stroke=stripe),
        path("M 24 112 L 40 114 M 176 112 L 160 114", sw=6, stroke=stripe),
        ellipse(100, 146, 34, 22, fill="#fff3e6", sw=0),
        face(100, 116, 1.0, eye_dx=30, eye_r=9, smile_w=0.01, blush=False),
        path("M 92 134 L 108 134 L 100 143 Z", fill="#ff8fa9", sw=4),
        path("M 86 148 Q 93 156 100 144 Q 107 156 114 148", sw=4.5),
        path("M 60 140 L 22 134 M 60 148 L 24 154 M 140 140 L 178 134 M 140 148 L 176 154", sw=4, stroke=OUT),
        ellipse(56, 128, 10, 6, fill=BLUSH, sw=0, fill_opacity=0.6),
        ellipse(144, 128, 10, 6, fill=BLUSH, sw=0, fill_opacity=0.6),
    ]
    return doc(200, 200, "\n".join(b))


def sticker_crown():
    defs = [lin("cg", 0, 30, 0, 180, [(0, "#fff09a"), (0.6, "#ffcf45"), (1, "#f5a623")])]
    body = "M 30 150 L 20 62 L 66 100 L 100 36 L 134 100 L 180 62 L 170 150 Z"
    b = [
        path(body, fill="url(#cg)", sw=5.5),
        path("M 46 138 L 40 96 L 68 118 L 100 64 L 132 118 L 160 96 L 154 138 Z", fill="#ffb830", sw=0, fill_opacity=0.35),
        circle(20, 58, 12, fill="#ff9ec7", sw=5),
        circle(180, 58, 12, fill="#ff9ec7", sw=5),
        circle(100, 30, 14, fill="#a8e2ff", sw=5),
        rect(24, 140, 152, 40, 14, fill="url(#cg)", sw=5.5),
        path(heart_d(100, 160, 26), fill="#ff6fa8", sw=4),
        ellipse(56, 160, 10, 8, fill="#9be3b4", sw=4),
        ellipse(144, 160, 10, 8, fill="#c8b6ff", sw=4),
        path("M 38 150 L 60 150", sw=4.5, stroke=WHITE, stroke_opacity=0.85),
        path("M 92 60 Q 96 50 100 48", sw=4, stroke=WHITE, stroke_opacity=0.8),
        circle(16, 54, 3.5, fill=WHITE, sw=0), circle(96, 25, 4, fill=WHITE, sw=0),
        circle(176, 54, 3.5, fill=WHITE, sw=0),
        path(sparkle_d(60, 24, 14), fill=WHITE, sw=4),
    ]
    return doc(200, 200, "\n".join(b), defs)


def sticker_balloon():
    defs = [rad("bg1", 80, 60, 90, [(0, "#ffc1dc"), (1, "#ff6fa8")], fx=75, fy=50)]
    b = [
        path("M 100 150 C 86 164 112 172 98 184 C 90 190 96 194 100 194", sw=4),
        path("M 100 10 C 140 10 160 42 160 78 C 160 118 128 146 100 146 C 72 146 40 118 40 78 C 40 42 60 10 100 10 Z",
             fill="url(#bg1)", sw=5.5),
        path("M 92 144 L 108 144 L 112 156 L 88 156 Z", fill="#ff6fa8", sw=4.5),
        path("M 62 64 Q 66 40 88 30", sw=9, stroke=WHITE, stroke_opacity=0.75),
        circle(60, 82, 5, fill=WHITE, sw=0, fill_opacity=0.75),
        face(100, 88, 1.0, eye_dx=18, eye_r=7, smile_w=12),
        path(sparkle_d(172, 40, 16), fill="#fff1a8", sw=4),
        path(sparkle_d(26, 140, 13), fill="#a8e2ff", sw=4),
        circle(166, 132, 6, fill="#c8b6ff", sw=3.5),
    ]
    return doc(200, 200, "\n".join(b), defs)


def sticker_butterfly():
    defs = [lin("wu", 0, 20, 0, 110, [(0, "#d9c9ff"), (1, "#b49cff")]),
            lin("wl", 0, 100, 0, 180, [(0, "#ffc2dd"), (1, "#ff97c4")])]
    wing_u = "M 96 96 C 80 50 50 16 24 28 C 4 38 10 84 40 100 C 60 110 84 106 96 96 Z"
    wing_l = "M 96 104 C 70 100 40 112 36 140 C 32 170 62 182 82 164 C 96 150 100 124 96 104 Z"
    mirror = "translate(200 0) scale(-1 1)"
    wings = [path(wing_u, fill="url(#wu)", sw=5.5), path(wing_l, fill="url(#wl)", sw=5.5),
             ellipse(44, 58, 14, 12, fill=WHITE, sw=0, fill_opacity=0.7),
             circle(66, 80, 7, fill="#fff1a8", sw=3.5),
             ellipse(62, 140, 10, 12, fill=WHITE, sw=0, fill_opacity=0.65),
             circle(80, 124, 5, fill="#a8e2ff", sw=3)]
    b = [
        path("M 96 70 C 90 40 76 26 64 22", sw=4.5), circle(62, 20, 6, fill="#ff9ec7", sw=4),
        path("M 104 70 C 110 40 124 26 136 22", sw=4.5), circle(138, 20, 6, fill="#ff9ec7", sw=4),
        g(*wings), g(*wings, transform=mirror),
        ellipse(100, 112, 11, 50, fill="#8d6aa8", sw=5),
        circle(100, 66, 14, fill="#8d6aa8", sw=5),
        circle(95, 64, 2.8, fill=WHITE, sw=0), circle(105, 64, 2.8, fill=WHITE, sw=0),
        path("M 95 71 Q 100 75 105 71", sw=2.5, stroke=WHITE),
    ]
    return doc(200, 200, "\n".join(b), defs)


def sticker_sunglasses():
    defs = [lin("lens", 0, 70, 0, 150, [(0, "#5c3470"), (1, "#d77fb3")])]
    b = [
        path("M 88 92 Q 100 80 112 92", sw=13), path("M 88 92 Q 100 80 112 92", sw=5, stroke="#ff7fb5"),
        path(heart_d(55, 108, 92), fill="#ff7fb5", sw=5.5),
        path(heart_d(145, 108, 92), fill="#ff7fb5", sw=5.5),
        path(heart_d(55, 110, 66), fill="url(#lens)", sw=4),
        path(heart_d(145, 110, 66), fill="url(#lens)", sw=4),
        path("M 36 100 L 50 86 M 40 112 L 60 92", sw=5, stroke=WHITE, stroke_opacity=0.7),
        path("M 126 100 L 140 86 M 130 112 L 150 92", sw=5, stroke=WHITE, stroke_opacity=0.7),
        path(sparkle_d(166, 40, 18), fill="#fff1a8", sw=4),
        path(sparkle_d(32, 164, 13), fill="#a8e2ff", sw=4),
        circle(150, 168, 6, fill="#c8b6ff", sw=3.5),
    ]
    return doc(200, 200, "\n".join(b), defs)


def sticker_rainbow():
    cx, cy = 100, 150
    bands = [("#ff9ec0", 80), ("#ffcf8a", 67), ("#fff09a", 54), ("#a9e8b8", 41), ("#a8d8ff", 28)]
    w = 13.5

    def arc(r):
        return f"M {cx - r} {cy} A {r} {r} 0 0 1 {cx + r} {cy}"
    mid = (80 + 28) / 2
    b = [path(arc(mid), sw=(80 - 28) + w + 10, stroke=OUT, stroke_linecap="butt")]
    for col, r in bands:
        b.append(path(arc(r), sw=w + 0.6, stroke=col, stroke_linecap="butt"))
    b.append(path(f"M {cx - 72} {cy - 30} A 72 72 0 0 1 {cx - 30} {cy - 72}", sw=4, stroke=WHITE, stroke_opacity=0.7))
    for x in (42, 158):
        b.append(path(cloud_d(x - 30, cy - 12, 60, 36), fill=WHITE, sw=5))
        b.append(path(f"M {x - 16} {cy + 16} L {x + 18} {cy + 16}", sw=4, stroke="#d8e6f5"))
    b += [path(sparkle_d(34, 44, 18), fill="#fff1a8", sw=4),
          path(sparkle_d(170, 34, 14), fill="#ffc2dd", sw=4),
          circle(150, 72, 5, fill="#c8b6ff", sw=3.5)]
    return doc(200, 200, "\n".join(b))


def sticker_cupcake():
    defs = [lin("fr", 0, 30, 0, 130, [(0, "#ffd6ea"), (1, "#ff9cc9")]),
            lin("wr", 0, 118, 0, 192, [(0, "#b6efd2"), (1, "#7fd6ac")])]
    b = [
        path("M 40 118 L 160 118 L 144 190 L 56 190 Z", fill="url(#wr)", sw=5.5),
        path("M 70 124 L 76 186 M 100 124 L 100 186 M 130 124 L 124 186", sw=4, stroke="#5fbf92"),
        face(100, 150, 0.9, eye_dx=20, eye_r=7, smile_w=11),
        path("M 24 118 C 14 100 30 86 46 90 C 44 70 70 62 80 74 C 86 56 114 56 120 74 C 130 62 156 70 154 90 "
             "C 170 86 186 100 176 118 C 160 128 40 128 24 118 Z", fill="url(#fr)", sw=5.5),
        path("M 52 86 C 54 60 84 44 100 50 C 116 44 146 60 148 86 C 130 96 70 96 52 86 Z", fill="#ffc2dd", sw=5),
        path("M 74 58 C 80 36 120 36 126 58 C 116 66 84 66 74 58 Z", fill="#ffd6ea", sw=5),
        path("M 60 78 Q 66 66 78 64", sw=5, stroke=WHITE, stroke_opacity=0.85),
        path("M 112 36 Q 112 20 126 12", sw=4.5),
        circle(108, 36, 14, fill="#ff5f8f", sw=5), circle(103, 31, 4, fill=WHITE, sw=0),
    ]
    for x, y, c, a in ((44, 106, "#a8e2ff", 30), (70, 100, "#fff09a", -20), (96, 110, "#9be3b4", 10),
                       (124, 102, "#c8b6ff", -35), (150, 108, "#fff09a", 25), (84, 80, "#a8e2ff", -10),
                       (118, 82, "#9be3b4", 40)):
        b.append(g(rect(-6, -2.5, 12, 5, 2.5, fill=c, sw=0), transform=f"translate({x} {y}) rotate({a})"))
    return doc(200, 200, "\n".join(b), defs)


def sticker_note():
    defs = [lin("nt", 0, 20, 0, 190, [(0, "#c9b6ff"), (1, "#8f74e6")])]
    heads = [("ellipse", dict(cx=58, cy=158, rx=30, ry=22, transform="rotate(-20 58 158)")),
             ("ellipse", dict(cx=150, cy=140, rx=30, ry=22, transform="rotate(-20 150 140)"))]
    stems = [("rect", dict(x=74, y=44, width=14, height=114)),
             ("rect", dict(x=166, y=26, width=14, height=114)),
             ("polygon", dict(points="74,44 180,22 180,50 74,72"))]
    b = [merged(stems + heads, "url(#nt)", sw=5.5),
         path("M 40 150 Q 44 140 56 138", sw=5, stroke=WHITE, stroke_opacity=0.8),
         path("M 132 132 Q 136 122 148 120", sw=5, stroke=WHITE, stroke_opacity=0.8),
         path("M 84 52 L 170 34", sw=4, stroke=WHITE, stroke_opacity=0.7),
         path(sparkle_d(36, 50, 20), fill="#fff1a8", sw=4),
         path(sparkle_d(122, 98, 12), fill="#ffc2dd", sw=3.5),
         path(heart_d(178, 184, 20), fill="#ff9ec7", sw=3.5),
         circle(20, 104, 6, fill="#a8e2ff", sw=3.5)]
    return doc(200, 200, "\n".join(b), defs)


STICKERS = [sticker_star, sticker_hearts, sticker_flowers, sticker_puppy, sticker_kitten,
            sticker_crown, sticker_balloon, sticker_butterfly, sticker_sunglasses,
            sticker_rainbow, sticker_cupcake, sticker_note]



# --------------------------------------------------------------------------
# icons, 128 x 128: one round candy button, white glyphs with the plum outline

ISW = 4.5      # glyph outline width
PAL = {
    "pink": ("#ffe0ee", "#ffa3cb", "#ec74a8"),
    "mint": ("#dcf9e9", "#94e2b8", "#55bf8a"),
    "sky": ("#ddf2ff", "#94d3f7", "#56a9da"),
    "lav": ("#ece3ff", "#bea9f5", "#8f76d8"),
    "peach": ("#ffeadb", "#ffc195", "#ef9357"),
    "gold": ("#fff6c2", "#ffd65e", "#e6a62a"),
    "coral": ("#ffe0e0", "#ff9d9d", "#e4636f"),
    "grey": ("#f1edf4", "#cdc4d8", "#9d92ab"),
    "tab": ("#ffffff", "#ffe6f2", "#f3b6d2"),
}


def round_poly(pts, k=0.2):
    """Closed polygon with its corners softened (k = share of each edge used for the curve)."""
    d, m = [], len(pts)
    for i in range(m):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % m]
        a = (p1[0] + (p0[0] - p1[0]) * k, p1[1] + (p0[1] - p1[1]) * k)
        b = (p1[0] + (p2[0] - p1[0]) * k, p1[1] + (p2[1] - p1[1]) * k)
        d.append(("M" if i == 0 else "L") + f" {_fmt(a[0])} {_fmt(a[1])} Q {_fmt(p1[0])} {_fmt(p1[1])} {_fmt(b[0])} {_fmt(b[1])}")
    return " ".join(d) + " Z"


def tube(d, w, color=WHITE, sw=ISW):
    """A thick rounded stroke with the plum outline around it."""
    return path(d, sw=w + 2 * sw, stroke=OUT) + "\n" + path(d, sw=w, stroke=color)


def button(pal, name):
    light, base, shade = PAL[pal]
    gid = f"b_{name}"
    defs = [lin(gid, 0, 10, 0, 112, [(0, light), (1, base)])]
    b = [circle(64, 64, 57, fill=shade, sw=0),
         circle(64, 61, 52, fill=f"url(#{gid})", sw=0),
         path("M 30 40 C 38 22 62 14 82 18", sw=6, stroke=WHITE, stroke_opacity=0.7),
         circle(64, 64, 57, sw=5)]
    return defs, "\n".join(b)


def coin_shape(cx, cy, r, sw=ISW, gid="coin"):
    """A gold coin with a rim and a star, used by every coin picture."""
    return "\n".join([
        circle(cx, cy + r * 0.12, r, fill="#e6a62a", sw=sw),
        circle(cx, cy, r, fill=f"url(#{gid})", sw=sw),
        circle(cx, cy, r * 0.7, fill="#ffc93c", sw=sw * 0.7, stroke="#c98a1c"),
        path(star_d(cx, cy + r * 0.03, r * 0.46, r * 0.2, round_=0.18), fill="#fff3b0", sw=sw * 0.6, stroke="#c98a1c"),
        path(f"M {_fmt(cx - r * 0.62)} {_fmt(cy - r * 0.3)} Q {_fmt(cx - r * 0.5)} {_fmt(cy - r * 0.6)} {_fmt(cx - r * 0.2)} {_fmt(cy - r * 0.68)}",
             sw=sw * 0.8, stroke=WHITE, stroke_opacity=0.8),
    ])


def coin_grad(gid, cx, cy, r):
    return lin(gid, 0, cy - r, 0, cy + r, [(0, "#fff2a0"), (1, "#ffcc3d")])


def notes(cx, cy, s, color=WHITE):
    heads = [("ellipse", dict(cx=cx - 17 * s, cy=cy + 18 * s, rx=11 * s, ry=8.5 * s,
                             transform=f"rotate(-20 {_fmt(cx - 17 * s)} {_fmt(cy + 18 * s)})")),
             ("ellipse", dict(cx=cx + 17 * s, cy=cy + 12 * s, rx=11 * s, ry=8.5 * s,
                             transform=f"rotate(-20 {_fmt(cx + 17 * s)} {_fmt(cy + 12 * s)})"))]
    stems = [("rect", dict(x=cx - 11 * s, y=cy - 22 * s, width=6 * s, height=40 * s)),
             ("rect", dict(x=cx + 23 * s, y=cy - 28 * s, width=6 * s, height=40 * s)),
             ("polygon", dict(points=_pts([(cx - 11 * s, cy - 22 * s), (cx + 29 * s, cy - 30 * s),
                                           (cx + 29 * s, cy - 19 * s), (cx - 11 * s, cy - 11 * s)])))]
    return merged(stems + heads, color, sw=ISW)


def screen(x, y, w, h, tri="#ff8fbf"):
    cx, cy = x + w / 2, y + h / 2
    return "\n".join([
        rect(x, y, w, h, 10, fill=WHITE, sw=ISW),
        path(round_poly([(cx - 7, cy - 11), (cx + 11, cy), (cx - 7, cy + 11)], 0.18), fill=tri, sw=ISW * 0.8),
    ])


def padlock(cx, cy, open_=False, body="#ffd65e", sw=ISW):
    if open_:
        shackle = f"M {cx + 14} {cy - 2} L {cx + 14} {cy - 20} C {cx + 14} {cy - 40} {cx - 14} {cy - 40} {cx - 14} {cy - 22}"
    else:
        shackle = f"M {cx - 14} {cy - 2} L {cx - 14} {cy - 14} C {cx - 14} {cy - 34} {cx + 14} {cy - 34} {cx + 14} {cy - 14} L {cx + 14} {cy - 2}"
    return "\n".join([
        tube(shackle, 7, "#f4f0f8", sw),
        rect(cx - 26, cy - 6, 52, 40, 10, fill=body, sw=sw),
        path(f"M {cx - 18} {cy + 2} L {cx + 4} {cy + 2}", sw=4, stroke=WHITE, stroke_opacity=0.75),
        circle(cx, cy + 12, 5.5, fill=OUT, sw=0),
        path(f"M {cx} {cy + 14} L {cx} {cy + 23}", sw=5, stroke=OUT),
    ])


def glyph(name):
    W = WHITE
    if name == "home":
        return "\n".join([
            path(round_poly([(64, 28), (100, 60), (90, 60), (90, 96), (38, 96), (38, 60), (28, 60)], 0.12), fill=W, sw=ISW),
            rect(55, 70, 18, 26, 7, fill="#94d3f7", sw=ISW),
            path(heart_d(64, 52, 14), fill="#ff8fbf", sw=3)])
    if name in ("back", "next"):
        d = round_poly([(32, 62), (60, 36), (60, 51), (94, 51), (94, 73), (60, 73), (60, 88)], 0.12)
        t = "translate(128 0) scale(-1 1)" if name == "next" else None
        return g(path(d, fill=W, sw=ISW), transform=t) if t else path(d, fill=W, sw=ISW)
    if name == "undo":
        return "\n".join([
            path("M 50 52 L 72 52 C 90 52 98 64 98 76 C 98 90 86 98 72 98 L 56 98", sw=15 + 2 * ISW, stroke=OUT),
            path(round_poly([(26, 52), (54, 30), (54, 74)], 0.15), fill=OUT, sw=2 * ISW),
            path("M 50 52 L 72 52 C 90 52 98 64 98 76 C 98 90 86 98 72 98 L 56 98", sw=15, stroke=W),
            path(round_poly([(26, 52), (54, 30), (54, 74)], 0.15), fill=W, sw=0)])
    if name == "play":
        return path(round_poly([(48, 34), (96, 62), (48, 90)], 0.16), fill=W, sw=ISW)
    if name == "gallery":
        return "\n".join([
            g(rect(30, 34, 58, 50, 8, fill="#fbe3ff", sw=ISW), transform="rotate(-12 59 59)"),
            rect(40, 44, 58, 50, 8, fill=W, sw=ISW),
            rect(47, 51, 44, 30, 4, fill="#cdeeff", sw=0),
            path("M 47 81 L 60 66 L 70 76 L 78 68 L 91 81 Z", fill="#94e2b8", sw=0),
            circle(80, 59, 5, fill="#ffd65e", sw=0),
            path(heart_d(90, 90, 20), fill="#ff8fbf", sw=3.5)])
    if name == "music_on":
        return notes(62, 60, 1.15)
    if name == "music_off":
        return "\n".join([notes(62, 60, 1.15, "#f4f0f8"),
                          line(34, 34, 94, 94, sw=13 + 2 * ISW), line(34, 34, 94, 94, sw=9, stroke="#ff7f8f")])
    if name == "more":
        return "\n".join(circle(x, 62, 9, fill=W, sw=ISW) for x in (38, 64, 90))
    if name == "save":
        return "\n".join([
            tube("M 34 74 L 34 92 L 94 92 L 94 74", 9),
            path(round_poly([(56, 28), (72, 28), (72, 52), (86, 52), (64, 78), (42, 52), (56, 52)], 0.1), fill=W, sw=ISW)])
    if name == "share":
        return "\n".join([
            path("M 86 40 L 42 64 L 86 88", sw=6 + 2 * ISW), path("M 86 40 L 42 64 L 86 88", sw=6, stroke=W),
            circle(86, 40, 12, fill=W, sw=ISW), circle(42, 64, 12, fill="#ffd65e", sw=ISW),
            circle(86, 88, 12, fill=W, sw=ISW)])
    if name == "email":
        return "\n".join([
            rect(28, 40, 72, 50, 9, fill=W, sw=ISW),
            path("M 32 46 L 64 70 L 96 46", sw=ISW),
            path(heart_d(64, 72, 20), fill="#ff8fbf", sw=3.5)])
    if name == "social":
        return "\n".join([
            circle(80, 46, 12, fill="#fff1d6", sw=ISW),
            path("M 60 90 C 60 66 100 66 100 90 Z", fill="#94d3f7", sw=ISW),
            circle(50, 52, 14, fill=W, sw=ISW),
            path("M 26 96 C 26 68 74 68 74 96 Z", fill="#ffe6f2", sw=ISW),
            path(heart_d(100, 30, 18, rot=12), fill="#ff8fbf", sw=3)])
    if name == "close":
        d = "M 42 40 L 86 84 M 86 40 L 42 84"
        return tube(d, 14)
    if name == "ok":
        return tube("M 38 64 L 56 82 L 90 44", 14)
    if name == "delete":
        # a rubbish bin: its lid with a handle, the bin narrowing to its foot, three grooves
        return "\n".join([
            rect(54, 26, 20, 12, 5, fill=W, sw=ISW),
            rect(32, 34, 64, 12, 6, fill=W, sw=ISW),
            path(round_poly([(38, 50), (90, 50), (84, 98), (44, 98)], 0.12), fill=W, sw=ISW),
            path("M 52 60 L 54 88 M 64 60 L 64 88 M 76 60 L 74 88", sw=5, stroke="#e4636f")])
    if name == "quit":
        # a door left ajar, and an arrow on its way out through it
        return "\n".join([
            rect(24, 26, 46, 76, 8, fill="#ffe6f2", sw=ISW),
            path(round_poly([(26, 28), (54, 36), (54, 96), (26, 100)], 0.06), fill=W, sw=ISW),
            circle(47, 68, 4.5, fill=OUT, sw=0),
            tube("M 76 64 L 94 64", 9),
            path(round_poly([(90, 48), (110, 64), (90, 80)], 0.16), fill=W, sw=ISW)])
    if name == "leave":
        # the look on its hanger, about to be taken off
        return "\n".join([
            path("M 64 36 L 64 30 C 64 22 74 22 74 30", sw=ISW + 1),
            path(round_poly([(64, 34), (98, 52), (30, 52)], 0.18), fill=W, sw=ISW),
            path("M 50 50 Q 64 58 78 50 L 80 64 L 100 98 Q 64 108 28 98 L 48 64 Z", fill="#ffa3cb", sw=ISW),
            path("M 48 64 L 80 64", sw=ISW), path(heart_d(64, 58, 10), fill=W, sw=0),
            path("M 44 92 L 50 78 M 64 98 L 64 80 M 84 92 L 78 78", sw=3, stroke="#ec74a8")])
    if name == "lock":
        return padlock(64, 64)
    if name == "unlock":
        return padlock(64, 64, open_=True, body="#94e2b8")
    if name == "coin":
        return ""
    if name == "freecoins":
        return "\n".join([screen(24, 30, 66, 48), coin_shape(86, 84, 20, gid="coin_s")])
    if name == "freeunlock":
        return "\n".join([screen(24, 30, 66, 48),
                          g(padlock(0, 0, open_=True, body="#ffd65e", sw=ISW / 0.62),
                            transform="translate(88 84) scale(0.62)")])
    if name == "review":
        return "\n".join([path(star_d(64, 66, 40, 19, round_=0.16), fill="#ffd65e", sw=ISW),
                          path("M 50 56 L 58 48", sw=4, stroke=W, stroke_opacity=0.8)])
    # category tabs
    if name == "tab_dress":
        return "\n".join([
            path("M 50 30 L 54 44 M 78 30 L 74 44", sw=ISW + 1),
            path("M 52 42 Q 64 50 76 42 L 78 58 L 98 94 Q 64 104 30 94 L 50 58 Z", fill="#ffa3cb", sw=ISW),
            path("M 50 58 L 78 58", sw=ISW), path(heart_d(64, 52, 10), fill=W, sw=0),
            path("M 44 88 L 50 74 M 62 94 L 62 76 M 82 88 L 76 74", sw=3, stroke="#ec74a8")])
    if name == "tab_shirt":
        return "\n".join([
            path(round_poly([(48, 32), (36, 36), (22, 56), (36, 66), (42, 58), (42, 96), (86, 96), (86, 58),
                             (92, 66), (106, 56), (92, 36), (80, 32)], 0.1), fill="#94d3f7", sw=ISW),
            path("M 50 33 Q 64 46 78 33", sw=ISW),
            path(star_d(64, 70, 11, 5, round_=0.18), fill="#fff3b0", sw=3)])
    if name == "tab_pants":
        return "\n".join([
            path(round_poly([(40, 30), (88, 30), (96, 98), (72, 98), (64, 56), (56, 98), (32, 98)], 0.06), fill="#a9b8f5", sw=ISW),
            path("M 40 40 L 88 40", sw=3.5), path("M 64 40 L 64 56", sw=3.5),
            path("M 46 50 Q 50 56 54 50 M 74 50 Q 78 56 82 50", sw=3, stroke=OUT_SOFT)])
    if name == "tab_shoes":
        return "\n".join([
            path("M 22 84 C 22 66 36 62 48 66 C 62 70 72 62 78 54 C 94 58 104 72 106 86 L 106 90 L 22 90 Z", fill="#ffa3cb", sw=ISW),
            rect(20, 86, 88, 10, 5, fill=W, sw=ISW),
            path("M 56 68 L 70 56", sw=5), circle(68, 60, 4, fill="#ffd65e", sw=2.5),
            path("M 36 72 Q 40 68 46 70", sw=3.5, stroke=W, stroke_opacity=0.8)])
    if name == "tab_hair":
        return "\n".join([
            path("M 30 70 C 26 32 50 24 64 24 C 78 24 102 32 98 70 C 98 86 102 96 104 100 L 24 100 C 26 96 30 86 30 70 Z", fill="#d9996e", sw=ISW),
            ellipse(64, 64, 24, 26, fill="#ffe6d5", sw=ISW),
            path("M 38 60 C 40 36 88 34 90 60 C 80 54 70 44 66 40 C 60 50 50 56 38 60 Z", fill="#d9996e", sw=ISW),
            circle(56, 68, 3.5, fill=OUT, sw=0), circle(72, 68, 3.5, fill=OUT, sw=0),
            path("M 60 78 Q 64 81 68 78", sw=3),
            path("M 80 26 L 96 18 L 96 38 Z M 80 26 L 96 30", fill="#ff8fbf", sw=ISW * 0.8),
            circle(80, 27, 5, fill="#ff8fbf", sw=ISW * 0.8)])
    if name == "tab_bag":
        return "\n".join([
            tube("M 46 54 C 46 28 82 28 82 54", 5, "#fff1d6"),
            path(round_poly([(28, 52), (100, 52), (94, 98), (34, 98)], 0.14), fill="#94e2b8", sw=ISW),
            path("M 32 64 L 96 64", sw=3.5), rect(56, 58, 16, 14, 4, fill="#ffd65e", sw=3.5)])
    if name == "tab_necklace":
        beads = []
        for i in range(9):
            a = math.radians(180 + 12 + i * 19.5)
            beads.append(circle(64 + 36 * math.cos(a), 36 - 36 * math.sin(a), 6.5, fill=W, sw=3.5))
        return "\n".join([path("M 28 36 A 36 36 0 0 0 100 36", sw=3.5, stroke=OUT)] + beads +
                         [path("M 64 72 L 64 80", sw=3.5),
                          path(heart_d(64, 92, 30), fill="#ff8fbf", sw=ISW),
                          path("M 55 86 Q 55 82 59 80", sw=3, stroke=W)])
    if name == "tab_extras":
        return "\n".join([path(star_d(58, 68, 34, 16, round_=0.16, rot=-100), fill="#ffd65e", sw=ISW),
                          path(heart_d(92, 38, 26, rot=14), fill="#ff8fbf", sw=3.5),
                          path(sparkle_d(96, 90, 10), fill=W, sw=3)])
    if name == "tab_bg":
        return "\n".join([
            rect(26, 34, 76, 60, 9, fill="#cdeeff", sw=ISW),
            path("M 28 80 C 44 62 58 66 70 76 C 80 68 92 66 100 72 L 100 86 Q 100 92 94 92 L 34 92 Q 28 92 28 86 Z", fill="#94e2b8", sw=0),
            circle(84, 52, 8, fill="#ffd65e", sw=3),
            path(cloud_d(38, 44, 26, 12), fill=W, sw=0),
            rect(26, 34, 76, 60, 9, sw=ISW)])
    raise KeyError(name)


ICONS = [("home", "sky"), ("back", "lav"), ("next", "lav"), ("undo", "peach"), ("coin", "gold"),
         ("freecoins", "mint"), ("play", "pink"), ("gallery", "sky"), ("music_on", "mint"),
         ("music_off", "grey"), ("more", "lav"), ("save", "mint"), ("share", "sky"), ("email", "peach"),
         ("social", "pink"), ("close", "coral"), ("delete", "coral"), ("ok", "mint"), ("lock", "lav"), ("freeunlock", "mint"),
         ("unlock", "gold"), ("review", "pink"), ("quit", "coral"), ("leave", "lav"),
         ("tab_dress", "tab"), ("tab_shirt", "tab"), ("tab_pants", "tab"), ("tab_shoes", "tab"),
         ("tab_hair", "tab"), ("tab_bag", "tab"), ("tab_necklace", "tab"), ("tab_extras", "tab"),
         ("tab_bg", "tab")]


def icon(name, pal):
    defs, base = button(pal, name)
    defs.append(coin_grad("coin_s", 86, 84, 20))
    body = [base]
    if name == "coin":
        defs.append(coin_grad("coin_c", 64, 64, 40))
        body.append(circle(64, 64, 40, fill="#ffc93c", sw=ISW, stroke="#c98a1c"))
        body.append(path(star_d(64, 66, 26, 11, round_=0.18), fill="#fff3b0", sw=ISW, stroke="#c98a1c"))
    else:
        body.append(glyph(name))
    return doc(128, 128, "\n".join(body), defs)



# --------------------------------------------------------------------------
# title logo: bubbly letters drawn as thick rounded strokes along centre lines
# (letter design space: cap height 130, y = 0 at the top)

FONT = {
    "G": (5, 95, "M 84.5 25.1 A 45 62 0 1 0 94.8 70.4 L 64 70.4"),
    "L": (12, 70, "M 12 0 L 12 130 L 70 130"),
    "I": (10, 10, "M 10 0 L 10 130"),
    "M": (10, 104, "M 10 130 L 14 0 L 57 80 L 100 0 L 104 130"),
    "E": (12, 72, "M 72 0 L 12 0 L 12 130 L 72 130 M 12 65 L 62 65"),
    "R": (12, 82, "M 12 130 L 12 0 L 46 0 C 90 0 90 68 46 68 L 12 68 M 44 68 L 82 130"),
    "S": (8, 86, "M 80 18 C 66 -2 12 -2 12 34 C 12 70 86 58 86 96 C 86 136 24 136 8 108"),
    "Q": (9, 104, "M 9 65 A 46 62 0 1 1 101 65 A 46 62 0 1 1 9 65 Z M 70 98 L 104 134"),
    "U": (12, 100, "M 12 0 L 12 78 C 12 146 100 146 100 78 L 100 0"),
    "A": (8, 100, "M 8 130 L 54 0 L 100 130 M 26 86 L 82 86"),
    "D": (12, 96, "M 12 0 L 12 130 L 40 130 C 112 130 112 0 40 0 Z"),
}
CORE = 30


def word_layout(word, k, cx, top, tilt):
    adv = [FONT[c][1] - FONT[c][0] + CORE + 14 for c in word]
    total = (sum(adv) - 14) * k
    x = cx - total / 2
    out = []
    for i, c in enumerate(word):
        x0, x1, d = FONT[c]
        rot = tilt[i % len(tilt)]
        dy = (-5 if i % 2 else 4)
        mid = (x1 - x0) / 2 + x0
        t = (f"translate({_fmt(x + (CORE / 2 - x0) * k)} {_fmt(top + dy)}) scale({k}) "
             f"rotate({rot} {_fmt(mid)} 65)")
        out.append((t, d))
        x += adv[i] * k
    return out


def logo():
    defs = [lin("lg_pink", 0, -10, 0, 140, [(0, "#ffd0e6"), (0.55, "#ff8cc0"), (1, "#f26aa6")]),
            lin("lg_lav", 0, -10, 0, 140, [(0, "#e2f2ff"), (0.5, "#a9c8ff"), (1, "#9a86f0")])]
    words = [(word_layout("GLIMMER", 0.84, 500, 30, [-4, 3, -2, 4, -3, 2, 4]), "lg_pink"),
             (word_layout("SQUAD", 0.84, 500, 198, [3, -4, 2, -3, 4]), "lg_lav")]
    b = []
    # sticker edge, drop shadow, outline, colour, gloss: each pass over every letter
    for ls, _ in words:
        b += [g(path(d, sw=CORE + 34, stroke=WHITE), transform=t) for t, d in ls]
    for ls, _ in words:
        b += [g(g(path(d, sw=CORE + 14, stroke=OUT), transform=t), transform="translate(0 9)") for t, d in ls]
    for ls, _ in words:
        b += [g(path(d, sw=CORE + 14, stroke=OUT), transform=t) for t, d in ls]
    for ls, gid in words:
        b += [g(path(d, sw=CORE, stroke=f"url(#{gid})"), transform=t) for t, d in ls]
    for ls, _ in words:
        b += [g(g(path(d, sw=6, stroke=WHITE, stroke_opacity=0.6), transform="translate(-3 -6)"),
                transform=t) for t, d in ls]
    deco = [
        path(sparkle_d(150, 236, 38), fill="#fff1a8", sw=5),
        path(sparkle_d(858, 226, 30), fill="#ffc2dd", sw=5),
        path(sparkle_d(912, 92, 22), fill="#a8e2ff", sw=4.5),
        path(sparkle_d(92, 82, 24), fill="#c9b6ff", sw=4.5),
        path(heart_d(206, 300, 38, rot=-14), fill="#ff9ec7", sw=5),
        path(heart_d(800, 318, 30, rot=12), fill="#c9b6ff", sw=4.5),
        path(star_d(842, 48, 22, 10, round_=0.18, rot=-80), fill="#fff1a8", sw=4.5),
        path(star_d(180, 40, 16, 8, round_=0.18, rot=-100), fill="#ffc2dd", sw=4),
        circle(246, 196, 7, fill="#a8e2ff", sw=4), circle(760, 190, 6, fill="#fff1a8", sw=4),
        circle(60, 180, 6, fill="#ffc2dd", sw=4), circle(950, 170, 7, fill="#c9b6ff", sw=4),
    ]
    return doc(1000, 360, "\n".join(deco + b), defs)


# --------------------------------------------------------------------------
# panels and buttons


def popup():
    defs = [lin("pp_body", 0, 10, 0, 590, [(0, "#fffafc"), (1, "#ffeef6")]),
            lin("pp_head", 0, 10, 0, 130, [(0, BERRY[0]), (1, BERRY[1])])]
    head = "M 14 132 L 14 74 A 60 60 0 0 1 74 14 L 826 14 A 60 60 0 0 1 886 74 L 886 132 Z"
    b = [rect(14, 26, 872, 566, 60, fill="#e8b6d0", sw=0),
         rect(14, 14, 872, 556, 60, fill="url(#pp_body)", sw=0),
         path(head, fill="url(#pp_head)", sw=0),
         path("M 60 30 Q 120 22 220 24", sw=8, stroke=WHITE, stroke_opacity=0.35),
         line(14, 132, 886, 132, sw=8)]
    for i in range(21):
        x = 50 + i * 40
        b.append(circle(x, 152, 5, fill="#ffc9e2", sw=0))
    b += [rect(44, 176, 812, 372, 40, fill=WHITE, sw=5, stroke="#f6cfe2", fill_opacity=0.7),
          path(sparkle_d(62, 72, 20), fill=WHITE, sw=0, fill_opacity=0.9),
          path(sparkle_d(838, 72, 20), fill=WHITE, sw=0, fill_opacity=0.9),
          path(heart_d(100, 92, 16), fill=WHITE, sw=0, fill_opacity=0.7),
          path(heart_d(800, 92, 16), fill=WHITE, sw=0, fill_opacity=0.7),
          rect(14, 14, 872, 572, 60, sw=10)]
    return doc(900, 600, "\n".join(b), defs)


def wardrobe(w=440, h=800):
    """The tall item panel of the dressing screens: the popup's look on a narrow board."""
    defs = [lin("wd_body", 0, 10, 0, h - 10, [(0, "#fffafc"), (1, "#ffeef6")]),
            lin("wd_head", 0, 10, 0, 110, [(0, BERRY[0]), (1, BERRY[1])])]
    r = 50
    head = f"M 14 112 L 14 {14 + r} A {r} {r} 0 0 1 {14 + r} 14 L {w - 14 - r} 14 A {r} {r} 0 0 1 {w - 14} {14 + r} L {w - 14} 112 Z"
    b = [rect(14, 26, w - 28, h - 34, r, fill="#e8b6d0", sw=0),
         rect(14, 14, w - 28, h - 44, r, fill="url(#wd_body)", sw=0),
         path(head, fill="url(#wd_head)", sw=0),
         line(14, 112, w - 14, 112, sw=8),
         rect(34, 132, w - 68, h - 170, 34, fill=WHITE, sw=5, stroke="#f6cfe2", fill_opacity=0.7),
         rect(14, 14, w - 28, h - 28, r, sw=10),
         # sparkles on the frame's top corners, clear of the title under them
         path(sparkle_d(r + 8, 17, 15), fill="#fff1a8", sw=3.5),
         path(sparkle_d(w - r - 8, 17, 15), fill="#fff1a8", sw=3.5)]
    return doc(w, h, "\n".join(b), defs)


def panel():
    defs = [lin("pn", 0, 10, 0, 250, [(0, "#fffaff"), (1, "#f1e7ff")])]
    b = [rect(10, 20, 1580, 232, 70, fill="#cbb8ef", sw=0),
         rect(10, 10, 1580, 222, 70, fill="url(#pn)", sw=0),
         rect(32, 30, 1536, 192, 52, sw=5, stroke="#e0d2fb"),
         path("M 90 22 Q 200 17 420 18", sw=7, stroke=WHITE, stroke_opacity=0.9),
         rect(10, 10, 1580, 240, 70, sw=9)]
    return doc(1600, 260, "\n".join(b), defs)


def coinbadge():
    defs = [lin("cb", 0, 24, 0, 100, [(0, "#fffdf4"), (1, "#fff0c9")]), coin_grad("coin_b", 64, 60, 46)]
    b = [rect(52, 26, 300, 72, 36, fill="#e9cf8c", sw=0),
         rect(52, 22, 300, 70, 35, fill="url(#cb)", sw=0),
         path("M 112 32 L 146 32", sw=6, stroke=WHITE, stroke_opacity=0.9),
         rect(52, 22, 300, 76, 38, sw=6),
         coin_shape(64, 58, 48, sw=5.5, gid="coin_b")]
    return doc(360, 120, "\n".join(b), defs)


def button_wide():
    defs = [lin("bw", 0, 8, 0, 104, [(0, BERRY[0]), (1, BERRY[1])])]
    b = [rect(8, 8, 344, 104, 52, fill=BERRY[2], sw=0),
         rect(8, 8, 344, 96, 48, fill="url(#bw)", sw=0),
         path("M 48 24 Q 90 17 150 19", sw=7, stroke=WHITE, stroke_opacity=0.4),
         path(sparkle_d(334, 31, 7), fill=WHITE, sw=0, fill_opacity=0.85),
         rect(8, 8, 344, 104, 52, sw=6)]
    return doc(360, 120, "\n".join(b), defs)


def itemslot():
    defs = [lin("is", 0, 8, 0, 192, [(0, "#ffffff"), (1, "#fdeef7")])]
    b = [rect(8, 14, 184, 178, 36, fill="#efc6dc", sw=0),
         rect(8, 8, 184, 176, 36, fill="url(#is)", sw=0),
         path("M 36 22 Q 60 16 92 18", sw=6, stroke=WHITE, stroke_opacity=0.9),
         rect(8, 8, 184, 184, 36, sw=6)]
    return doc(200, 200, "\n".join(b), defs)


def worn_mark():
    """Over an item tile while the look wears its item: a raspberry ring inside the tile's
    outline and a check in its lower right corner (the lock takes the upper one)."""
    b = [rect(14, 14, 172, 172, 31, sw=11, stroke=OUT),
         rect(14, 14, 172, 172, 31, sw=6, stroke=BERRY[0]),
         circle(164, 164, 27, fill=BERRY[0], sw=5),
         path("M 151 165 L 161 175 L 178 154", sw=7, stroke=WHITE)]
    return doc(200, 200, "\n".join(b))


def char_card(w=280, h=610):
    defs = [lin("ccd", 0, 8, 0, h - 8, [(0, "#ffffff"), (1, "#fdeef7")])]
    b = [rect(8, 14, w - 16, h - 22, 40, fill="#efc6dc", sw=0),
         rect(8, 8, w - 16, h - 24, 40, fill="url(#ccd)", sw=0),
         path("M 40 24 Q 70 16 110 18", sw=6, stroke=WHITE, stroke_opacity=0.9),
         rect(8, 8, w - 16, h - 16, 40, sw=6)]
    return doc(w, h, "\n".join(b), defs)


def cancel():
    defs = [rad("cc", 86, 80, 110, [(0, "#ffffff"), (1, "#f5e8f3")])]
    b = [circle(100, 100, 86, fill="url(#cc)", sw=6),
         circle(100, 100, 58, sw=16 + 9, stroke=OUT), circle(100, 100, 58, sw=16, stroke="#ff9dab"),
         line(60, 140, 140, 60, sw=16 + 9, stroke=OUT), line(60, 140, 140, 60, sw=16, stroke="#ff9dab"),
         circle(100, 100, 58, sw=16, stroke="#ff9dab", stroke_opacity=0),
         path("M 64 78 Q 70 66 82 60", sw=5, stroke=WHITE, stroke_opacity=0.8)]
    # redraw the ring above the slash's outline so the two join cleanly
    b.insert(5, circle(100, 100, 58, sw=16, stroke="#ff9dab"))
    return doc(200, 200, "\n".join(b), defs)


def coin_stack(cx, by, n, r=38, gid="coin_r"):
    out, h, ry = [], 13, r * 0.36
    for i in range(n):
        y = by - i * h
        out.append(path(f"M {_fmt(cx - r)} {_fmt(y - h)} L {_fmt(cx - r)} {_fmt(y)} A {_fmt(r)} {_fmt(ry)} 0 0 0 {_fmt(cx + r)} {_fmt(y)} "
                        f"L {_fmt(cx + r)} {_fmt(y - h)} Z", fill="#f0b234", sw=4.5))
        out.append(path(f"M {_fmt(cx - r + 8)} {_fmt(y + ry * 0.55)} L {_fmt(cx - r + 8)} {_fmt(y - h + ry * 0.6)}", sw=2.5,
                        stroke="#c98a1c"))
        out.append(ellipse(cx, y - h, r, ry, fill=f"url(#{gid})", sw=4.5))
    top = by - n * h
    out.append(ellipse(cx, top, r * 0.62, ry * 0.58, fill="#ffc93c", sw=2.5, stroke="#c98a1c"))
    return "\n".join(out)


def reward(n):
    defs = [lin("coin_r", 0, 60, 0, 240, [(0, "#fff2a0"), (1, "#ffcc3d")])]
    for i in range(6):
        defs.append(coin_grad(f"cf{i}", 0, 0, 1))
    glow = [circle(128, 132, 112, fill="#fff4c2", sw=0, fill_opacity=0.6),
            circle(128, 132, 84, fill="#ffe98a", sw=0, fill_opacity=0.35)]
    b = []

    def front(cx, cy, r, i):
        defs.append(coin_grad(f"cfc{i}", cx, cy, r))
        return coin_shape(cx, cy, r, sw=5, gid=f"cfc{i}")
    if n == 1:
        b += [front(128, 132, 74, 0)]
    elif n == 2:
        b += [coin_stack(88, 214, 3), front(150, 146, 64, 0)]
    elif n == 3:
        b += [coin_stack(82, 214, 6), coin_stack(168, 220, 3), front(130, 176, 46, 0)]
    elif n == 4:
        b += [coin_stack(128, 196, 9), coin_stack(62, 222, 5), coin_stack(194, 224, 6),
              front(102, 192, 40, 0), front(164, 200, 36, 1)]
    else:
        b += [path("M 14 238 C 14 172 66 126 128 126 C 190 126 242 172 242 238 Z", fill="#ffcc3d", sw=5),
              path("M 40 200 C 52 170 84 150 116 146", sw=7, stroke="#fff2a0")]
        for x, y in ((60, 214), (96, 192), (140, 180), (180, 204), (118, 222), (204, 228), (44, 232), (160, 232)):
            b.append(ellipse(x, y, 20, 8, fill="#fff2a0", sw=3.5, stroke="#c98a1c"))
        b += [coin_stack(128, 136, 6, r=34), coin_stack(58, 172, 4, r=30), coin_stack(200, 176, 4, r=30),
              front(86, 206, 34, 0), front(172, 212, 32, 1), front(128, 224, 26, 2),
              path(star_d(128, 34, 24, 11, round_=0.18), fill="#fff1a8", sw=4.5)]
    sp = [path(sparkle_d(36, 48, 18), fill=WHITE, sw=4), path(sparkle_d(222, 70, 14), fill="#fff1a8", sw=4)]
    if n >= 3:
        sp.append(path(sparkle_d(214, 150, 11), fill=WHITE, sw=3.5))
    if n >= 4:
        sp.append(path(sparkle_d(44, 140, 11), fill="#fff1a8", sw=3.5))
    return doc(256, 256, "\n".join(glow + b + sp), defs)



# --------------------------------------------------------------------------
# backgrounds, 1920 x 1080 (the figure stands in the middle third, feet near y 930)

BW = 7   # outline width on the big canvases
import random


def tree(x, y, h, crown="#9be3a4", shade="#72cf85", trunk="#c99068", r=150):
    return "\n".join([
        path(f"M {x - 22} {y} C {x - 14} {y - h * 0.4} {x - 16} {y - h * 0.7} {x - 10} {y - h} L {x + 10} {y - h} "
             f"C {x + 16} {y - h * 0.7} {x + 14} {y - h * 0.4} {x + 24} {y} Z", fill=trunk, sw=BW),
        path(blob_d(x, y - h - r * 0.3, r, r * 0.85, n=9, wob=0.07), fill=crown, sw=BW),
        path(blob_d(x + r * 0.25, y - h - r * 0.1, r * 0.55, r * 0.42, n=7, wob=0.05), fill=shade, sw=0, fill_opacity=0.6),
        path(blob_d(x - r * 0.35, y - h - r * 0.65, r * 0.35, r * 0.25, n=7, wob=0.05), fill=WHITE, sw=0, fill_opacity=0.35),
    ])


def bush(x, y, w, h, fill="#8fdc95"):
    return path(f"M {x} {y} C {x - 10} {y - h * 0.8} {x + w * 0.2} {y - h * 1.1} {x + w * 0.35} {y - h * 0.8} "
                f"C {x + w * 0.45} {y - h * 1.3} {x + w * 0.75} {y - h * 1.2} {x + w * 0.75} {y - h * 0.75} "
                f"C {x + w * 0.95} {y - h * 0.9} {x + w + 10} {y - h * 0.4} {x + w} {y} Z", fill=fill, sw=BW)


def small_flower(x, y, r, col):
    out = [circle(x + r * math.cos(a), y + r * math.sin(a), r * 0.8, fill=col, sw=4)
           for a in (math.radians(k * 72 - 90) for k in range(5))]
    out.append(circle(x, y, r * 0.7, fill="#ffe07a", sw=4))
    return "\n".join(out)


def bg_room():
    defs = [lin("wall", 0, 0, 0, 930, [(0, "#ffe3ee"), (1, "#ffd3e4")]),
            lin("floor", 0, 930, 0, 1080, [(0, "#f5cfa6"), (1, "#e9b98b")]),
            lin("win", 0, 170, 0, 560, [(0, "#bfe6ff"), (1, "#e8f7ff")]),
            lin("curt", 0, 120, 0, 640, [(0, "#c9b6ff"), (1, "#ad95f0")]),
            rad("lampglow", 1700, 470, 260, [(0, "#fff4c2", 0.7), (1, "#fff4c2", 0)])]
    b = [rect(0, 0, 1920, 930, fill="url(#wall)", sw=0)]
    for x in range(0, 1920, 160):
        b.append(rect(x + 40, 0, 80, 700, fill=WHITE, sw=0, fill_opacity=0.28))
    for x in range(80, 1920, 160):
        for y in range(60, 660, 120):
            b.append(path(heart_d(x + (40 if (y // 120) % 2 else 0), y, 18), fill="#ffb6d3", sw=0, fill_opacity=0.35))
    # wainscot
    b += [rect(0, 700, 1920, 230, fill="#fff4f7", sw=0),
          rect(-10, 686, 1940, 28, 10, fill="#ffc2d9", sw=BW)]
    for x in range(40, 1920, 240):
        b.append(rect(x, 744, 180, 150, 22, fill="none", sw=5, stroke="#f5c7d8"))
    b.append(line(0, 930, 1920, 930, sw=BW))
    # floor
    b.append(rect(0, 930, 1920, 150, fill="url(#floor)", sw=0))
    for y in (980, 1034):
        b.append(line(0, y, 1920, y, sw=4, stroke="#d9a476"))
    for i, y0 in enumerate((930, 980, 1034)):
        for x in range(120 + i * 130, 1920, 390):
            b.append(line(x, y0, x, y0 + (50 if y0 < 1034 else 46), sw=4, stroke="#d9a476"))
    b.append(line(0, 930, 1920, 930, sw=BW))
    # window on the left, with curtains
    b += [rect(150, 170, 380, 390, 40, fill="url(#win)", sw=BW),
          path(cloud_d(200, 260, 150, 60), fill=WHITE, sw=0, fill_opacity=0.9),
          path(cloud_d(360, 360, 120, 48), fill=WHITE, sw=0, fill_opacity=0.9),
          circle(440, 250, 40, fill="#fff1a8", sw=0),
          line(340, 170, 340, 560, sw=16, stroke="#fffaff"), line(150, 365, 530, 365, sw=16, stroke="#fffaff"),
          line(340, 174, 340, 556, sw=3, stroke="#e3d6ef"), line(154, 365, 526, 365, sw=3, stroke="#e3d6ef"),
          rect(150, 170, 380, 390, 40, sw=BW),
          rect(130, 548, 420, 36, 14, fill="#ffffff", sw=BW),
          path("M 110 120 C 150 300 120 480 80 640 C 130 660 200 650 230 630 C 200 470 230 300 220 120 Z", fill="url(#curt)", sw=BW),
          path("M 570 120 C 530 300 560 480 600 640 C 550 660 480 650 450 630 C 480 470 450 300 460 120 Z", fill="url(#curt)", sw=BW),
          path("M 150 160 C 160 320 150 480 130 620 M 530 160 C 520 320 530 480 550 620", sw=5, stroke="#8f76d8"),
          rect(90, 104, 500, 26, 13, fill="#ffd65e", sw=BW),
          circle(90, 117, 20, fill="#ffd65e", sw=BW), circle(590, 117, 20, fill="#ffd65e", sw=BW)]
    # framed pictures and a shelf on the right
    b += [rect(1440, 150, 170, 200, 22, fill="#fffaf4", sw=BW),
          rect(1462, 172, 126, 156, 12, fill="#cdeeff", sw=4),
          path(heart_d(1525, 252, 70), fill="#ff9ec7", sw=5),
          rect(1660, 200, 150, 130, 22, fill="#fffaf4", sw=BW),
          rect(1680, 220, 110, 90, 10, fill="#e0f7e6", sw=4),
          path(star_d(1735, 266, 32, 15, round_=0.18), fill="#ffd65e", sw=5),
          rect(1420, 430, 420, 26, 10, fill="#f3c49a", sw=BW)]
    for x, h, c in ((1450, 110, "#ffa3cb"), (1486, 96, "#94d3f7"), (1520, 120, "#bea9f5"), (1556, 88, "#94e2b8")):
        b.append(rect(x, 430 - h, 32, h, 8, fill=c, sw=5))
    b += [path("M 1660 430 L 1650 370 L 1730 370 L 1720 430 Z", fill="#ffc195", sw=5),
          path(blob_d(1690, 340, 52, 36, n=7, wob=0.1), fill="#9be3a4", sw=5),
          circle(1790, 400, 28, fill="#fff1a8", sw=5), path(heart_d(1790, 400, 22), fill="#ff9ec7", sw=0)]
    # dresser with lamp
    b += [circle(1700, 470, 260, fill="url(#lampglow)", sw=0),
          rect(1450, 640, 400, 290, 30, fill="#fff4fa", sw=BW),
          rect(1480, 670, 340, 104, 20, fill="#ffe0ee", sw=5), rect(1480, 796, 340, 104, 20, fill="#ffe0ee", sw=5),
          circle(1650, 722, 12, fill="#ffd65e", sw=4), circle(1650, 848, 12, fill="#ffd65e", sw=4),
          rect(1470, 920, 40, 20, 8, fill="#e9b98b", sw=5), rect(1790, 920, 40, 20, 8, fill="#e9b98b", sw=5),
          rect(1682, 540, 36, 100, 10, fill="#bea9f5", sw=BW),
          path("M 1620 540 L 1650 450 L 1750 450 L 1780 540 Z", fill="#fff1a8", sw=BW),
          path("M 1660 470 L 1648 520", sw=6, stroke=WHITE, stroke_opacity=0.8)]
    # plant on the left
    b += [path("M 190 930 L 170 820 L 330 820 L 310 930 Z", fill="#94d3f7", sw=BW),
          rect(160, 800, 180, 34, 14, fill="#bfe6ff", sw=BW),
          path("M 250 800 C 240 720 180 660 150 640 C 200 640 250 690 256 760 C 262 680 300 620 360 600 "
               "C 320 660 280 720 268 800 Z", fill="#94e2b8", sw=BW),
          path("M 240 800 C 200 760 160 756 120 770 C 160 720 220 730 250 780 Z", fill="#7fd6a0", sw=BW)]
    # fairy lights along the top
    b.append(path("M -20 40 Q 480 150 960 50 Q 1440 150 1940 40", sw=4, stroke=OUT_SOFT))
    cols = ["#fff1a8", "#ffc2dd", "#a8e2ff", "#c9b6ff", "#b6efd2"]
    for k in range(25):
        t = k / 24
        seg, u = (0, t * 2) if t < 0.5 else (1, t * 2 - 1)
        x0, x1, cx_ = (-20, 960, 480) if seg == 0 else (960, 1940, 1440)
        y0, y1, cy_ = (40, 50, 150) if seg == 0 else (50, 40, 150)
        x = (1 - u) ** 2 * x0 + 2 * (1 - u) * u * cx_ + u * u * x1
        y = (1 - u) ** 2 * y0 + 2 * (1 - u) * u * cy_ + u * u * y1
        c = cols[k % 5]
        b += [circle(x, y + 22, 26, fill=c, sw=0, fill_opacity=0.35), ellipse(x, y + 20, 11, 15, fill=c, sw=4),
              rect(x - 7, y, 14, 10, 3, fill=OUT_SOFT, sw=0)]
    # rug under the figure
    b += [ellipse(960, 992, 560, 70, fill="#d9ccff", sw=BW),
          ellipse(960, 992, 470, 50, fill="none", sw=5, stroke=WHITE, stroke_dasharray=None)]
    return doc(1920, 1080, "\n".join(b), defs)


def bg_park():
    defs = [lin("sky", 0, 0, 0, 900, [(0, "#a9dcff"), (1, "#e8f8ff")]),
            lin("grass", 0, 880, 0, 1080, [(0, "#a8e59a"), (1, "#86d37f")]),
            rad("sun", 300, 190, 220, [(0, "#fff6c2", 0.9), (1, "#fff6c2", 0)]),
            lin("pathg", 0, 900, 0, 1080, [(0, "#ffe9c7"), (1, "#f6d4a3")])]
    b = [rect(0, 0, 1920, 1080, fill="url(#sky)", sw=0),
         circle(300, 190, 220, fill="url(#sun)", sw=0),
         circle(300, 190, 90, fill="#fff09a", sw=BW),
         path(cloud_d(520, 130, 300, 110), fill=WHITE, sw=BW),
         path(cloud_d(1250, 200, 240, 90), fill=WHITE, sw=BW),
         path(cloud_d(1580, 90, 200, 76), fill=WHITE, sw=BW, fill_opacity=0.9),
         path(cloud_d(880, 330, 160, 60), fill=WHITE, sw=0, fill_opacity=0.7),
         path("M -20 760 C 300 600 600 640 900 720 C 1200 640 1600 580 1940 720 L 1940 1080 L -20 1080 Z", fill="#cdeec3", sw=BW),
         path("M -20 860 C 400 740 700 800 960 840 C 1300 780 1600 760 1940 830 L 1940 1080 L -20 1080 Z", fill="#b5e6a8", sw=BW),
         path("M -20 925 C 500 900 1400 900 1940 925 L 1940 1080 L -20 1080 Z", fill="url(#grass)", sw=BW),
         path("M 760 1080 C 840 1000 880 950 920 918 L 1000 918 C 1040 950 1080 1000 1160 1080 Z", fill="url(#pathg)", sw=BW),
         tree(250, 900, 230, r=170), tree(1690, 900, 260, crown="#a9e8a0", r=190),
         tree(520, 850, 120, crown="#bdecb2", r=90), tree(1420, 840, 110, crown="#bdecb2", r=80),
         bush(20, 940, 280, 110), bush(1600, 950, 300, 120, fill="#9be3a4"),
         ]
    # bench
    b += [rect(1260, 818, 240, 22, 10, fill="#ffc195", sw=BW), rect(1260, 780, 240, 22, 10, fill="#ffc195", sw=BW),
          rect(1250, 856, 260, 26, 10, fill="#ffb07a", sw=BW),
          rect(1276, 882, 18, 60, 6, fill="#bea9f5", sw=5), rect(1466, 882, 18, 60, 6, fill="#bea9f5", sw=5)]
    rnd = random.Random(7)
    for x in list(range(40, 700, 70)) + list(range(1230, 1900, 70)):
        y = 970 + rnd.randint(0, 80)
        b.append(small_flower(x + rnd.randint(-15, 15), y, 11, rnd.choice(["#ffb3d1", "#c8b6ff", "#fff", "#ffd1a3"])))
    for x, y in ((420, 460), (470, 490), (1560, 420)):
        b.append(path(f"M {x} {y} q 12 -14 24 0 q 12 -14 24 0", sw=5))
    b.append(path(sparkle_d(700, 560, 16), fill="#fff1a8", sw=4))
    return doc(1920, 1080, "\n".join(b), defs)


def palm(x, y, h, lean=1):
    segs = []
    for k in range(7):
        t0, t1 = k / 7, (k + 1) / 7
        xa = x + lean * 90 * t0 ** 2
        xb = x + lean * 90 * t1 ** 2
        ya, yb = y - h * t0, y - h * t1
        segs.append(path(f"M {_fmt(xa - 26)} {_fmt(ya)} L {_fmt(xb - 22)} {_fmt(yb)} L {_fmt(xb + 22)} {_fmt(yb + 6)} L {_fmt(xa + 26)} {_fmt(ya + 6)} Z",
                         fill="#e8b482" if k % 2 else "#f2c594", sw=BW))
    tx, ty = x + lean * 90, y - h
    leaves = []
    for ang, ln in ((200, 260), (235, 230), (300, 240), (340, 270), (20, 220), (160, 220)):
        a = math.radians(ang)
        ex, ey = tx + ln * math.cos(a), ty + ln * math.sin(a) * 0.7 + 60
        mx, my = tx + ln * 0.5 * math.cos(a), ty + ln * 0.5 * math.sin(a) * 0.7 - 50
        leaves.append(path(f"M {_fmt(tx)} {_fmt(ty)} Q {_fmt(mx)} {_fmt(my - 40)} {_fmt(ex)} {_fmt(ey)} "
                           f"Q {_fmt(mx)} {_fmt(my + 30)} {_fmt(tx)} {_fmt(ty)} Z", fill="#8fdc95", sw=BW))
        leaves.append(path(f"M {_fmt(tx)} {_fmt(ty)} Q {_fmt(mx)} {_fmt(my - 6)} {_fmt(ex)} {_fmt(ey)}", sw=4, stroke="#5fbf78"))
    nuts = [circle(tx - 16, ty + 14, 20, fill="#c99068", sw=BW), circle(tx + 18, ty + 18, 20, fill="#b97e58", sw=BW)]
    return "\n".join(segs + leaves + nuts)


def umbrella(x, y, rot):
    xs = [-230, -138, -46, 46, 138, 230]
    edge = "M -230 0"
    for k in range(5, 0, -1):
        pass
    scallop = ""
    for k in range(5, 0, -1):
        x0, x1 = xs[k], xs[k - 1]
        scallop += f" Q {_fmt((x0 + x1) / 2)} 34 {x1} 0"
    canopy = "M -230 0 Q -200 -120 0 -125 Q 200 -120 230 0" + scallop + " Z"
    parts = [tube("M 0 -120 L 0 360", 8, "#fff6fb", BW * 0.8),
             path(canopy, fill="#ff9ec7", sw=0)]
    for k in (1, 3):
        x0, x1 = xs[k], xs[k + 1]
        parts.append(path(f"M 0 -125 L {x0} 0 Q {_fmt((x0 + x1) / 2)} 34 {x1} 0 Z", fill=WHITE, sw=0))
    parts += [path("M -150 -60 Q -110 -104 -40 -112", sw=8, stroke=WHITE, stroke_opacity=0.6),
              path(canopy, sw=BW), circle(0, -130, 14, fill="#ffd65e", sw=5)]
    return g(*parts, transform=f"translate({x} {y}) rotate({rot})")


def crescent(cx, cy, r, ox, oy, r2, fill, sw=BW):
    """Moon: the circle (cx, cy, r) minus the circle (cx+ox, cy+oy, r2)."""
    x2, y2 = cx + ox, cy + oy
    d = math.hypot(ox, oy)
    a = (r * r - r2 * r2 + d * d) / (2 * d)
    h = math.sqrt(max(r * r - a * a, 0))
    px, py = cx + a * ox / d, cy + a * oy / d
    p1 = (px - h * oy / d, py + h * ox / d)
    p2 = (px + h * oy / d, py - h * ox / d)
    return path(f"M {_fmt(p1[0])} {_fmt(p1[1])} A {r} {r} 0 1 1 {_fmt(p2[0])} {_fmt(p2[1])} "
                f"A {r2} {r2} 0 0 0 {_fmt(p1[0])} {_fmt(p1[1])} Z", fill=fill, sw=sw)


def bg_beach():
    defs = [lin("sky", 0, 0, 0, 640, [(0, "#9fd8ff"), (1, "#fff1e6")]),
            lin("sea", 0, 620, 0, 860, [(0, "#7ccfe6"), (1, "#b8eef2")]),
            lin("sand", 0, 820, 0, 1080, [(0, "#ffe9c2"), (1, "#ffd9a0")]),
            rad("sun", 1580, 210, 240, [(0, "#fff3c2", 0.9), (1, "#fff3c2", 0)])]
    b = [rect(0, 0, 1920, 660, fill="url(#sky)", sw=0),
         circle(1580, 210, 240, fill="url(#sun)", sw=0),
         circle(1580, 210, 100, fill="#ffe08a", sw=BW),
         path(cloud_d(260, 150, 280, 100), fill=WHITE, sw=BW),
         path(cloud_d(980, 90, 220, 80), fill=WHITE, sw=BW, fill_opacity=0.9),
         path(cloud_d(700, 300, 150, 56), fill=WHITE, sw=0, fill_opacity=0.7),
         rect(-10, 620, 1940, 260, fill="url(#sea)", sw=BW)]
    for y, xs in ((680, (180, 620, 1180, 1700)), (740, (400, 900, 1460)), (790, (120, 700, 1300, 1820))):
        for x in xs:
            b.append(path(f"M {x} {y} q 25 -16 50 0 q 25 -16 50 0", sw=5, stroke=WHITE, stroke_opacity=0.9))
    # sailboat far out on the right
    b += [path("M 1330 640 L 1450 640 L 1430 668 L 1350 668 Z", fill="#ff9ec7", sw=5),
          path("M 1392 636 L 1392 520 L 1448 630 Z", fill=WHITE, sw=5),
          path("M 1386 636 L 1386 546 L 1346 630 Z", fill="#fff1a8", sw=5)]
    foam = "M -20 850"
    for k in range(20):
        foam += f" q 50 -30 100 0"
    b += [path("M -20 860 C 400 830 1500 830 1940 860 L 1940 1080 L -20 1080 Z", fill="url(#sand)", sw=0),
          path(foam + " L 1980 870 L -20 870 Z", fill=WHITE, sw=BW),
          path("M -20 870 C 400 840 1500 840 1940 870 L 1940 1080 L -20 1080 Z", fill="url(#sand)", sw=BW)]
    b += [palm(150, 960, 560, lean=1),
          # umbrella and towel on the right
          path("M 1530 958 L 1560 990 L 1870 990 L 1840 958 Z", fill="#a8e2ff", sw=BW),
          path("M 1580 970 L 1820 970", sw=6, stroke=WHITE),
          umbrella(1660, 610, 8)]
    # beach ball, bucket, shells, starfish
    b += [circle(1420, 950, 56, fill=WHITE, sw=BW),
          path("M 1420 894 C 1390 920 1390 980 1420 1006 C 1372 990 1364 910 1420 894 Z", fill="#ff9ec7", sw=5),
          path("M 1420 894 C 1450 920 1450 980 1420 1006 C 1468 990 1476 910 1420 894 Z", fill="#94d3f7", sw=5),
          path("M 1366 944 C 1400 936 1440 936 1474 944", sw=5), circle(1420, 950, 56, sw=BW),
          path("M 470 960 L 490 1040 L 570 1040 L 590 960 Z", fill="#b6efd2", sw=BW),
          path("M 480 960 C 480 900 580 900 580 960", sw=6),
          path(star_d(360, 1010, 40, 20, round_=0.25, rot=-70), fill="#ffb07a", sw=5),
          path("M 640 1000 C 640 970 690 970 690 1000 Z", fill="#ffd1ea", sw=5),
          path("M 652 998 L 658 978 M 665 998 L 665 974 M 678 998 L 672 978", sw=3),
          path("M 1250 1010 C 1250 980 1300 980 1300 1010 Z", fill="#c9b6ff", sw=5)]
    for x, y in ((900, 300), (960, 270)):
        b.append(path(f"M {x} {y} q 14 -16 28 0 q 14 -16 28 0", sw=5))
    return doc(1920, 1080, "\n".join(b), defs)


def building(x, w, top, col, win="#ffe08a", roof=None, rnd=None, lit=0.6):
    out = [rect(x, top, w, 1000 - top, 14, fill=col, sw=BW)]
    if roof:
        out.append(rect(x - 10, top - 6, w + 20, 30, 12, fill=roof, sw=BW))
    cols = max(1, int((w - 40) // 70))
    gap = (w - cols * 40) / (cols + 1)
    y = top + 60
    while y < 760:
        for c in range(cols):
            wx = x + gap + c * (40 + gap)
            on = rnd.random() < lit
            out.append(rect(wx, y, 40, 54, 8, fill=win if on else "#6d5a95", sw=4))
            if on:
                out.append(line(wx + 20, y + 4, wx + 20, y + 50, sw=3, stroke="#f5c25a"))
        y += 92
    return "\n".join(out)


def streetlamp(x, base=940, h=470):
    top = base - h
    return "\n".join([
        circle(x, top + 24, 90, fill="#fff1b0", sw=0, fill_opacity=0.28),
        circle(x, top + 24, 50, fill="#fff1b0", sw=0, fill_opacity=0.35),
        rect(x - 10, top + 40, 20, h - 40, 8, fill="#6b5a8e", sw=BW),
        rect(x - 26, base - 30, 52, 34, 10, fill="#6b5a8e", sw=BW),
        path(f"M {x - 30} {top + 44} L {x - 22} {top} L {x + 22} {top} L {x + 30} {top + 44} Z", fill="#fff1a8", sw=BW),
        path(f"M {x - 36} {top + 2} L {x} {top - 30} L {x + 36} {top + 2} Z", fill="#6b5a8e", sw=BW),
    ])


def bg_city():
    defs = [lin("sky", 0, 0, 0, 820, [(0, "#6c5aa8"), (0.55, "#d88fb8"), (1, "#ffc99a")]),
            lin("walk", 0, 890, 0, 980, [(0, "#e6d8f0"), (1, "#d3c1e6")]),
            lin("road", 0, 980, 0, 1080, [(0, "#8f80aa"), (1, "#77699a")])]
    rnd = random.Random(3)
    b = [rect(0, 0, 1920, 1080, fill="url(#sky)", sw=0)]
    for _ in range(40):
        x, y = rnd.randint(10, 1910), rnd.randint(10, 330)
        b.append(circle(x, y, rnd.choice([2.5, 3, 4]), fill="#fff6d8", sw=0, fill_opacity=0.8))
    b += [crescent(1520, 170, 56, 26, -20, 46, "#fff3c2"),
          path(cloud_d(300, 260, 260, 70), fill="#f6b8d0", sw=0, fill_opacity=0.6),
          path(cloud_d(1180, 300, 300, 80), fill="#ffc9b0", sw=0, fill_opacity=0.55)]
    # far skyline
    x = -20
    while x < 1940:
        w = rnd.randint(90, 180)
        h = rnd.randint(180, 360)
        b.append(rect(x, 900 - h - 140, w, h + 200, 10, fill="#a48bc9", sw=0, fill_opacity=0.75))
        x += w - 10
    for _ in range(26):
        b.append(rect(rnd.randint(0, 1900), rnd.randint(520, 740), 18, 24, 4, fill="#ffe7a8", sw=0, fill_opacity=0.7))
    # near buildings, left and right
    b += [building(-30, 260, 260, "#c4a3dd", roof="#9b7ec4", rnd=rnd),
          building(220, 300, 420, "#f2a9c4", roof="#d9809f", rnd=rnd),
          building(1400, 280, 380, "#9fc4ea", roof="#7ea3d2", rnd=rnd),
          building(1670, 290, 200, "#c4a3dd", roof="#9b7ec4", rnd=rnd)]
    # shop front with striped awning on the pink building
    b += [rect(250, 760, 240, 170, 10, fill="#fff3e0", sw=BW),
          rect(280, 790, 110, 110, 8, fill="#ffe08a", sw=5), rect(410, 800, 60, 130, 8, fill="#d9809f", sw=5)]
    for k in range(6):
        b.append(path(f"M {236 + k * 45} 740 L {281 + k * 45} 740 L {281 + k * 45} 770 Q {258 + k * 45} 800 {236 + k * 45} 770 Z",
                      fill="#ff9ec7" if k % 2 == 0 else WHITE, sw=5))
    b.append(rect(230, 722, 280, 24, 10, fill="#ff9ec7", sw=BW))
    # cafe window on the blue building
    b += [rect(1430, 780, 220, 150, 12, fill="#fff3e0", sw=BW), rect(1450, 800, 180, 80, 8, fill="#ffe08a", sw=5),
          path(heart_d(1540, 840, 44), fill="#ff9ec7", sw=4)]
    # sidewalk and road
    b += [rect(-10, 930, 1940, 60, fill="url(#walk)", sw=BW),
          rect(-10, 986, 1940, 110, fill="url(#road)", sw=BW)]
    for x in range(0, 1920, 160):
        b.append(line(x + 30, 930, x + 30, 986, sw=3, stroke="#bfa9d6"))
    for x in range(40, 1920, 260):
        b.append(rect(x, 1030, 130, 14, 7, fill="#fff3c2", sw=0, fill_opacity=0.85))
    b += [streetlamp(590), streetlamp(1330),
          bush(1740, 940, 150, 70, fill="#9bd9a8"), bush(40, 940, 150, 70, fill="#9bd9a8")]
    # bunting across the top corners
    for (x0, y0, x1, y1) in ((-20, 420, 520, 470), (1400, 460, 1940, 410)):
        b.append(path(f"M {x0} {y0} Q {(x0 + x1) / 2} {max(y0, y1) + 60} {x1} {y1}", sw=4))
        for k in range(1, 9):
            t = k / 9
            xx = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * (x0 + x1) / 2 + t * t * x1
            yy = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * (max(y0, y1) + 60) + t * t * y1
            c = ["#fff1a8", "#a8e2ff", "#ffc2dd", "#b6efd2"][k % 4]
            b.append(polygon([(xx - 22, yy), (xx + 22, yy), (xx, yy + 44)], fill=c, sw=4))
    return doc(1920, 1080, "\n".join(b), defs)


def bg_stage():
    defs = [lin("wall", 0, 0, 0, 900, [(0, "#34204f"), (1, "#6e3f8c")]),
            lin("curt", 0, 0, 0, 1000, [(0, "#ff86ad"), (1, "#d9457a")]),
            lin("floor", 0, 880, 0, 1080, [(0, "#e6a877"), (1, "#c9875a")]),
            lin("beam", 0, 100, 0, 930, [(0, "#fff6d0", 0.45), (1, "#fff6d0", 0.08)]),
            rad("spot", 960, 950, 420, [(0, "#fff6d0", 0.6), (1, "#fff6d0", 0)])]
    b = [rect(0, 0, 1920, 1080, fill="url(#wall)", sw=0)]
    rnd = random.Random(11)
    for _ in range(26):
        x, y = rnd.randint(380, 1540), rnd.randint(200, 760)
        b.append(path(sparkle_d(x, y, rnd.choice([8, 10, 14])), fill="#ffe6f2", sw=0, fill_opacity=0.35))
    # stage floor
    b += [rect(-10, 900, 1940, 190, fill="url(#floor)", sw=BW)]
    for k in range(-8, 9):
        b.append(line(960 + k * 60, 900, 960 + k * 150, 1080, sw=3.5, stroke="#b77a50"))
    b.append(ellipse(960, 950, 420, 90, fill="url(#spot)", sw=0))
    # spotlight beams
    for sx, ex, w in ((520, 760, 260), (1400, 1160, 260), (960, 960, 330)):
        b.append(polygon([(sx - 30, 120), (sx + 30, 120), (ex + w, 960), (ex - w, 960)], fill="url(#beam)", sw=0))
    for sx in (520, 960, 1400):
        b += [rect(sx - 40, 80, 80, 70, 20, fill="#5b4a7a", sw=BW), ellipse(sx, 150, 34, 14, fill="#fff6d0", sw=5)]
    # curtains
    for side in (0, 1):
        t = None if side == 0 else "translate(1920 0) scale(-1 1)"
        cur = [path("M -10 0 L 330 0 C 300 260 260 520 300 620 C 250 700 250 900 300 1000 L -10 1000 Z", fill="url(#curt)", sw=BW),
               path("M 80 0 C 70 300 60 700 80 1000 M 170 0 C 160 300 140 600 150 800 M 250 0 C 230 200 220 420 240 560",
                    sw=6, stroke="#c2366c"),
               path("M 120 20 C 110 300 110 600 120 980", sw=10, stroke=WHITE, stroke_opacity=0.2),
               path("M 220 600 C 260 620 300 620 330 600 L 320 650 C 290 670 250 670 214 650 Z", fill="#ffd65e", sw=BW)]
        b.append(g(*cur, transform=t) if t else g(*cur))
    # valance with fringe and bulbs
    val = "M -10 -10 L 1930 -10 L 1930 120"
    for k in range(12):
        x0 = 1930 - k * 161.7
        val += f" Q {_fmt(x0 - 80)} 210 {_fmt(x0 - 161.7)} 120"
    val += " Z"
    b += [path(val, fill="url(#curt)", sw=BW)]
    for k in range(12):
        x0 = 1930 - k * 161.7 - 80.8
        b.append(path(f"M {_fmt(x0 - 50)} 140 Q {_fmt(x0)} 186 {_fmt(x0 + 50)} 140", sw=8, stroke="#ffd65e"))
    b.append(rect(-10, 40, 1940, 22, fill="#ffd65e", sw=BW))
    for k in range(24):
        x = 40 + k * 80
        b += [circle(x, 51, 16, fill="#fff6d0", sw=0, fill_opacity=0.5), circle(x, 51, 8, fill="#fffbe6", sw=3)]
    # stage front edge
    b += [rect(-10, 1020, 1940, 70, fill="#8a4f9e", sw=BW)]
    for k in range(20):
        x = 48 + k * 96
        b.append(path(star_d(x, 1050, 18, 8, round_=0.2), fill="#ffd65e", sw=3.5))
    return doc(1920, 1080, "\n".join(b), defs)


def bg_night():
    defs = [lin("sky", 0, 0, 0, 940, [(0, "#1d2257"), (0.6, "#453f8f"), (1, "#8b6fbe")]),
            rad("moon", 1560, 220, 260, [(0, "#fff6c2", 0.45), (1, "#fff6c2", 0)]),
            lin("hill1", 0, 700, 0, 960, [(0, "#5a4fa0"), (1, "#4a4190")]),
            lin("hill2", 0, 820, 0, 1080, [(0, "#3e3a84"), (1, "#2f2c6e")])]
    rnd = random.Random(5)
    b = [rect(0, 0, 1920, 1080, fill="url(#sky)", sw=0),
         circle(1560, 220, 260, fill="url(#moon)", sw=0),
         crescent(1560, 220, 110, 50, -36, 92, "#fff3b8"),
         circle(1488, 262, 11, fill="#f5e08a", sw=0), circle(1526, 300, 7, fill="#f5e08a", sw=0)]
    for _ in range(120):
        x, y = rnd.randint(10, 1910), rnd.randint(10, 720)
        b.append(circle(x, y, rnd.choice([2, 2.5, 3, 4]), fill="#fffbe6", sw=0, fill_opacity=rnd.choice([0.5, 0.7, 0.9])))
    for x, y, r, c in ((200, 160, 26, "#fff1a8"), (420, 330, 16, "#ffd1ea"), (760, 120, 20, "#fff1a8"),
                       (1160, 200, 16, "#c9e8ff"), (1280, 420, 22, "#fff1a8"), (1820, 480, 18, "#ffd1ea"),
                       (90, 520, 18, "#c9e8ff"), (640, 560, 14, "#fff1a8"), (1740, 90, 16, "#fff1a8")):
        b.append(path(sparkle_d(x, y, r), fill=c, sw=5))
    # shooting star
    b += [path("M 380 120 L 640 250", sw=10, stroke="#fff6d0", stroke_opacity=0.5),
          path(star_d(380, 118, 24, 11, round_=0.2), fill="#fff1a8", sw=5)]
    b += [path(cloud_d(900, 420, 260, 70), fill="#8a7bc8", sw=0, fill_opacity=0.45),
          path(cloud_d(160, 640, 220, 60), fill="#a08ad0", sw=0, fill_opacity=0.4),
          path("M -20 820 C 300 680 620 720 900 800 C 1200 700 1600 660 1940 780 L 1940 1080 L -20 1080 Z", fill="url(#hill1)", sw=BW),
          path("M -20 930 C 600 900 1300 900 1940 930 L 1940 1080 L -20 1080 Z", fill="url(#hill2)", sw=BW)]
    # pines and a little house with a lit window
    for x, h in ((120, 300), (250, 220), (1720, 320), (1850, 240)):
        b.append(path(f"M {x} {930 - h} L {x + h * 0.35} {930 - h * 0.2} L {x - h * 0.35} {930 - h * 0.2} Z", fill="#2c3f6e", sw=BW))
        b.append(rect(x - 12, 930 - h * 0.2, 24, h * 0.2, 4, fill="#4a3a5e", sw=BW))
    b += [rect(1470, 700, 150, 110, 10, fill="#7d6bb8", sw=BW),
          path("M 1450 708 L 1545 630 L 1640 708 Z", fill="#c96f9c", sw=BW),
          rect(1500, 730, 40, 40, 6, fill="#ffe08a", sw=4), rect(1560, 740, 34, 70, 6, fill="#5a4b90", sw=4),
          circle(1520, 750, 50, fill="#ffe08a", sw=0, fill_opacity=0.18)]
    # fireflies
    for _ in range(22):
        x = rnd.choice([rnd.randint(40, 560), rnd.randint(1360, 1880)])
        y = rnd.randint(820, 1040)
        b += [circle(x, y, 14, fill="#fff3a0", sw=0, fill_opacity=0.25), circle(x, y, 5, fill="#fff8c8", sw=0)]
    return doc(1920, 1080, "\n".join(b), defs)


def menubg():
    defs = [lin("sky", 0, 0, 0, 1080, [(0, "#ffd9ec"), (0.55, "#f1ddff"), (1, "#d8e8ff")]),
            rad("glow", 960, 520, 700, [(0, "#ffffff", 0.8), (1, "#ffffff", 0)])]
    b = [rect(0, 0, 1920, 1080, fill="url(#sky)", sw=0)]
    for k in range(18):
        a0 = math.radians(k * 20)
        a1 = math.radians(k * 20 + 10)
        b.append(polygon([(960, 520), (960 + 1400 * math.cos(a0), 520 + 1400 * math.sin(a0)),
                          (960 + 1400 * math.cos(a1), 520 + 1400 * math.sin(a1))], fill=WHITE, sw=0, fill_opacity=0.18))
    b.append(ellipse(960, 520, 760, 520, fill="url(#glow)", sw=0))
    # clouds along the bottom
    b += [path("M -20 1080 L -20 930 C 60 850 180 860 220 900 C 260 820 420 820 460 900 C 520 860 600 880 620 940 "
               "C 700 920 760 960 760 1080 Z", fill=WHITE, sw=BW),
          path("M 1940 1080 L 1940 920 C 1860 840 1740 850 1700 890 C 1660 810 1500 810 1460 890 C 1400 850 1320 870 1300 930 "
               "C 1220 910 1160 950 1160 1080 Z", fill=WHITE, sw=BW),
          path("M 700 1080 C 720 1010 800 990 860 1020 C 900 970 1020 970 1060 1020 C 1120 990 1200 1010 1220 1080 Z",
               fill="#fff6fb", sw=BW)]
    # bunting across the top
    for (x0, x1) in ((-20, 980), (940, 1940)):
        b.append(path(f"M {x0} 20 Q {(x0 + x1) / 2} 160 {x1} 20", sw=5))
        for k in range(1, 12):
            t = k / 12
            xx = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * (x0 + x1) / 2 + t * t * x1
            yy = (1 - t) ** 2 * 20 + 2 * (1 - t) * t * 160 + t * t * 20
            c = ["#ffa3cb", "#fff1a8", "#a8e2ff", "#b6efd2", "#c9b6ff"][k % 5]
            b.append(path(f"M {_fmt(xx - 28)} {_fmt(yy - 4)} L {_fmt(xx + 28)} {_fmt(yy - 4)} L {_fmt(xx)} {_fmt(yy + 56)} Z", fill=c, sw=5))
    # floating hearts, stars, sparkles and balloons near the edges
    items = [("heart", 140, 300, 120, -14, "#ffa3cb"), ("heart", 1790, 340, 100, 12, "#c9b6ff"),
             ("star", 330, 560, 70, 0, "#fff1a8"), ("star", 1610, 620, 60, 0, "#fff1a8"),
             ("heart", 260, 800, 70, 10, "#a8e2ff"), ("heart", 1680, 820, 80, -10, "#ffa3cb"),
             ("star", 1820, 180, 40, 0, "#ffc2dd"), ("star", 90, 620, 40, 0, "#b6efd2")]
    for kind, x, y, sz, rot, c in items:
        if kind == "heart":
            b.append(path(heart_d(x, y, sz, rot=rot), fill=c, sw=BW))
            b.append(path(f"M {x - sz * 0.3} {y - sz * 0.18} Q {x - sz * 0.28} {y - sz * 0.32} {x - sz * 0.14} {y - sz * 0.34}",
                          sw=7, stroke=WHITE, stroke_opacity=0.8))
        else:
            b.append(path(star_d(x, y, sz, sz * 0.47, round_=0.18), fill=c, sw=BW))
    for x, y, c in ((450, 250, "#ffd1ea"), (1480, 240, "#a8e2ff")):
        b += [path(f"M {x} {y + 100} C {x - 20} {y + 150} {x + 20} {y + 180} {x} {y + 240}", sw=5),
              ellipse(x, y, 70, 84, fill=c, sw=BW), path(f"M {x - 10} {y + 82} L {x + 10} {y + 82} L {x + 14} {y + 100} L {x - 14} {y + 100} Z", fill=c, sw=5),
              path(f"M {x - 40} {y - 30} Q {x - 34} {y - 60} {x - 10} {y - 68}", sw=9, stroke=WHITE, stroke_opacity=0.75)]
    rnd = random.Random(9)
    for _ in range(40):
        x = rnd.randint(20, 1900)
        y = rnd.randint(140, 1000)
        if 560 < x < 1360 and 200 < y < 900:
            continue
        b.append(path(sparkle_d(x, y, rnd.choice([10, 14, 18, 24])), fill=WHITE, sw=0, fill_opacity=0.9))
    for _ in range(30):
        x = rnd.randint(20, 1900)
        y = rnd.randint(140, 1000)
        if 560 < x < 1360 and 200 < y < 900:
            continue
        b.append(circle(x, y, rnd.choice([5, 7, 9]), fill=rnd.choice(["#ffffff", "#fff1a8", "#ffc2dd"]), sw=0, fill_opacity=0.85))
    return doc(1920, 1080, "\n".join(b), defs)


# --------------------------------------------------------------------------
# house ads: the interstitial's promo poster and the little "Ad" tag


def ad_promo():
    """The house interstitial's poster: a sunburst in mint and pink, confetti, and a stage
    card where the overlay stands three dressed characters under the logo."""
    defs = [lin("ap_sky", 0, 0, 0, 1080, [(0, "#c9f3e2"), (0.5, "#e6f0ff"), (1, "#ffd9ec")]),
            rad("ap_glow", 960, 600, 760, [(0, "#ffffff", 0.85), (1, "#ffffff", 0)]),
            lin("ap_card", 0, 330, 0, 1000, [(0, "#fffafc"), (1, "#ffe3f0")])]
    b = [rect(0, 0, 1920, 1080, fill="url(#ap_sky)", sw=0)]
    for k in range(24):
        a0, a1 = math.radians(k * 15), math.radians(k * 15 + 7.5)
        b.append(polygon([(960, 600), (960 + 1500 * math.cos(a0), 600 + 1500 * math.sin(a0)),
                          (960 + 1500 * math.cos(a1), 600 + 1500 * math.sin(a1))], fill=WHITE, sw=0, fill_opacity=0.22))
    b.append(ellipse(960, 600, 820, 560, fill="url(#ap_glow)", sw=0))
    # the stage card the figures stand on
    b += [rect(380, 352, 1160, 660, 80, fill="#f3b6d2", sw=0),
          rect(380, 340, 1160, 650, 80, fill="url(#ap_card)", sw=0),
          path("M 460 372 Q 620 356 860 360", sw=10, stroke=WHITE, stroke_opacity=0.9),
          ellipse(960, 900, 470, 56, fill="#ffc9e2", sw=0, fill_opacity=0.7),
          rect(380, 340, 1160, 660, 80, sw=BW)]
    # confetti and shapes around the card
    rnd = random.Random(23)
    cols = ["#ffa3cb", "#fff1a8", "#a8e2ff", "#b6efd2", "#c9b6ff", "#ffc195"]
    for _ in range(70):
        x, y = rnd.randint(20, 1900), rnd.randint(20, 1060)
        if 340 < x < 1580 and 300 < y < 1030:
            continue
        kind = rnd.random()
        c = rnd.choice(cols)
        if kind < 0.4:
            w, h, r = rnd.randint(14, 26), rnd.randint(30, 46), rnd.randint(-50, 50)
            b.append(g(rect(-w / 2, -h / 2, w, h, 6, fill=c, sw=4), transform=f"translate({x} {y}) rotate({r})"))
        elif kind < 0.7:
            b.append(circle(x, y, rnd.randint(9, 16), fill=c, sw=4))
        else:
            b.append(path(sparkle_d(x, y, rnd.randint(14, 26)), fill=WHITE, sw=4))
    for kind, x, y, sz, rot, c in (("heart", 200, 300, 150, -14, "#ffa3cb"), ("heart", 1730, 260, 130, 12, "#c9b6ff"),
                                   ("star", 230, 800, 90, 0, "#fff1a8"), ("star", 1700, 820, 100, 0, "#fff1a8"),
                                   ("heart", 1790, 620, 80, -8, "#a8e2ff"), ("heart", 120, 560, 70, 10, "#b6efd2")):
        if kind == "heart":
            b.append(path(heart_d(x, y, sz, rot=rot), fill=c, sw=BW))
            b.append(path(f"M {x - sz * 0.3} {y - sz * 0.18} Q {x - sz * 0.28} {y - sz * 0.32} {x - sz * 0.14} {y - sz * 0.34}",
                          sw=8, stroke=WHITE, stroke_opacity=0.8))
        else:
            b.append(path(star_d(x, y, sz, sz * 0.47, round_=0.18), fill=c, sw=BW))
    # the ribbon under the card that the tagline sits on
    b += [path("M 470 930 L 1450 930 L 1490 975 L 1450 1020 L 470 1020 L 430 975 Z", fill=BERRY[1], sw=BW),
          path("M 500 938 L 1420 938", sw=4, stroke=WHITE, stroke_opacity=0.4)]
    return doc(1920, 1080, "\n".join(b), defs)


def ad_tag():
    """The rounded tag that marks a house ad; the overlay writes "Ad" on it."""
    defs = [lin("at", 0, 6, 0, 70, [(0, "#fff6c2"), (1, "#ffd65e")])]
    b = [rect(6, 10, 148, 60, 30, fill="#e6a62a", sw=0),
         rect(6, 6, 148, 58, 29, fill="url(#at)", sw=0),
         path("M 20 28 Q 24 17 38 14", sw=5, stroke=WHITE, stroke_opacity=0.8),
         rect(6, 6, 148, 64, 32, sw=5)]
    return doc(160, 76, "\n".join(b), defs)


def ad_countdown():
    """Where an interstitial's close button will show: a plum candy button, plain in the
    middle, that the overlay writes the seconds left on."""
    defs = [lin("cd", 0, 10, 0, 112, [(0, "#7a5a80"), (1, "#5c3f63")])]
    b = [circle(64, 64, 57, fill="#3a2540", sw=0),
         circle(64, 61, 52, fill="url(#cd)", sw=0),
         path("M 30 40 C 38 22 62 14 82 18", sw=6, stroke=WHITE, stroke_opacity=0.5),
         circle(64, 64, 57, sw=5)]
    return doc(128, 128, "\n".join(b), defs)


def app_icon():
    """The game's own icon (window, desktop menu): a sparkling dress on a rounded tile."""
    defs = [lin("tile", 0, 8, 0, 120, [(0, "#ffe0ee"), (0.55, "#ffb3d4"), (1, "#c9b6ff")]),
            lin("dress", 0, 30, 0, 104, [(0, "#fff1f7"), (1, "#ff8cc0")])]
    b = [rect(8, 10, 112, 112, 28, fill="#9a86f0", sw=0),
         rect(8, 6, 112, 112, 28, fill="url(#tile)", sw=0),
         path("M 24 34 C 28 20 42 14 58 14", sw=6, stroke=WHITE, stroke_opacity=0.75),
         rect(8, 6, 112, 116, 28, sw=5),
         path("M 50 26 L 54 42 M 78 26 L 74 42", sw=ISW + 1),
         path("M 52 40 Q 64 49 76 40 L 78 58 L 100 100 Q 64 112 28 100 L 50 58 Z", fill="url(#dress)", sw=ISW),
         path("M 50 58 L 78 58", sw=ISW), path(heart_d(64, 50, 11), fill=WHITE, sw=0),
         path("M 42 94 L 49 76 M 64 102 L 64 78 M 86 94 L 79 76", sw=3, stroke="#ec74a8"),
         sparkle(100, 30, 13, fill="#fff1a8", sw=3.5),
         sparkle(26, 66, 9, fill=WHITE, sw=3),
         sparkle(104, 66, 6, fill=WHITE, sw=0)]
    return doc(128, 128, "\n".join(b), defs)


BACKGROUNDS = [bg_room, bg_park, bg_beach, bg_city, bg_stage, bg_night]


# --------------------------------------------------------------------------
# keeping looks: the photo-album button, the popups' boards, the gallery's board and cards


def album_glyph():
    """A little camera with a heart on its lens: save to the photo album."""
    return "\n".join([
        path(round_poly([(46, 40), (54, 30), (74, 30), (82, 40)], 0.2), fill=WHITE, sw=ISW),
        rect(24, 40, 80, 56, 12, fill=WHITE, sw=ISW),
        circle(64, 68, 20, fill="#cdeeff", sw=ISW),
        path(heart_d(64, 70, 16), fill="#ff8fbf", sw=3),
        circle(92, 50, 4.5, fill="#ffd65e", sw=3),
        path("M 34 50 L 42 50", sw=4, stroke=OUT_SOFT)])


# Where a stored look's picture sits on its gallery card (assets/scenes/Gallery.json places
# the look, the screen it was made on scaled down, on the same rectangle).
LOOK_PHOTO = (18, 16, 336, 189)


def look_card(w=372, h=227, photo=LOOK_PHOTO):
    """The frame of one stored look in the gallery: a card around the look's picture."""
    defs = [lin("lc", 0, 8, 0, h - 8, [(0, "#ffffff"), (0.7, "#fff4fa"), (1, "#fde3f0")])]
    px, py, pw, ph = photo
    b = [rect(8, 14, w - 16, h - 22, 18, fill="#efc6dc", sw=0),
         rect(8, 8, w - 16, h - 24, 18, fill="url(#lc)", sw=0),
         rect(px - 2, py - 2, pw + 4, ph + 4, 3, sw=4),
         rect(8, 8, w - 16, h - 16, 18, sw=6)]
    return doc(w, h, "\n".join(b), defs)


def write_looks_art():
    defs, base = button("peach", "album")
    write("assets/ui/album.svg", doc(128, 128, "\n".join([base, album_glyph()]), defs))
    write("assets/ui/sheet.svg", wardrobe(560, 720))
    write("assets/ui/galleryboard.svg", wardrobe(1640, 860))
    write("assets/ui/lookcard.svg", look_card())


# --------------------------------------------------------------------------
# button glyphs: the Accept and Back buttons of the device in use, shown beside the focused
# button. Letters are drawn as strokes (no text in the pictures).

GLYPH_LETTERS = {
    "A": "M22 45 L32 19 L42 45 M25.5 36 H38.5",
    "B": ("M24 19 V45 M24 19 H33 Q40.5 19 40.5 25.5 Q40.5 32 33 32 H24 "
          "M33 32 Q42 32 42 38.5 Q42 45 33 45 H24"),
}


def pad_glyph(fill, shade, mark, letter=None, shape=None):
    """A round controller button in a pastel fill with a plum outline, and its mark."""
    body = [
        circle(32, 34, 26, fill=shade, sw=0),
        circle(32, 31, 26, fill=fill, sw=4),
        path("M16 22 Q22 12 34 11", sw=3.5, stroke=WHITE, stroke_opacity=0.8),
    ]
    if letter:
        body.append(path(GLYPH_LETTERS[letter], sw=6, stroke=mark))
    elif shape == "cross":
        body.append(path("M22 21 L42 41 M42 21 L22 41", sw=6, stroke=mark))
    elif shape == "circle":
        body.append(circle(32, 31, 11, sw=6, stroke=mark))
    return doc(64, 64, "\n".join(body))


def key_glyph(mark_paths, w=96):
    """A keyboard key: a cream cap over its blush side, the key's mark in plum."""
    body = [
        rect(4, 8, w - 8, 52, rx=12, fill="#e9b8cc", sw=4),
        rect(4, 4, w - 8, 46, rx=12, fill="#fff4ea", sw=4),
        path(f"M14 12 H{w - 20}", sw=3, stroke=WHITE, stroke_opacity=0.9),
    ]
    body += [path(d, sw=5, stroke=OUT) for d in mark_paths]
    return doc(w, 64, "\n".join(body))


def write_glyphs():
    # Xbox: A green, B red, each letter a deeper shade of its button.
    write("assets/ui/glyph_xbox_a.svg", pad_glyph("#a8e0b0", "#6fb27e", "#2f7a45", letter="A"))
    write("assets/ui/glyph_xbox_b.svg", pad_glyph("#f7a8a8", "#d27878", "#a83a3a", letter="B"))
    # PlayStation: the cross (south) and the circle (east) on pale buttons.
    write("assets/ui/glyph_ps_cross.svg", pad_glyph("#e4ecfb", "#aab8d8", "#5b86d6", shape="cross"))
    write("assets/ui/glyph_ps_circle.svg", pad_glyph("#fbe6ea", "#d8aab4", "#d65b6f", shape="circle"))
    # Nintendo: the south button is labelled B, the east one A; plain lavender buttons.
    write("assets/ui/glyph_nintendo_b.svg", pad_glyph("#ece4f6", "#b9a9cf", OUT, letter="B"))
    write("assets/ui/glyph_nintendo_a.svg", pad_glyph("#ece4f6", "#b9a9cf", OUT, letter="A"))
    # The keyboard: Enter (a return arrow) and Esc.
    write("assets/ui/glyph_key_enter.svg", key_glyph(["M66 16 V31 H32", "M40 23 L32 31 L40 39"]))
    write("assets/ui/glyph_key_esc.svg", key_glyph([
        "M32 15 H21 V39 H32 M21 27 H29",
        "M51 18 Q48 15 44.5 15 Q38 15 38 21 Q38 26 44.5 27 Q51 28 51 33.5 Q51 39 44.5 39 Q40 39 37.5 36",
        "M75 18 Q72 15 68 15 Q58 15 58 27 Q58 39 68 39 Q72 39 75 36",
    ]))


# --------------------------------------------------------------------------
# a sticker carried with the keys or a controller: its shadow on the scene while it is lifted,
# and the card beside it that holds a glyph and its word ("Put down", "Put back").

CHIP_W, CHIP_H = 232, 64


def lift_shadow():
    """A soft plum shadow, rings of faint fill darker towards the middle."""
    rings = ((97, 0.08), (89, 0.09), (79, 0.1), (67, 0.11), (53, 0.12))
    body = [circle(100, 100, r, fill=OUT, sw=0, fill_opacity=o) for r, o in rings]
    return doc(200, 200, "\n".join(body))


def glyph_chip():
    """A cream card with the plum outline, lying on its own faint shadow."""
    w, h = CHIP_W, CHIP_H
    body = [
        rect(3, 6, w - 6, h - 8, rx=18, fill=OUT, sw=0, fill_opacity=0.22),
        rect(3, 3, w - 6, h - 9, rx=18, fill="#fff4ea", sw=3.5),
        path(f"M20 10 H{w - 24}", sw=3, stroke=WHITE, stroke_opacity=0.9),
    ]
    return doc(w, h, "\n".join(body))


def write_lift_art():
    write("assets/ui/lift_shadow.svg", lift_shadow())
    write("assets/ui/glyph_chip.svg", glyph_chip())


def main():
    for i, fn in enumerate(STICKERS, 1):
        write(f"assets/Deco/extrass/e{i}.svg", fn())
    for name, pal in ICONS:
        write(f"assets/ui/{name}.svg", icon(name, pal))
    write("assets/ui/logo.svg", logo())
    write("assets/ui/popup.svg", popup())
    write("assets/ui/panel.svg", panel())
    write("assets/ui/wardrobe.svg", wardrobe())
    write("assets/ui/coinbadge.svg", coinbadge())
    write("assets/ui/button_wide.svg", button_wide())
    write("assets/ui/itemslot.svg", itemslot())
    write("assets/ui/charcard.svg", char_card())
    write("assets/ui/worn.svg", worn_mark())
    write("assets/ui/cancel.svg", cancel())
    write("assets/ui/icon.svg", app_icon())
    for n in range(1, 6):
        write(f"assets/ui/reward{n}.svg", reward(n))
    write("assets/ui/menubg.svg", menubg())
    write("assets/ui/ad_promo.svg", ad_promo())
    write("assets/ui/ad_tag.svg", ad_tag())
    write("assets/ui/ad_countdown.svg", ad_countdown())
    for i, fn in enumerate(BACKGROUNDS, 1):
        write(f"assets/Deco/bg/bk{i}.svg", fn())
    write_looks_art()
    write_glyphs()
    write_lift_art()


if __name__ == "__main__":
    main()
