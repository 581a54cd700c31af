"""What shirts and dresses share: sleeves, the front of a top from its neckline, collars."""
import math

from .drawing import left_light, seam, side_shade
from .geom import clip, mirror, spline, sym
from .measure import ARM, ARM_R, torso_x


def sleeve(arm, t, extra=7.0, puff=0.0, bell=0.0, cuff=None):
    """Sleeve over an arm, from the shoulder to fraction t of the arm."""
    i1 = arm.frac(t)

    def prof(u):
        return 1.0 + puff * math.sin(math.pi * min(u * 1.3, 1.0)) + bell * u * u

    return arm.poly(0, i1, extra=extra, prof=prof, cap0=True)


def top_body(neck="crew", hem=700, extra=7.0, flare=0.0, straps=None):
    """Front of a top or bodice from the neckline down to the hem, following the torso."""
    left = []
    if neck == "crew":
        left += [(300, 442), (284, 438), (274, 426), (270, 410, "c")]
    elif neck == "v":
        left += [(300, 500, "c"), (286, 470), (276, 440), (270, 410, "c")]
    elif neck == "scoop":
        left += [(300, 470), (280, 462), (270, 440), (266, 412, "c")]
    elif neck == "high":
        left += [(300, 418), (282, 416), (276, 400, "c")]
    elif neck == "square":
        left += [(300, 462, "c"), (270, 462, "c"), (266, 414, "c")]
    if straps:
        sx = straps
        left = left[:-1] + [(left[-1][0], left[-1][1], "c"), (sx, left[-1][1] - 2, "c"), (sx - 8, 450),
                            (torso_x(495, extra - 2), 495, "c")]
        ys = [540, 600, 650, 700, 740]
    else:
        left += [(244, 418), (220, 428), (torso_x(480, extra + 4), 480)]
        ys = [540, 600, 650, 700, 740]
    for y in ys:
        if y >= hem:
            break
        left.append((torso_x(y, extra + flare * max(0, y - 600) / 100.0), y))
    left.append((torso_x(hem, extra + flare * max(0, hem - 600) / 100.0), hem, "c"))
    left.append((300, hem + 2, "c"))
    return spline(sym(left), n=6)


def draw_top(svg, p, neck="crew", hem=700, sleeves=0.35, puff=0.0, bell=0.0, flare=0.0, straps=None,
             shade_x=338, patterns=None, extra=7.0):
    """A whole top: sleeves, front, shading and the pattern callback."""
    body = top_body(neck, hem, extra, flare, straps)
    pieces = []
    sl = sr = None
    if sleeves:
        sl = sleeve(ARM, sleeves, puff=puff, bell=bell)
        sr = sleeve(ARM_R, sleeves, puff=puff, bell=bell)
        pieces = [sl, sr]
    svg.union(pieces + [body], p["base"])
    if sr:
        # the figure is lit from the viewer's left: the outer half of the right sleeve is in shade
        svg.shape(clip(sr, -1, 0.35, -(600 - 205) + 0.35 * 600), p["shade"], op=0.7)
        svg.shape(clip(sl, 1, 0.3, 205 + 0.3 * 600), p["light"], op=0.5)
    side_shade(svg, body, p["shade"], shade_x, slant=0.06)
    left_light(svg, body, p["light"], 262, slant=-0.05, op=0.6)
    if patterns:
        patterns(svg, body, sl, sr)
    # armhole seams where the sleeves meet the front
    if sleeves:
        seam(svg, [(246, 424), (232, 452), (236, 490)], p["shade"], 3.5)
        seam(svg, [(354, 424), (368, 452), (364, 490)], p["shade"], 3.5)
    return body, sl, sr


def collar_points(style):
    if style == "peter":
        left = spline([(300, 446, "c"), (290, 470), (262, 474), (250, 452), (262, 430), (272, 422, "c")], n=6)
        return left, mirror(left)
    if style == "sailor":
        left = spline([(300, 500, "c"), (246, 470, "c"), (238, 428, "c"), (272, 414, "c")], n=4)
        return left, mirror(left)
    left = spline([(298, 452, "c"), (270, 482, "c"), (262, 430, "c"), (274, 414, "c")], n=4)
    return left, mirror(left)
