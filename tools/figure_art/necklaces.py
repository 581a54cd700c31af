"""The necklaces (Deco/necklace), hanging from the neck."""
import math

from .drawing import bow
from .geom import OUTLINE, Svg, flower_pts, heart_pts, spline, star_pts
from .measure import CX
from .palette import CORAL, GOLD, LAV, LEMON, MINT, PINK, ROSE, SKY, WHITE


def chain_pts(depth=60, half=30, y0=418, n=24):
    """A chain hanging from the sides of the neck: the lower half of an ellipse, evenly spaced."""
    pts = []
    for k in range(n + 1):
        a = math.radians(-8 + 196 * k / n)
        pts.append((CX + half * math.cos(a), y0 - 8 + depth * math.sin(a)))
    return list(reversed(pts))


def make_necklaces():
    out = {}
    svg = Svg()
    for (x, y) in chain_pts(56, 30, 416, 15):
        svg.circle(x, y, 7.5, "#fffaf6", OUTLINE, 3)
        svg.circle(x - 2.5, y - 2.5, 2.2, WHITE)
    out["n1"] = svg

    svg = Svg()
    c = chain_pts(62, 27, 414)
    svg.line(c, OUTLINE, 7)
    svg.line(c, GOLD["base"], 3.5)
    svg.shape(heart_pts(CX, 488, 20), ROSE["base"], OUTLINE, 4)
    svg.shape(heart_pts(CX - 6, 482, 6), WHITE, op=0.7)
    out["n2"] = svg

    svg = Svg()
    band_pts = spline([(276, 384, "c"), (324, 384, "c"), (325, 402, "c"), (275, 402, "c")], n=2)
    svg.shape(band_pts, LAV["shade"], OUTLINE, 4)
    bow(svg, CX, 394, 18, LAV)
    svg.shape(heart_pts(CX, 426, 9), GOLD["base"], OUTLINE, 3)
    svg.line([(CX, 404), (CX, 414)], OUTLINE, 3)
    out["n3"] = svg

    svg = Svg()
    c = chain_pts(76, 27, 414)
    svg.line(c, OUTLINE, 7)
    svg.line(c, "#e9e4ee", 3.5)
    svg.shape(star_pts(CX, 506, 24), LEMON["base"], OUTLINE, 4)
    svg.shape(star_pts(CX - 5, 500, 7), WHITE, op=0.8)
    out["n4"] = svg

    svg = Svg()
    cols = [CORAL["base"], LEMON["base"], MINT["base"], SKY["base"], LAV["base"], PINK["base"]]
    for k, (x, y) in enumerate(chain_pts(58, 31, 414, 12)):
        if k % 2 == 0:
            svg.circle(x, y, 9, cols[(k // 2) % len(cols)], OUTLINE, 3)
        else:
            svg.shape(spline([(x - 6, y, "c"), (x, y - 7, "c"), (x + 6, y, "c"), (x, y + 7, "c")], n=2),
                      cols[(k + 3) % len(cols)], OUTLINE, 3)
    out["n5"] = svg

    svg = Svg()
    for k, (x, y) in enumerate(chain_pts(60, 34, 412, 9)):
        col = [PINK["base"], WHITE, LEMON["base"]][k % 3]
        svg.shape(flower_pts(x, y, 14, rot=k * 20), col, OUTLINE, 3)
        svg.circle(x, y, 4.5, CORAL["base"] if col != PINK["base"] else LEMON["base"])
    out["n6"] = svg
    return out
