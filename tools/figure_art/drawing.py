"""Drawing bits shared by the garments: patterns, stripes, shading, seams, bows, buttons."""
import math

from .geom import OUTLINE, OW, band, clip, flower_pts, heart_pts, mirror, scatter, spline, star_pts
from .palette import WHITE


def pattern(svg, piece, kind, color, step=44, size=9, op=1.0, seed=1, margin=None):
    """Dots, stars, hearts or flowers spread over a piece, all kept inside it."""
    if not piece or len(piece) < 3:
        return
    m = size + 5 if margin is None else margin
    for (x, y) in scatter(piece, step, m, jitter=step * 0.15, seed=seed):
        if kind == "dots":
            svg.circle(x, y, size, color, op=op)
        elif kind == "stars":
            svg.shape(star_pts(x, y, size * 1.3), color, op=op)
        elif kind == "hearts":
            svg.shape(heart_pts(x, y, size), color, op=op)
        elif kind == "flowers":
            svg.shape(flower_pts(x, y, size * 1.2, rot=x * 7), color, op=op)
            svg.circle(x, y, size * 0.38, "#fff3b0")


def stripes(svg, piece, color, width, gap, angle=0.0, op=1.0, start=None):
    """Stripes across a piece, clipped to it; angle 0 is horizontal."""
    if not piece or len(piece) < 3:
        return
    a = math.radians(angle)
    nx, ny = -math.sin(a), math.cos(a)
    vals = [nx * p[0] + ny * p[1] for p in piece]
    v = (min(vals) if start is None else start)
    while v < max(vals):
        svg.shape(band(piece, nx, ny, v, v + width), color, op=op)
        v += width + gap


def side_shade(svg, piece, color, x_from, slant=0.0, op=1.0):
    """Shadow on the right side of a piece: the part right of a (slanted) line through x_from."""
    # x - slant*y >= x_from  <=>  -x + slant*y <= -x_from
    svg.shape(clip(piece, -1.0, slant, -x_from), color, op=op)


def left_light(svg, piece, color, x_to, slant=0.0, op=0.7):
    svg.shape(clip(piece, 1.0, -slant, x_to), color, op=op)


def seam(svg, pts, color=OUTLINE, sw=3.5, op=None):
    svg.curve(pts, color, sw, op)


def bow(svg, cx, cy, s, p, knot=True):
    left = spline([(cx, cy), (cx - 1.2 * s, cy - 0.75 * s), (cx - 1.35 * s, cy + 0.1 * s),
                   (cx - 1.1 * s, cy + 0.8 * s)], n=8)
    right = mirror(left, cx)
    tail_l = [(cx - 0.1 * s, cy + 0.1 * s), (cx - 0.55 * s, cy + 1.25 * s, "c"), (cx - 0.15 * s, cy + 1.1 * s, "c")]
    tail_r = mirror(tail_l, cx)
    svg.union([spline(tail_l, n=4), spline(tail_r, n=4)], p["shade"], sw=OW * 0.8)
    svg.union([left, right], p["base"], sw=OW * 0.8)
    svg.curve([(cx - 0.35 * s, cy - 0.05 * s), (cx - 0.85 * s, cy - 0.2 * s)], p["shade"], 3)
    svg.curve([(cx + 0.35 * s, cy - 0.05 * s), (cx + 0.85 * s, cy - 0.2 * s)], p["shade"], 3)
    if knot:
        svg.ellipse(cx, cy, 0.32 * s, 0.38 * s, p["light"], OUTLINE, OW * 0.8)


def button(svg, x, y, r, color):
    svg.circle(x, y, r, color, OUTLINE, 3)
    svg.circle(x - r * 0.3, y - r * 0.3, r * 0.3, WHITE, op=0.8)
