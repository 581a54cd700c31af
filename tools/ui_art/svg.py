"""A tiny SVG writer: elements, gradients, the document, and write(), which refuses
what the game's rasterizer does not draw.
"""
import os
import re
import sys

from .palette import OUT

# The repository's root: write() takes its paths from there.
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def fmt(v):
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
        out.append(f'{k}="{fmt(v)}"')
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
    return el("polygon", points=fmt_pts(pts), fill=fill, **stroke_kw(kw, sw, stroke))


def polyline(pts, sw=5, stroke=OUT, **kw):
    return el("polyline", points=fmt_pts(pts), fill="none", stroke=stroke, stroke_width=sw, **kw)


def fmt_pts(pts):
    return " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in pts)


def g(*children, transform=None, **kw):
    inner = "\n".join(c for c in children if c)
    return f"<g {_attrs(dict(transform=transform, **kw))}>\n{inner}\n</g>"


def lin(id_, x1, y1, x2, y2, stops):
    s = "".join(_stop(*st) for st in stops)
    return (f'<linearGradient id="{id_}" gradientUnits="userSpaceOnUse" '
            f'x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}">{s}</linearGradient>')


def rad(id_, cx, cy, r, stops, fx=None, fy=None):
    s = "".join(_stop(*st) for st in stops)
    f = ""
    if fx is not None:
        f = f' fx="{fmt(fx)}" fy="{fmt(fy)}"'
    return (f'<radialGradient id="{id_}" gradientUnits="userSpaceOnUse" '
            f'cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"{f}>{s}</radialGradient>')


def _stop(off, color, op=None):
    o = f' stop-opacity="{fmt(op)}"' if op is not None else ""
    return f'<stop offset="{fmt(off)}" stop-color="{color}"{o}/>'


def doc(w, h, body, defs=()):
    d = ""
    if defs:
        d = "<defs>\n" + "\n".join(defs) + "\n</defs>\n"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" '
            f'width="{w}" height="{h}">\n{d}'
            f'<g stroke-linejoin="round" stroke-linecap="round">\n{body}\n</g>\n</svg>\n')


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
