#!/usr/bin/env python3
"""Draws the figure art of Glimmer Squad: the six bodies and every garment and accessory.

All pictures share the canvas viewBox="0 0 600 1200". The body is measured once below (head,
neck, torso, arms, legs, feet) and every garment is built from those measurements, so any item fits
any character. Stacking order on screen, back to front: body, pants, shoes, shirt, dress,
necklace, bag, hair.

Writes assets/Deco/{body,dresses,shirts,pants,shoes,hairs,bags,necklace}/*.svg and the item and
character lists of assets/catalog.json (frames already in the file are kept; tools/frame-thumbs
computes them).

Usage: python3 tools/make_figure_art.py [assets-dir]
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from figure_geom import (OUTLINE, OW, Limb, Svg, arc_pts, band, bbox, clip, clip_convex, ellipse_pts, flower_pts,  # noqa: E402
                         heart_pts, mirror, offset, scatter, spline, star_pts, sym)

CX = 300.0
WHITE = "#ffffff"

# ================================================================ body measurements

HEAD = spline(sym([(300, 104), (232, 114), (190, 158), (179, 228), (186, 290), (210, 332), (254, 356),
                   (300, 362)]), n=8)
NECK = [(278, 318), (322, 318), (323, 430), (277, 430)]
TORSO_L = [(300, 412), (270, 413), (242, 420), (218, 432), (212, 452), (228, 494), (240, 540),
           (247, 590), (246, 630), (236, 675), (228, 702), (300, 712)]
TORSO = spline(sym(TORSO_L), n=6)
ARM = Limb([(224, 448), (205, 520), (189, 600), (175, 680), (166, 722)], [46, 41, 35, 31, 28])
ARM_R = Limb(mirror([(224, 448), (205, 520), (189, 600), (175, 680), (166, 722)]), [46, 41, 35, 31, 28])
LEG = Limb([(264, 690), (263, 790), (262, 900), (264, 1000), (266, 1086)], [78, 66, 50, 42, 34])
LEG_R = Limb(mirror([(264, 690), (263, 790), (262, 900), (264, 1000), (266, 1086)]), [78, 66, 50, 42, 34])
FOOT_L = spline([(252, 1076), (281, 1076), (288, 1108), (287, 1138), (274, 1158), (252, 1162), (237, 1150),
                 (234, 1124), (242, 1098)], n=8)
FOOT_R = mirror(FOOT_L)
HAND_L = (162, 748)
HAND_R = (600 - 162, 748)

# Heights everything else is measured against.
Y_SHOULDER = 420
Y_WAIST = 598
Y_HIP = 690
Y_KNEE = 900
Y_ANKLE = 1086
# The highest a sock may reach: just below the outline of the lowest pant hem (the legs end at
# the ankle, and their outline reaches about 1092.5).
SOCK_TOP = 1093


def torso_x(y, extra=0.0):
    """Left edge x of the torso at height y, moved outward by extra."""
    pts = TORSO_L[3:-1]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        if y0 <= y <= y1:
            f = (y - y0) / (y1 - y0)
            return x0 + (x1 - x0) * f - extra
    return (pts[0][0] if y < pts[0][1] else pts[-1][0]) - extra


def hand_shape(cx, cy, side):
    palm = ellipse_pts(cx, cy, 19, 25, rot=8 * side)
    thumb = ellipse_pts(cx + 15 * side, cy - 8, 8, 13, rot=-25 * side)
    return palm, thumb


# ================================================================ palettes

def pal(base, shade, light):
    return {"base": base, "shade": shade, "light": light}


PINK = pal("#fbc4d8", "#ec98b9", "#fee3ee")
ROSE = pal("#f59ab6", "#dc7195", "#fcc9d9")
LAV = pal("#d8c6f4", "#b39ae0", "#eee5fd")
MINT = pal("#bdebd9", "#8cd1b8", "#e3f8ef")
SKY = pal("#bcdcf8", "#8ebce8", "#e2f0fd")
PEACH = pal("#ffd4b5", "#f1ab83", "#ffeadb")
LEMON = pal("#fbeca4", "#e9cd69", "#fdf7d5")
CORAL = pal("#ffb0a3", "#eb8576", "#ffd6cf")
CREAM = pal("#f8f0e2", "#e2d2b8", "#fffaf2")
DENIM = pal("#9db8e2", "#7193cb", "#c8d9f2")
TEAL = pal("#9fdfe0", "#6cc1c4", "#cdf1f1")
NAVY = pal("#7b7fb8", "#5f6399", "#a3a7d8")
LEATHER = pal("#d6a47a", "#b37e55", "#ebc6a4")
SNOW = pal("#ffffff", "#e4dcec", "#ffffff")
PLUMSOFT = pal("#a98ccb", "#8a6cb0", "#c8b2e2")
GOLD = pal("#f6d77a", "#dcb24c", "#fcefbf")


# ================================================================ shared drawing bits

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


# ================================================================ bodies

SKINS = [
    # skin, shade, blush, iris, brow, eyes, mouth, freckles
    dict(skin="#ffe4d4", shade="#f3c3ac", blush="#ff98ad", iris="#6fb7e8", brow="#c9946c", eyes="lash", mouth="smile", freckles=False),
    dict(skin="#fcd6b4", shade="#e9b08a", blush="#fb8ea0", iris="#8b5a3c", brow="#6b4330", eyes="round", mouth="open", freckles=True),
    dict(skin="#eab98e", shade="#cf9768", blush="#f08190", iris="#4f9a6a", brow="#5a3a2a", eyes="lash", mouth="cat", freckles=False),
    dict(skin="#c98d61", shade="#aa6f47", blush="#e46f7b", iris="#6d4a8f", brow="#3f2a24", eyes="sparkle", mouth="smile", freckles=False),
    dict(skin="#9c6440", shade="#7f4d30", blush="#d9606c", iris="#a0693c", brow="#2e1d18", eyes="round", mouth="open", freckles=False),
    dict(skin="#744a2e", shade="#5c3821", blush="#cf5766", iris="#3f6fb0", brow="#241512", eyes="sparkle", mouth="smile", freckles=True),
]
BASE_TOP = pal("#efe8f1", "#d8cde0", "#faf7fb")  # the neutral tank and shorts every body wears


def draw_eye(svg, cx, cy, side, f):
    # side -1 for the figure's right eye (viewer's left), +1 for the other
    svg.ellipse(cx, cy, 22, 28, "#3a2440")
    svg.ellipse(cx, cy + 5, 17.5, 21, f["iris"])
    svg.ellipse(cx, cy - 4, 17.5, 11, "#3a2440", op=0.35)
    svg.ellipse(cx, cy + 6, 9, 12, "#2a1730")
    svg.ellipse(cx, cy + 16, 10, 5, WHITE, op=0.25)
    if f["eyes"] == "sparkle":
        svg.shape(star_pts(cx - 7, cy - 8, 9, inner=0.4, n=4, rot=0), WHITE)
    else:
        svg.circle(cx - 7, cy - 8, 7.5, WHITE)
    svg.circle(cx + 7, cy + 11, 3.5, WHITE)
    outer = cx - 24 * (-side)
    svg.curve([(cx - 25, cy - 6), (cx - 14, cy - 27), (cx, cy - 30), (cx + 14, cy - 27), (cx + 25, cy - 6)],
              OUTLINE, 5.5)
    ox = cx + 25 * (1 if side > 0 else -1)
    svg.line([(ox, cy - 8), (ox + 9 * (1 if side > 0 else -1), cy - 17)], OUTLINE, 5)
    if f["eyes"] == "lash":
        svg.line([(ox - 6 * (1 if side > 0 else -1), cy - 18), (ox + 1 * (1 if side > 0 else -1), cy - 28)], OUTLINE, 4)
    # lower lid
    svg.curve([(cx - 10, cy + 30), (cx, cy + 32), (cx + 10, cy + 30)], f["shade"], 3)


def draw_face(svg, f):
    ey = 262
    draw_eye(svg, 252, ey, -1, f)
    draw_eye(svg, 348, ey, +1, f)
    # brows
    svg.curve([(232, 218), (248, 211), (266, 214)], f["brow"], 5)
    svg.curve([(334, 214), (352, 211), (368, 218)], f["brow"], 5)
    # blush
    for x in (216, 384):
        svg.ellipse(x, 306, 23, 12, f["blush"], op=0.5)
        for k in range(3):
            svg.line([(x - 9 + 8 * k, 302), (x - 12 + 8 * k, 310)], WHITE, 2.5, op=0.7)
    if f["freckles"]:
        for (x, y) in [(228, 292), (238, 298), (222, 300), (372, 292), (362, 298), (378, 300)]:
            svg.circle(x, y, 2.6, f["shade"])
    # nose
    svg.curve([(295, 296), (300, 300), (305, 296)], f["shade"], 4)
    # mouth
    m = f["mouth"]
    if m == "smile":
        svg.curve([(283, 313), (292, 322), (300, 324), (308, 322), (317, 313)], OUTLINE, 4.5)
    elif m == "open":
        mouth = spline([(282, 312, "c"), (318, 312, "c"), (312, 326), (300, 332), (288, 326)], n=6)
        svg.shape(mouth, "#b8485f", OUTLINE, 4)
        svg.shape(spline([(290, 326), (300, 320), (310, 326), (300, 331)], n=5), "#f48fa4")
    else:  # cat mouth
        svg.curve([(282, 312), (290, 320), (300, 313)], OUTLINE, 4.5)
        svg.curve([(300, 313), (310, 320), (318, 312)], OUTLINE, 4.5)


def body_svg(f):
    svg = Svg()
    arm_l = ARM.poly(cap0=True)
    arm_r = ARM_R.poly(cap0=True)
    hl, tl = hand_shape(*HAND_L, +1)
    hr, tr = hand_shape(*HAND_R, -1)
    legs = [LEG.poly(), LEG_R.poly()]
    pieces = legs + [FOOT_L, FOOT_R, TORSO, arm_l, arm_r, tl, tr, hl, hr, NECK]
    svg.union(pieces, f["skin"])
    # soft shading on the limbs: inner side of each leg and arm, toes, fingers
    for leg, sgn in ((legs[0], 1), (legs[1], -1)):
        side_shade(svg, leg, f["shade"], 288, op=0.5) if sgn > 0 else svg.shape(clip(leg, 1, 0, 312), f["shade"], op=0.5)
    for x in (262, 338):
        svg.curve([(x - 12, 905), (x, 912), (x + 12, 905)], f["shade"], 4)
    svg.curve([(255, 1150), (262, 1156)], f["shade"], 3)
    svg.curve([(345, 1150), (338, 1156)], f["shade"], 3)
    for (x, y), s in ((HAND_L, 1), (HAND_R, -1)):
        svg.curve([(x - 6 * s, y + 14), (x - 2 * s, y + 22)], f["shade"], 3)
        svg.curve([(x + 3 * s, y + 15), (x + 6 * s, y + 22)], f["shade"], 3)
    # neck shadow under the chin
    svg.shape(spline([(279, 330), (321, 330), (322, 378), (300, 386), (278, 378)], n=6), f["shade"])
    # neutral base: tank and shorts
    tank = spline(sym([(300, 462), (288, 456), (281, 444), (280, 420, "c"), (256, 421, "c"), (252, 448),
                       (242, 478), (234, 498, "c"), (240, 540), (246, 585), (248, 606, "c"), (300, 608, "c")]), n=6)
    svg.shape(tank, BASE_TOP["base"], OUTLINE, OW)
    side_shade(svg, tank, BASE_TOP["shade"], 330, slant=0.1, op=0.8)
    svg.shape(tank, "none", OUTLINE, OW)
    shorts = spline(sym([(300, 592, "c"), (252, 592, "c"), (249, 625), (240, 665), (227, 712), (224, 727, "c"),
                         (262, 733), (298, 727, "c"), (300, 714, "c")]), n=6)
    svg.shape(shorts, BASE_TOP["base"], OUTLINE, OW)
    svg.shape(clip(shorts, 1, 0, 300) and band(shorts, 0, 1, 592, 606), BASE_TOP["shade"])
    svg.shape(shorts, "none", OUTLINE, OW)
    svg.curve([(300, 640), (300, 712)], BASE_TOP["shade"], 3)
    # ears, head, face
    for s in (-1, 1):
        ear = ellipse_pts(300 + s * 118, 258, 16, 24, rot=s * 12)
        svg.shape(ear, f["skin"], OUTLINE, OW)
        svg.curve([(300 + s * 120, 248), (300 + s * 124, 260), (300 + s * 119, 270)], f["shade"], 4)
    svg.shape(HEAD, f["skin"], OUTLINE, OW)
    draw_face(svg, f)
    return svg


# ================================================================ tops: shared pieces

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


# ================================================================ dresses

def skirt_shape(top_y, hem_y, top_hw, hem_hw, bell=0.0, scallops=0, hem_curve=18):
    """A-line skirt from the waist: top half width top_hw, hem half width hem_hw."""
    left = [(300, top_y - 4), (CX - top_hw, top_y - 4, "c")]
    for k in range(1, 5):
        u = k / 5
        w = top_hw + (hem_hw - top_hw) * (u ** (1.0 - bell * 0.5)) + bell * 40 * math.sin(math.pi * u) * 0.6
        left.append((CX - w, top_y + (hem_y - top_y) * u))
    left.append((CX - hem_hw, hem_y, "c"))
    pts = spline(left, closed=False, n=6)
    # hem from left to centre, curving down a little at the middle
    hem = []
    n = 24
    for k in range(1, n + 1):
        u = k / n
        x = CX - hem_hw + hem_hw * u
        y = hem_y + hem_curve * math.sin(math.pi * u / 2)
        if scallops:
            y += 9 * abs(math.sin(math.pi * u * scallops / 2))
        hem.append((x, y))
    half = pts + hem
    right = mirror(list(reversed(half[1:-1])))
    return half + right


def dress(name, p, bodice_neck="crew", length="knee", sleeves=0.0, puff=0.0, straps=None, hem_hw=None,
          bell=0.0, scallops=0, decorate=None, waist=None, collar=None, skirt_fill=None, tiers=0):
    svg = Svg()
    hem_y = {"knee": 905, "midi": 985, "long": 1095}[length]
    hw = hem_hw or {"knee": 122, "midi": 138, "long": 150}[length]
    skirt = skirt_shape(Y_WAIST, hem_y, 300 - torso_x(Y_WAIST, 9), hw, bell=bell, scallops=scallops)
    body = top_body(bodice_neck, Y_WAIST + 14, 7.0, 0.0, straps)
    pieces = [skirt, body]
    sl = sr = None
    if sleeves:
        sl, sr = sleeve(ARM, sleeves, puff=puff), sleeve(ARM_R, sleeves, puff=puff)
        pieces = [sl, sr] + pieces
    svg.union(pieces, [p["base"]] * len(pieces) if not skirt_fill else
              [p["base"]] * (len(pieces) - 2) + [skirt_fill(svg), p["base"]])
    # skirt folds and shading
    side_shade(svg, skirt, p["shade"], 352, slant=0.1, op=0.85)
    for k, x in enumerate((-0.55, -0.1, 0.35)):
        top = (CX + x * 40, Y_WAIST + 40)
        bot = (CX + x * hw * 1.05, hem_y + 10)
        wedge = [top, (bot[0] - 14, bot[1] + 16), (bot[0] + 14, bot[1] + 16)]
        svg.shape(clip(wedge, 0, 1, hem_y - 2), p["shade"], op=0.45)
    if tiers:
        for k in range(1, tiers):
            y = Y_WAIST + (hem_y - Y_WAIST) * k / tiers
            w = 300 - skirt_x(skirt, y)
            pts = []
            for j in range(0, 25):
                u = j / 24
                pts.append((CX - w + 2 * w * u, y + 10 * math.sin(math.pi * u) + 6 * abs(math.sin(math.pi * u * 6))))
            svg.shape(band(skirt, 0, 1, y - 2, y + 12), p["shade"], op=0.8)
            svg.line(pts, OUTLINE, 4)
    side_shade(svg, body, p["shade"], 336, slant=0.06)
    left_light(svg, body, p["light"], 262, slant=-0.05, op=0.6)
    for sp in (sl, sr):
        if sp:
            svg.shape(clip(sp, 0, 1, 470), p["light"], op=0.5)
    if decorate:
        decorate(svg, body, skirt, sl, sr)
    svg.shape(skirt, "none", OUTLINE, OW)
    # waist seam
    w0 = 300 - torso_x(Y_WAIST, 9)
    if waist:
        waist(svg, w0)
    else:
        svg.curve([(CX - w0 + 2, Y_WAIST + 8), (CX, Y_WAIST + 14), (CX + w0 - 2, Y_WAIST + 8)], OUTLINE, 4)
    if collar:
        cl, cr = collar_points(collar)
        svg.union([cl, cr], p["light"] if collar != "sailor" else WHITE, sw=4)
    if sleeves:
        seam(svg, [(246, 424), (232, 452), (236, 490)], p["shade"], 3.5)
        seam(svg, [(354, 424), (368, 452), (364, 490)], p["shade"], 3.5)
    return svg


def skirt_x(skirt, y):
    xs = []
    for (x0, y0), (x1, y1) in zip(skirt, skirt[1:] + skirt[:1]):
        if (y0 - y) * (y1 - y) <= 0 and y0 != y1:
            xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
    return min(xs) if xs else 200


def belt(color, bow_p=None):
    def draw(svg, w0):
        pts = [(CX - w0 - 2, Y_WAIST - 6), (CX + w0 + 2, Y_WAIST - 6), (CX + w0 + 3, Y_WAIST + 16), (CX, Y_WAIST + 20),
               (CX - w0 - 3, Y_WAIST + 16)]
        svg.shape(spline([(a[0], a[1], "c") for a in pts], n=2), color, OUTLINE, 4)
        if bow_p:
            bow(svg, CX, Y_WAIST + 6, 26, bow_p)
    return draw


def make_dresses():
    out = {}

    def d1(svg, body, skirt, sl, sr):
        for piece in (body, skirt, sl, sr):
            pattern(svg, piece, "dots", WHITE, step=46, size=7.5, seed=3)

    out["d1"] = dress("d1", PINK, "scoop", "knee", sleeves=0.2, puff=0.35, scallops=8, decorate=d1,
                      waist=belt(ROSE["base"], ROSE))

    def d2(svg, body, skirt, sl, sr):
        pattern(svg, skirt, "flowers", WHITE, step=62, size=11, seed=5)
        pattern(svg, body, "flowers", WHITE, step=50, size=8, seed=2)

    out["d2"] = dress("d2", MINT, "square", "knee", straps=256, hem_hw=130, decorate=d2,
                      waist=belt(MINT["shade"]))

    def d3(svg, body, skirt, sl, sr):
        pattern(svg, skirt, "stars", LEMON["base"], step=58, size=8, seed=9)
        svg.shape(band(skirt, 0, 1, 1040, 1140), LAV["shade"], op=0.6)
        pattern(svg, body, "stars", LEMON["base"], step=40, size=5, seed=4)

    out["d3"] = dress("d3", LAV, "v", "long", straps=258, decorate=d3, bell=0.2,
                      waist=belt(GOLD["base"]))

    def d4(svg, body, skirt, sl, sr):
        stripes(svg, band(skirt, 0, 1, 850, 940), WHITE, 10, 12, op=0.9, start=858)
        for y in (470, 520, 570):
            button(svg, CX, y, 7, WHITE)

    out["d4"] = dress("d4", LEMON, "crew", "knee", sleeves=0.25, decorate=d4, collar="peter", hem_hw=118)

    def d5(svg, body, skirt, sl, sr):
        pattern(svg, body, "hearts", WHITE, step=40, size=7, seed=6)

    out["d5"] = dress("d5", SKY, "crew", "midi", sleeves=0.2, puff=0.45, tiers=3, decorate=d5, bell=0.3)

    def d6(svg, body, skirt, sl, sr):
        for piece in (body, skirt, sl, sr):
            if piece:
                stripes(svg, piece, WHITE, 14, 18, op=0.85, start=400)
        svg.shape(heart_pts(CX - 30, 500, 20), ROSE["base"], OUTLINE, 4)

    out["d6"] = dress("d6", CORAL, "crew", "knee", sleeves=0.3, decorate=d6, hem_hw=104, waist=lambda s, w: None)

    def d7(svg, body, skirt, sl, sr):
        pattern(svg, skirt, "stars", WHITE, step=70, size=7, seed=11)
        # layered overskirt
        over = skirt_shape(Y_WAIST, 860, 300 - torso_x(Y_WAIST, 9), 150, bell=0.6, scallops=5)
        svg.shape(over, ROSE["light"], OUTLINE, 4.5)
        svg.shape(clip(over, -1, 0.1, -360), PINK["base"], op=0.8)
        pattern(svg, over, "dots", WHITE, step=50, size=5, seed=12)
        svg.shape(over, "none", OUTLINE, 4.5)

    out["d7"] = dress("d7", PINK, "square", "long", sleeves=0.18, puff=0.6, hem_hw=160, bell=0.6, decorate=d7,
                      waist=belt(ROSE["base"], LAV))

    def d8(svg, body, skirt, sl, sr):
        pocket = spline([(262, 760, "c"), (338, 760, "c"), (336, 812), (300, 826), (264, 812)], n=6)
        svg.shape(pocket, PEACH["light"], OUTLINE, 4)
        svg.shape(heart_pts(CX, 790, 13), CORAL["base"], OUTLINE, 3)
        button(svg, 262, 452, 8, LEMON["base"])
        button(svg, 338, 452, 8, LEMON["base"])
        svg.curve([(262, 770), (300, 772), (338, 770)], PEACH["shade"], 3)

    out["d8"] = dress("d8", PEACH, "square", "knee", straps=262, decorate=d8, hem_hw=115)

    def fill9(svg):
        return svg.lingrad(0, Y_WAIST, 0, 1100, [(0, "#c9d3f7"), (0.55, "#b3c0f2"), (1, "#9aa6e6")])

    def d9(svg, body, skirt, sl, sr):
        for (x, y) in scatter(skirt, 52, 14, jitter=14, seed=21):
            svg.shape(star_pts(x, y, 8, inner=0.35, n=4, rot=0), WHITE, op=0.9)
        sash = [(236, 470), (252, 440), (364, 590), (350, 612)]
        svg.shape(clip(clip(sash, 0, 1, Y_WAIST + 12), 1, 0, 360), NAVY["light"], OUTLINE, 4)

    out["d9"] = dress("d9", pal("#c9d3f7", "#9ea9e6", "#e4e9fd"), "v", "long", sleeves=0.75, bell=0.1,
                      decorate=d9, skirt_fill=fill9, waist=belt(NAVY["light"]))

    def fill10(svg):
        return svg.lingrad(170, 0, 430, 0, [(0, "#ffb0a3"), (0.2, "#fbeca4"), (0.4, "#bdebd9"), (0.6, "#bcdcf8"),
                                            (0.8, "#d8c6f4"), (1, "#fbc4d8")])

    def d10(svg, body, skirt, sl, sr):
        for x in (236, 262, 288, 312, 338, 364):
            svg.curve([(CX + (x - CX) * 0.35, Y_WAIST + 20), (CX + (x - CX) * 1.25, 900)], WHITE, 3, op=0.6)
        pattern(svg, body, "hearts", ROSE["base"], step=34, size=6, seed=8)

    out["d10"] = dress("d10", SNOW, "scoop", "knee", sleeves=0.2, puff=0.3, decorate=d10, skirt_fill=fill10,
                       scallops=10, waist=belt(LAV["base"], LAV))
    return out


# ================================================================ shirts

def make_shirts():
    out = {}

    def sh1(svg, body, sl, sr):
        svg.shape(heart_pts(CX, 520, 34), ROSE["base"], OUTLINE, 4.5)
        svg.shape(heart_pts(CX - 8, 510, 10), WHITE, op=0.7)
        for sp in (sl, sr):
            stripes(svg, band(sp, 0, 1, 480, 520), ROSE["base"], 6, 8, op=0.9)

    svg = Svg()
    draw_top(svg, pal("#ffffff", "#eadff0", "#ffffff"), "crew", 708, 0.33, patterns=sh1)
    out["sh1"] = svg

    def sh2(svg, body, sl, sr):
        stripes(svg, body, NAVY["base"], 10, 16, start=506)
        for sp in (sl, sr):
            stripes(svg, sp, NAVY["base"], 8, 14, start=450)
        cl, cr = collar_points("sailor")
        svg.union([cl, cr], NAVY["base"], sw=4)
        svg.line([(248, 434), (286, 484)], WHITE, 4)
        svg.line([(352, 434), (314, 484)], WHITE, 4)
        bow(svg, CX, 498, 24, CORAL)

    svg = Svg()
    draw_top(svg, SNOW, "v", 700, 0.3, patterns=sh2)
    out["sh2"] = svg

    def sh3(svg, body, sl, sr):
        svg.shape(star_pts(CX, 530, 40), LEMON["base"], OUTLINE, 4.5)
        svg.shape(star_pts(CX - 8, 522, 12), WHITE, op=0.5)
        # ribbed cuffs and hem
        stripes(svg, band(body, 0, 1, 672, 712), MINT["shade"], 4, 8, angle=90, op=0.9)
        for sp, arm in ((sl, ARM), (sr, ARM_R)):
            cy = arm.c[-1][1]
            svg.shape(band(sp, 0, 1, cy - 30, cy + 30), MINT["shade"], op=0.7)
        svg.curve([(CX - 54, 672), (CX, 676), (CX + 54, 672)], OUTLINE, 3.5)

    svg = Svg()
    draw_top(svg, MINT, "crew", 712, 1.0, patterns=sh3)
    out["sh3"] = svg

    def sh4(svg, body, sl, sr):
        pattern(svg, body, "dots", WHITE, step=32, size=4, seed=2)
        svg.curve([(282, 430), (300, 452), (318, 430)], LAV["shade"], 3.5)
        bow(svg, CX, 452, 26, ROSE)
        svg.curve([(260, 620), (262, 690)], LAV["shade"], 3.5)
        svg.curve([(340, 620), (338, 690)], LAV["shade"], 3.5)

    svg = Svg()
    draw_top(svg, LAV, "crew", 694, 0.5, puff=0.55, flare=10, patterns=sh4)
    out["sh4"] = svg

    def sh5(svg, body, sl, sr):
        svg.line([(CX, 500), (CX, 712)], OUTLINE, 4)
        for y in (530, 580, 630, 680):
            button(svg, CX + 12, y, 7, CORAL["base"])
        for x0 in (236, 328):
            pocket = [(x0, 640, "c"), (x0 + 36, 640, "c"), (x0 + 36, 676, "c"), (x0, 676, "c")]
            svg.shape(spline(pocket, n=2), LEMON["shade"], OUTLINE, 3.5)
        stripes(svg, band(body, 0, 1, 690, 720), LEMON["shade"], 4, 8, angle=90)
        pattern(svg, body, "flowers", WHITE, step=60, size=6, seed=4)

    svg = Svg()
    draw_top(svg, LEMON, "v", 716, 0.95, patterns=sh5)
    out["sh5"] = svg

    def sh6(svg, body, sl, sr):
        pattern(svg, body, "flowers", WHITE, step=46, size=9, seed=7)
        stripes(svg, band(body, 0, 1, 660, 702), CORAL["shade"], 7, 9, op=0.5)

    svg = Svg()
    draw_top(svg, CORAL, "scoop", 700, 0.0, straps=248, flare=8, patterns=sh6)
    out["sh6"] = svg

    def sh7(svg, body, sl, sr):
        # denim jacket: open front over a pink tee, collar, pockets, seams
        tee = spline([(276, 424, "c"), (324, 424, "c"), (326, 712, "c"), (274, 712, "c")], n=2)
        svg.shape(tee, PINK["base"], OUTLINE, 4)
        svg.shape(heart_pts(CX, 520, 14), ROSE["base"])
        for x0 in (238, 326):
            pocket = spline([(x0, 500, "c"), (x0 + 36, 500, "c"), (x0 + 36, 540), (x0 + 18, 548), (x0, 540)], n=4)
            svg.shape(pocket, DENIM["shade"], OUTLINE, 3.5)
            button(svg, x0 + 18, 514, 5, GOLD["base"])
        for sp in (sl, sr):
            pattern(svg, sp, "dots", DENIM["light"], step=30, size=2.5, seed=3, op=0.7)
        cl, cr = collar_points("notch")
        svg.union([cl, cr], DENIM["base"], sw=4)
        svg.curve([(258, 470), (262, 600), (260, 700)], DENIM["light"], 3)
        svg.curve([(342, 470), (338, 600), (340, 700)], DENIM["light"], 3)

    svg = Svg()
    draw_top(svg, DENIM, "v", 712, 0.97, patterns=sh7, extra=9)
    out["sh7"] = svg

    def sh8(svg, body, sl, sr):
        for piece in (body, sl, sr):
            pattern(svg, piece, "dots", WHITE, step=34, size=5.5, seed=5)
        ruffle = []
        for k in range(25):
            u = k / 24
            x = torso_x(690, 20) + (600 - 2 * torso_x(690, 20)) * u
            ruffle.append((x, 694 + 8 * abs(math.sin(math.pi * u * 7))))
        frill = ruffle + [(600 - torso_x(660, 16), 656), (torso_x(660, 16), 656)]
        svg.shape(frill, PEACH["shade"], OUTLINE, 4)

    svg = Svg()
    draw_top(svg, PEACH, "scoop", 670, 0.96, bell=0.6, patterns=sh8)
    out["sh8"] = svg
    return out


# ================================================================ pants

def pants_shape(length=1.0, leg_extra=8.0, flare=0.0, rise=Y_WAIST - 6):
    """Waistband to hem: a hip block and two legs down to fraction length of the leg."""
    hip_l = [(300, rise), (torso_x(rise, 5), rise, "c"), (torso_x(640, 8), 640), (torso_x(690, 8), 690),
             (torso_x(712, 8), 720, "c"), (300, 740, "c")]
    hip = spline(sym(hip_l), n=6)

    def prof(u):
        return 1.0 + flare * max(0.0, u - 0.45) ** 2 * 4

    legs = [LEG.poly(0, LEG.frac(length), extra=leg_extra, prof=prof),
            LEG_R.poly(0, LEG_R.frac(length), extra=leg_extra, prof=prof)]
    return hip, legs


def pants(p, length=1.0, leg_extra=8.0, flare=0.0, decorate=None, cuff=None, waistband=None):
    svg = Svg()
    hip, legs = pants_shape(length, leg_extra, flare)
    svg.union([legs[0], legs[1], hip], p["base"])
    for leg, inner in ((legs[0], 1), (legs[1], -1)):
        if inner > 0:
            svg.shape(clip(leg, -1, 0.02, -280), p["shade"])
        else:
            svg.shape(clip(leg, -1, 0.0, -360), p["shade"])
        svg.shape(clip(leg, 1, 0, 250 if inner > 0 else 328), p["light"], op=0.5)
    if decorate:
        decorate(svg, hip, legs)
    # waistband, fly and crotch seams
    wb = band(hip, 0, 1, Y_WAIST - 10, Y_WAIST + 18)
    svg.shape(wb, waistband or p["shade"], OUTLINE, 3.5)
    svg.curve([(300, Y_WAIST + 18), (300, 700), (304, 728)], OUTLINE, 3.5)
    if length > 0.7:
        for lb, s in ((LEG, 1), (LEG_R, -1)):
            svg.curve([(lb.c[lb.frac(0.6)][0] + 4 * s, 860), (lb.c[lb.frac(0.62)][0] + 6 * s, 900)], p["shade"], 3)
    # the inner edges of the legs, where the two legs touch
    if length > 0.3:
        for lb, s in ((LEG, 1), (LEG_R, -1)):
            i0, i1 = lb.index_at_y(760), lb.frac(length)

            def w(u):
                return 1.0 + flare * max(0.0, u - 0.45) ** 2 * 4
            pts = []
            for i in range(i0, i1 + 1):
                u = i / max(lb.frac(length), 1)
                c, n = lb.c[i], lb.nrm[i]
                hw = (lb.hw[i] + leg_extra) * w(u)
                pts.append((c[0] - n[0] * hw * s, c[1] - n[1] * hw * s))
            svg.line(pts, OUTLINE, 4)
    if cuff:
        for lb in (LEG, LEG_R):
            i = lb.frac(length)
            c = lb.c[i]
            w = lb.hw[i] + leg_extra + 3
            cp = spline([(c[0] - w, c[1] - 30, "c"), (c[0] + w, c[1] - 30, "c"), (c[0] + w, c[1] + 2, "c"),
                         (c[0] - w, c[1] + 2, "c")], n=2)
            svg.shape(cp, cuff, OUTLINE, 4)
    return svg


def make_pants():
    out = {}

    def p1(svg, hip, legs):
        for x0 in (244, 320):
            pocket = [(x0, 626), (x0 + 36, 626), (x0 + 24, 656), (x0 + 4, 656)]
            svg.line(spline(pocket, closed=False, n=3), DENIM["light"], 3)
        for leg, lb in ((legs[0], LEG), (legs[1], LEG_R)):
            xs = lb.c[lb.frac(0.5)][0]
            svg.curve([(xs - 20, 780), (xs - 14, 900), (xs - 10, 1060)], DENIM["light"], 2.5, op=0.8)
        svg.circle(300, Y_WAIST + 4, 5, GOLD["base"], OUTLINE, 2.5)

    out["p1"] = pants(DENIM, 1.0, 8, 0.1, decorate=p1)

    def p2(svg, hip, legs):
        for lb in (LEG, LEG_R):
            x = lb.c[0][0]
            svg.curve([(x, 640), (x + 2, 860), (lb.c[-1][0] + 2, 1092)], ROSE["shade"], 3.5)

    out["p2"] = pants(ROSE, 1.0, 14, 0.55, decorate=p2, waistband=PINK["base"])

    def p3(svg, hip, legs):
        for leg in legs:
            stripes(svg, band(leg, 0, 1, 748, 768), DENIM["light"], 3, 5, angle=90)
        svg.circle(300, Y_WAIST + 4, 5, GOLD["base"], OUTLINE, 2.5)
        svg.shape(heart_pts(258, 660, 12), PINK["base"], OUTLINE, 3)

    out["p3"] = pants(DENIM, 0.2, 12, 0.0, decorate=p3)

    def p4(svg, hip, legs):
        for leg in legs:
            pattern(svg, leg, "flowers", PINK["base"], step=52, size=9, seed=13)
        pattern(svg, hip, "flowers", PINK["base"], step=52, size=8, seed=3)

    out["p4"] = pants(CREAM, 1.0, 10, 0.9, decorate=p4, waistband=PINK["base"])

    def p5(svg, hip, legs):
        for leg in legs:
            pattern(svg, leg, "dots", WHITE, step=38, size=5, seed=4)

    out["p5"] = pants(MINT, 0.66, 10, 0.0, decorate=p5, cuff=MINT["light"])

    def p6(svg, hip, legs):
        for piece in [hip] + legs:
            stripes(svg, piece, ROSE["base"], 12, 30, angle=0, op=0.45)
            stripes(svg, piece, ROSE["base"], 12, 30, angle=90, op=0.45)
            stripes(svg, piece, WHITE, 3, 39, angle=0, op=0.7, start=620)

    out["p6"] = pants(CORAL, 1.0, 9, 0.0, decorate=p6)

    def p7(svg, hip, legs):
        for lb in (LEG, LEG_R):
            x = lb.c[0][0] + (-1 if lb is LEG else 1) * 36
            svg.curve([(x, 650), (lb.c[lb.frac(0.5)][0] + (-1 if lb is LEG else 1) * 30, 880),
                       (lb.c[-1][0] + (-1 if lb is LEG else 1) * 22, 1060)], WHITE, 6)
        svg.line([(292, Y_WAIST + 16), (286, 650)], WHITE, 3)
        svg.line([(308, Y_WAIST + 16), (314, 650)], WHITE, 3)

    out["p7"] = pants(LAV, 0.96, 13, -0.2, decorate=p7, cuff=LAV["shade"])

    def p8(svg, hip, legs):
        for piece in [hip] + legs:
            pattern(svg, piece, "stars", LEMON["base"], step=46, size=6, seed=17)

    out["p8"] = pants(NAVY, 1.0, 5, 0.0, decorate=p8, waistband=PLUMSOFT["base"])
    return out


# ================================================================ shoes

def foot_shoe(foot, top_y, extra=6.0):
    """The part of a (grown) foot below top_y, the vamp curving down at the front."""
    f = offset(foot, extra)
    return clip(f, 0, -1, -top_y)


def shoe(p, kind, top=1100, shaft=None, decorate=None, sole=None, under=None):
    """under(svg, foot, top) draws what is worn inside the shoe (socks) before the shoe itself."""
    svg = Svg()
    for side, foot, lb in ((0, FOOT_L, LEG), (1, FOOT_R, LEG_R)):
        if under:
            under(svg, foot, top)
        pieces = []
        if shaft is not None:
            i0 = lb.index_at_y(shaft)
            pieces.append(lb.poly(i0, len(lb.c) - 1, extra=9))
        body = foot_shoe(foot, top)
        pieces.append(body)
        svg.union(pieces, p["base"])
        x0, y0, x1, y1 = bbox(body)
        cx = (x0 + x1) / 2
        svg.shape(clip(body, 0, -1, -(y1 - 14)), sole or p["shade"])
        svg.shape(clip(clip(body, 0, 1, y1 - 14), -1, 0, -(cx + 8)), p["shade"], op=0.7)
        if shaft is not None:
            svg.shape(clip(pieces[0], -1, 0, -(lb.c[-1][0] + 6)), p["shade"], op=0.7)
            svg.shape(clip(pieces[0], 1, 0, lb.c[-1][0] - 16), p["light"], op=0.6)
        svg.ellipse(cx - 10, y1 - 36, 7, 11, p["light"], op=0.8)
        if decorate:
            decorate(svg, body, cx, y0, y1, side, lb, pieces)
        svg.line([(x0 + 4, y1 - 14), (x1 - 4, y1 - 14)], OUTLINE, 3.5)
    return svg


def make_shoes():
    out = {}

    def s1_sock(svg, foot, top):
        # A frilly ankle sock. Shoes are stacked over pants, so a sock must stay below the hem
        # of every long pair (SOCK_TOP) or it would be drawn over the pant legs.
        # Everything of it, its outline included, lies at or below SOCK_TOP.
        ankle = band(offset(foot, 3), 0, 1, SOCK_TOP + 6, top + 4)
        x0, _, x1, _ = bbox(ankle)
        n = max(2, round((x1 - x0 - 10) / 7.5))
        frill = [ellipse_pts(x0 + 5 + (x1 - x0 - 10) * k / n, SOCK_TOP + 6, 4.2, 4, n=16) for k in range(n + 1)]
        svg.union([ankle] + frill, WHITE, sw=2)
        svg.line([(x0 + 3, SOCK_TOP + 13), (x1 - 3, SOCK_TOP + 13)], PINK["base"], 2.5)

    def s1(svg, body, cx, y0, y1, side, lb, pieces):
        # the Mary Jane's strap with a button
        svg.line([(cx - 26, 1120), (cx + 26, 1120)], OUTLINE, 11)
        svg.line([(cx - 25, 1120), (cx + 25, 1120)], ROSE["base"], 6)
        svg.circle(cx + (12 if side == 0 else -12), 1120, 5, WHITE, OUTLINE, 2.5)

    out["s1"] = shoe(ROSE, "maryjane", top=1112, decorate=s1, under=s1_sock)

    def s2(svg, body, cx, y0, y1, side, lb, pieces):
        for k in range(3):
            y = 1098 + k * 12
            svg.line([(cx - 11, y), (cx + 11, y + 5)], SKY["shade"], 4)
            svg.line([(cx + 11, y), (cx - 11, y + 5)], SKY["shade"], 4)
        svg.shape(star_pts(cx + (-18 if side == 0 else 18), 1128, 9), LEMON["base"], OUTLINE, 2.5)

    out["s2"] = shoe(SNOW, "sneaker", top=1084, decorate=s2, sole=SKY["base"])

    def s3(svg, body, cx, y0, y1, side, lb, pieces):
        bow(svg, cx, 1114, 13, LAV, knot=True)

    out["s3"] = shoe(LAV, "flat", top=1108, decorate=s3)

    def s4(svg, body, cx, y0, y1, side, lb, pieces):
        svg.shape(band(pieces[0], 0, 1, 1000, 1014), LEATHER["shade"], OUTLINE, 3)
        svg.curve([(cx + (8 if side == 0 else -8), 1020), (cx + (9 if side == 0 else -9), 1090)], LEATHER["shade"], 3)

    out["s4"] = shoe(LEATHER, "ankle boot", top=1070, shaft=1000, decorate=s4)

    def s5(svg, body, cx, y0, y1, side, lb, pieces):
        top = band(pieces[0], 0, 1, 870, 900)
        svg.shape(top, ROSE["shade"], OUTLINE, 3.5)
        for y in (950, 1000, 1050):
            svg.circle(lb.c[lb.index_at_y(y)][0], y, 4, GOLD["base"], OUTLINE, 2)
        pattern(svg, band(pieces[0], 0, 1, 905, 1080), "hearts", PINK["light"], step=36, size=5, seed=side + 1)

    out["s5"] = shoe(ROSE, "tall boot", top=1060, shaft=872, decorate=s5)

    def s6(svg, body, cx, y0, y1, side, lb, pieces):
        svg.shape(band(pieces[0], 0, 1, 960, 976), LEMON["shade"], OUTLINE, 3)
        pattern(svg, band(pieces[0], 0, 1, 985, 1080), "dots", WHITE, step=26, size=4, seed=side + 4)

    out["s6"] = shoe(LEMON, "rain boot", top=1060, shaft=962, decorate=s6, sole=CORAL["base"])

    def s7(svg, body, cx, y0, y1, side, lb, pieces):
        pass

    # sandals: a sole and straps over the bare foot
    svg = Svg()
    for side, foot, lb in ((0, FOOT_L, LEG), (1, FOOT_R, LEG_R)):
        f = offset(foot, 5)
        sole = clip(f, 0, -1, -1142)
        svg.shape(sole, LEATHER["base"], OUTLINE, 4)
        x0, y0, x1, y1 = bbox(f)
        cx = (x0 + x1) / 2
        for y, w in ((1092, 20), (1124, 30)):
            svg.line([(cx - w, y + 6), (cx, y - 2), (cx + w, y + 6)], OUTLINE, 13)
            svg.line([(cx - w, y + 6), (cx, y - 2), (cx + w, y + 6)], MINT["base"], 7)
        svg.shape(flower_pts(cx, 1122, 12), PINK["base"], OUTLINE, 3)
        svg.circle(cx, 1122, 4, LEMON["base"])
    out["s7"] = svg

    def s8(svg, body, cx, y0, y1, side, lb, pieces):
        svg.shape(star_pts(cx, 1112, 14), GOLD["base"], OUTLINE, 3)
        for (x, y) in scatter(body, 14, 4, seed=side + 7)[::3]:
            svg.circle(x, y, 2, WHITE, op=0.9)

    out["s8"] = shoe(pal("#e3dcf3", "#b9a9dc", "#ffffff"), "heel", top=1100, decorate=s8, sole=PLUMSOFT["base"])
    return out


# ================================================================ hair

def hair_svg(p, main_left, extras_back=(), extras_front=(), strands=(), shine=True, symmetric=True,
             main_full=None):
    svg = Svg()
    for piece in extras_back:
        svg.union([piece], p["base"])
        svg.shape(clip(piece, -1, 0, -(bbox(piece)[0] + bbox(piece)[2]) / 2 - 4), p["shade"], op=0.8)
        svg.shape(piece, "none", OUTLINE, OW)
    main = main_full if main_full is not None else spline(sym(main_left), n=8)
    svg.union([main], p["base"])
    # the side away from the light is darker, with a rounded edge following the head
    svg.shape(clip_convex(main, ellipse_pts(660, 300, 320, 400, n=64)), p["shade"], op=0.55)
    for s in strands:
        svg.curve(s, p["shade"], 4)
    if shine:
        svg.curve([(206, 160), (228, 128), (262, 110)], p["light"], 11)
        svg.curve([(282, 104), (300, 102)], p["light"], 11)
        svg.curve([(338, 108), (364, 118)], p["light"], 8)
    svg.shape(main, "none", OUTLINE, OW)
    for draw in extras_front:
        draw(svg)
    return svg


def fringe_straight(y=204, tufts=5):
    pts = []
    for k in range(tufts):
        x = 204 + (300 - 204) * (k + 0.5) / tufts
        pts.append((x, y - 6 + (k % 2) * 4))
        pts.append((204 + (300 - 204) * (k + 1) / tufts, y + 6, "c"))
    return pts


HAIRCOL = {
    "blonde": pal("#f8dd8e", "#e2b75c", "#fff3c8"),
    "brown": pal("#a96f4b", "#85523a", "#cf9a72"),
    "black": pal("#4d3d54", "#372a3d", "#75658a"),
    "ginger": pal("#ec8c54", "#c86a38", "#f8b88c"),
    "pink": pal("#f7a9c9", "#e27ea8", "#fdd3e4"),
    "lav": pal("#bba1e8", "#9479cf", "#dccbf7"),
    "dark": pal("#6e4a3b", "#533628", "#9a6e58"),
    "plat": pal("#f3ead9", "#d9c7a9", "#ffffff"),
    "mint": pal("#92dbd0", "#5fbcb1", "#c6f0ea"),
    "blue": pal("#8fb5ef", "#6790d6", "#c3d8fa"),
}


def make_hairs():
    out = {}
    top = [(300, 70), (232, 80), (184, 118), (162, 176)]

    # h1: long straight with a blunt fringe
    h1 = top + [(154, 260), (152, 380), (150, 500), (150, 600), (158, 640, "c"), (186, 632), (212, 636, "c"),
                (214, 540), (208, 420), (204, 330), (199, 262), (198, 212, "c")] + fringe_straight(206, 5)
    h1[-1] = (300, 210, "c")
    out["h1"] = hair_svg(HAIRCOL["blonde"], h1, strands=[
        [(240, 120), (226, 170), (222, 206)], [(300, 108), (296, 160), (292, 204)], [(360, 120), (374, 170), (378, 206)],
        [(176, 300), (178, 450), (182, 600)], [(424, 300), (422, 450), (418, 600)]],
        extras_front=[lambda s: s.shape(heart_pts(214, 170, 16), ROSE["base"], OUTLINE, 4)])

    # h2: chin bob with a side-swept fringe
    bob = spline([(300, 72), (226, 80), (178, 122), (158, 190), (158, 270), (166, 340), (184, 376, "c"),
                  (212, 372), (226, 366, "c"), (206, 320), (202, 264), (206, 222, "c"), (232, 196), (270, 178),
                  (318, 186), (352, 210), (380, 232), (392, 250, "c"), (398, 300), (388, 346), (376, 368, "c"),
                  (396, 376), (416, 376, "c"), (436, 340), (442, 270), (440, 190), (420, 122), (374, 80)], n=8)
    out["h2"] = hair_svg(HAIRCOL["brown"], None, main_full=bob, strands=[
        [(300, 110), (280, 150), (240, 192)], [(350, 118), (350, 160), (376, 224)], [(190, 230), (186, 300), (194, 360)],
        [(412, 240), (420, 300), (406, 360)]],
        extras_front=[lambda s: (s.shape(star_pts(392, 168, 16), LEMON["base"], OUTLINE, 4))])

    # h3: twin pigtails with bows
    h3 = top + [(160, 250), (174, 330), (188, 352, "c"), (202, 330), (200, 262), (198, 214, "c"), (222, 186, "c"),
                (232, 206, "c"), (250, 184, "c"), (262, 206, "c"), (280, 182, "c"), (300, 200, "c")]
    tail_l = spline([(178, 150), (128, 190), (104, 280), (100, 380), (118, 470), (132, 520, "c"), (150, 440),
                     (172, 330), (196, 200)], n=8)
    tail_r = mirror(tail_l)
    out["h3"] = hair_svg(HAIRCOL["pink"], h3, extras_back=[tail_l, tail_r], strands=[
        [(120, 260), (118, 360), (130, 460)], [(480, 260), (482, 360), (470, 460)],
        [(300, 110), (300, 150), (300, 196)]],
        extras_front=[lambda s: bow(s, 176, 158, 30, SKY), lambda s: bow(s, 424, 158, 30, SKY)])

    # h4: high ponytail swinging to the side, side part
    pony = spline([(352, 92), (424, 46), (500, 70), (536, 150), (534, 250), (512, 350), (486, 430), (462, 490, "c"),
                   (470, 420), (474, 340), (466, 250), (444, 180), (404, 130)], n=8)
    h4 = spline([(300, 74), (228, 82), (182, 122), (160, 190), (162, 270), (176, 330, "c"), (202, 300),
                 (200, 240), (210, 200, "c"), (240, 170), (292, 150), (330, 176), (370, 206), (400, 246, "c"),
                 (404, 300), (420, 330, "c"), (440, 270), (440, 190), (420, 122), (372, 82)], n=8)
    out["h4"] = hair_svg(HAIRCOL["black"], None, main_full=h4, extras_back=[pony], strands=[
        [(470, 100), (506, 200), (494, 330), (474, 440)], [(300, 110), (260, 150), (226, 196)], [(330, 110), (356, 160), (392, 230)]],
        extras_front=[lambda s: s.ellipse(382, 90, 18, 14, ROSE["base"], OUTLINE, 4)])

    # h5: space buns with a wispy fringe
    bun_l = ellipse_pts(198, 86, 54, 50)
    bun_r = ellipse_pts(402, 86, 54, 50)
    h5 = top + [(160, 250), (168, 320), (182, 380, "c"), (198, 330), (200, 262), (198, 214, "c"), (216, 196),
                (236, 214, "c"), (252, 190), (276, 208, "c"), (290, 192), (300, 196, "c")]
    def buns_front(s):
        for x in (198, 402):
            s.curve([(x - 30, 86), (x - 10, 60), (x + 24, 70)], HAIRCOL["lav"]["shade"], 4)
            s.curve([(x - 24, 106), (x + 8, 116), (x + 32, 96)], HAIRCOL["lav"]["shade"], 4)
        for x in (222, 378):
            s.line([(x - 24, 132), (x + 24, 126)], OUTLINE, 14)
            s.line([(x - 24, 132), (x + 24, 126)], MINT["base"], 8)
    out["h5"] = hair_svg(HAIRCOL["lav"], h5, extras_back=[bun_l, bun_r], extras_front=[buns_front], strands=[
        [(300, 110), (298, 150), (290, 190)], [(246, 120), (232, 160), (236, 210)]])

    # h6: long waves
    wave = [(300, 66), (228, 74), (176, 112), (152, 176), (146, 250)]
    for k, y in enumerate(range(300, 700, 50)):
        wave.append((140 + (12 if k % 2 else -6), y))
    wave += [(150, 700), (170, 716, "c"), (196, 700), (218, 680, "c"), (228, 620), (216, 560), (228, 500),
             (216, 440), (214, 380), (204, 320), (200, 262), (198, 212, "c"), (226, 196), (250, 170, "c"),
             (260, 200), (300, 204, "c")]
    out["h6"] = hair_svg(HAIRCOL["ginger"], wave, strands=[
        [(170, 300), (160, 400), (182, 500), (170, 600), (186, 680)],
        [(430, 300), (440, 400), (418, 500), (430, 600), (414, 680)],
        [(300, 110), (270, 150), (252, 190)]],
        extras_front=[lambda s: s.shape(flower_pts(392, 150, 22), WHITE, OUTLINE, 4),
                      lambda s: s.circle(392, 150, 7, LEMON["base"])])

    # h7: pixie cut with a side fringe, ears showing
    h7 = spline([(300, 76), (226, 84), (182, 124), (166, 190), (172, 248, "c"), (190, 232), (196, 214), (212, 206, "c"),
                 (236, 186), (262, 196, "c"), (290, 166), (330, 186, "c"), (360, 176), (396, 214), (408, 232, "c"),
                 (428, 248, "c"), (434, 190), (418, 124), (374, 84)], n=8)
    out["h7"] = hair_svg(HAIRCOL["dark"], None, main_full=h7, strands=[
        [(300, 110), (270, 150), (246, 190)], [(340, 112), (360, 150), (380, 200)]],
        extras_front=[lambda s: s.line([(226, 160), (262, 142)], GOLD["base"], 7),
                      lambda s: s.shape(star_pts(268, 140, 11), GOLD["base"], OUTLINE, 3)])

    # h8: side braid over the shoulder
    braid = []
    for k in range(7):
        braid.append(ellipse_pts(200 - k * 3, 360 + k * 42, 30 - k * 1.5, 28, rot=15))
    h8 = spline([(300, 72), (230, 80), (184, 118), (162, 180), (166, 260), (190, 330, "c"), (204, 262),
                 (202, 214, "c"), (240, 190), (290, 182), (340, 190), (380, 212, "c"), (396, 262), (400, 320),
                 (416, 360, "c"), (436, 300), (438, 190), (418, 120), (372, 80)], n=8)
    def braid_front(s):
        s.union(braid, HAIRCOL["plat"]["base"])
        for e in braid:
            x0, y0, x1, y1 = bbox(e)
            s.curve([(x0 + 6, y0 + 10), ((x0 + x1) / 2, (y0 + y1) / 2 + 8), (x1 - 6, y0 + 10)],
                    HAIRCOL["plat"]["shade"], 4)
        s.line([(176, 650), (206, 646)], OUTLINE, 16)
        s.line([(176, 650), (206, 646)], LAV["base"], 10)
        tip = spline([(178, 656), (206, 652), (204, 690, "c"), (190, 700), (176, 690, "c")], n=5)
        s.shape(tip, HAIRCOL["plat"]["base"], OUTLINE, OW)
    out["h8"] = hair_svg(HAIRCOL["plat"], None, main_full=h8, extras_front=[braid_front], strands=[
        [(300, 110), (300, 150), (300, 180)], [(250, 120), (236, 160), (222, 200)], [(350, 120), (366, 160), (378, 200)]],
        )

    # h9: big curly puff
    curls = []
    for k in range(16):
        a = math.radians(180 + 180 * k / 15)
        cx = 300 + 168 * math.cos(a)
        cy = 190 + 140 * math.sin(a)
        curls.append(ellipse_pts(cx, cy, 46, 44))
    for (x, y) in ((150, 250), (450, 250), (160, 310), (440, 310)):
        curls.append(ellipse_pts(x, y, 36, 40))
    for k in range(6):
        curls.append(ellipse_pts(216 + k * 34, 176 + 8 * (k % 2), 26, 26))
    fill = spline([(300, 40), (180, 70), (130, 180), (170, 200), (300, 150), (430, 200), (470, 180), (420, 70)], n=6)

    def curl_art(s):
        s.union(curls + [fill], HAIRCOL["black"]["base"])
        for e in curls:
            x0, y0, x1, y1 = bbox(e)
            cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
            s.curve([(cx - 12, cy + 6), (cx, cy - 10), (cx + 14, cy - 2)], HAIRCOL["black"]["light"], 4)
        s.shape(heart_pts(412, 150, 18), CORAL["base"], OUTLINE, 4)
    svg = Svg()
    curl_art(svg)
    out["h9"] = svg

    # h10: long twin tails with star clips
    h10 = top + [(160, 250), (170, 320), (186, 350, "c"), (204, 320), (200, 262), (198, 214, "c"),
                 (218, 200), (240, 176, "c"), (252, 202, "c"), (276, 184), (300, 204, "c")]
    tl = spline([(190, 150), (142, 200), (118, 320), (116, 460), (126, 580), (140, 660, "c"), (162, 560),
                 (170, 440), (176, 320), (200, 210)], n=8)
    out["h10"] = hair_svg(HAIRCOL["mint"], h10, extras_back=[tl, mirror(tl)], strands=[
        [(140, 300), (138, 440), (140, 580)], [(460, 300), (462, 440), (460, 580)], [(300, 110), (296, 160), (290, 200)]],
        extras_front=[lambda s: s.shape(star_pts(190, 168, 20), LEMON["base"], OUTLINE, 4),
                      lambda s: s.shape(star_pts(410, 168, 20), LEMON["base"], OUTLINE, 4)])
    return out


# ================================================================ bags

def strap(svg, pts, color, w=10):
    svg.line(spline(pts, closed=False, n=8), OUTLINE, w + 2 * 3.5)
    svg.line(spline(pts, closed=False, n=8), color, w)


def make_bags():
    out = {}
    # b1: heart purse across the body, from the right shoulder to the left hip
    svg = Svg()
    strap(svg, [(356, 420), (320, 500), (262, 590), (232, 650)], ROSE["shade"], 8)
    h = heart_pts(222, 690, 46)
    svg.shape(h, ROSE["base"], OUTLINE, OW)
    svg.shape(clip(h, -1, 0.2, -236 + 0.2 * 690), ROSE["shade"], op=0.8)
    svg.shape(heart_pts(212, 680, 14), WHITE, op=0.6)
    svg.circle(222, 660, 6, GOLD["base"], OUTLINE, 3)
    out["b1"] = svg

    # b2: tote in the left hand (viewer's left)
    svg = Svg()
    hx, hy = HAND_L
    handle = arc_pts(hx, hy + 40, 40, 200, 340, 16)
    svg.line(handle, OUTLINE, 14)
    svg.line(handle, LEATHER["base"], 7)
    tote = spline([(hx - 62, 790, "c"), (hx + 62, 790, "c"), (hx + 72, 920, "c"), (hx - 72, 920, "c")], n=2)
    svg.shape(tote, CREAM["base"], OUTLINE, OW)
    svg.shape(clip(tote, -1, 0, -(hx + 30)), CREAM["shade"])
    stripes(svg, band(tote, 0, 1, 800, 906), SKY["base"], 12, 14, angle=90, start=hx - 70)
    svg.shape(tote, "none", OUTLINE, OW)
    svg.shape(heart_pts(hx, 850, 20), CORAL["base"], OUTLINE, 4)
    # the handle comes down over the hand: redraw its front part
    svg.line(handle[:5], OUTLINE, 14)
    svg.line(handle[:5], LEATHER["base"], 7)
    out["b2"] = svg

    # b3: round crossbody with a star, from the left shoulder to the right hip
    svg = Svg()
    strap(svg, [(244, 420), (282, 500), (338, 600), (368, 650)], MINT["shade"], 8)
    svg.circle(380, 690, 48, MINT["base"], OUTLINE, OW)
    svg.shape(clip(ellipse_pts(380, 690, 48, 48), -1, 0.3, -400 + 0.3 * 690), MINT["shade"])
    svg.circle(380, 690, 48, "none", OUTLINE, OW)
    svg.circle(380, 690, 34, "none", MINT["light"], 3)
    svg.shape(star_pts(380, 692, 24), LEMON["base"], OUTLINE, 4)
    out["b3"] = svg

    # b4: clutch in the right hand
    svg = Svg()
    hx, hy = HAND_R
    clutch = spline([(hx - 62, 744, "c"), (hx + 52, 744, "c"), (hx + 56, 806, "c"), (hx - 58, 806, "c")], n=2)
    svg.shape(clutch, LEMON["base"], OUTLINE, OW)
    flap = [(hx - 62, 744), (hx + 52, 744), (hx - 4, 784)]
    svg.shape(flap, LEMON["shade"], OUTLINE, 4)
    svg.circle(hx - 4, 780, 8, PINK["base"], OUTLINE, 3)
    out["b4"] = svg

    # b5: handbag with a bow, held in the right hand
    svg = Svg()
    handle = arc_pts(hx, hy + 36, 34, 200, 340, 16)
    svg.line(handle, OUTLINE, 14)
    svg.line(handle, LAV["shade"], 7)
    bag = spline([(hx - 58, 780), (hx + 58, 780), (hx + 66, 850), (hx + 50, 884, "c"), (hx - 50, 884, "c"),
                  (hx - 66, 850)], n=6)
    svg.shape(bag, LAV["base"], OUTLINE, OW)
    svg.shape(clip(bag, -1, 0, -(hx + 24)), LAV["shade"], op=0.8)
    pattern(svg, bag, "dots", WHITE, step=26, size=3.5, seed=9)
    svg.shape(bag, "none", OUTLINE, OW)
    bow(svg, hx, 800, 24, ROSE)
    svg.line(handle[-5:], OUTLINE, 14)
    svg.line(handle[-5:], LAV["shade"], 7)
    out["b5"] = svg

    # b6: satchel hanging from the right shoulder to the hip
    svg = Svg()
    strap(svg, [(352, 426), (386, 520), (394, 620)], LEATHER["shade"], 10)
    sat = spline([(350, 620, "c"), (440, 620, "c"), (446, 720, "c"), (344, 720, "c")], n=2)
    svg.shape(sat, LEATHER["base"], OUTLINE, OW)
    flap = spline([(348, 618, "c"), (442, 618, "c"), (440, 670), (395, 684), (350, 670)], n=5)
    svg.shape(flap, LEATHER["shade"], OUTLINE, 4.5)
    svg.shape(flower_pts(395, 664, 13), PINK["base"], OUTLINE, 3)
    svg.circle(395, 664, 4, LEMON["base"])
    out["b6"] = svg
    return out


# ================================================================ necklaces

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


# ================================================================ catalogue

CHARACTERS = [
    ("Lily", "body1", {"DRESS": "d1", "SHOE": "s1", "NECKLACE": "n1", "HAIR": "h1"}),
    ("Mia", "body2", {"SHIRT": "sh1", "PANT": "p1", "SHOE": "s2", "BAG": "b1", "HAIR": "h2"}),
    ("Zoe", "body3", {"DRESS": "d2", "SHOE": "s3", "BAG": "b2", "HAIR": "h3"}),
    ("Ava", "body4", {"SHIRT": "sh2", "PANT": "p3", "SHOE": "s1", "NECKLACE": "n2", "HAIR": "h4"}),
    ("Nora", "body5", {"DRESS": "d4", "SHOE": "s2", "NECKLACE": "n1", "BAG": "b2", "HAIR": "h2"}),
    ("Ella", "body6", {"SHIRT": "sh3", "PANT": "p2", "SHOE": "s3", "NECKLACE": "n2", "HAIR": "h3"}),
]
SLOTS = ["BODY", "DRESS", "SHIRT", "PANT", "SHOE", "NECKLACE", "BAG", "HAIR"]
CATS = [  # category, folder, names, free count, canvas
    ("DRESS", "dresses", ["d%d" % i for i in range(1, 11)], 4, (600, 1200)),
    ("SHIRT", "shirts", ["sh%d" % i for i in range(1, 9)], 3, (600, 1200)),
    ("PANT", "pants", ["p%d" % i for i in range(1, 9)], 3, (600, 1200)),
    ("SHOE", "shoes", ["s%d" % i for i in range(1, 9)], 3, (600, 1200)),
    ("HAIR", "hairs", ["h%d" % i for i in range(1, 11)], 4, (600, 1200)),
    ("BAG", "bags", ["b%d" % i for i in range(1, 7)], 2, (600, 1200)),
    ("NECKLACE", "necklace", ["n%d" % i for i in range(1, 7)], 2, (600, 1200)),
    ("EXTRA", "extrass", ["e%d" % i for i in range(1, 13)], 6, (200, 200)),
    ("BG", "bg", ["bk%d" % i for i in range(1, 7)], 6, (1920, 1080)),
]


def catalog_text(old):
    """catalog.json with the item lists and characters; frames already present are kept."""
    old_frames = {}
    for cat, entry in (old.get("categories") or {}).items():
        for it in entry.get("items", []):
            if "frame" in it:
                old_frames[(cat, it.get("name"))] = it["frame"]
    lines = ["{", '  "characters": [']
    for i, (name, body, outfit) in enumerate(CHARACTERS):
        o = {s: None for s in SLOTS}
        o["BODY"] = body
        o.update(outfit)
        lines.append("    " + json.dumps({"name": name, "outfit": o}) +
                     ("," if i + 1 < len(CHARACTERS) else ""))
    lines.append("  ],")
    lines.append('  "body": {')
    lines.append('    "folder": "Deco\\\\body\\\\",')
    lines.append('    "items": ' + json.dumps([{"name": "body%d" % i} for i in range(1, 7)]))
    lines.append("  },")
    lines.append('  "categories": {')
    for ci, (cat, folder, names, free, (w, h)) in enumerate(CATS):
        lines.append('    "%s": {' % cat)
        lines.append('      "folder": %s,' % json.dumps("Deco\\%s\\" % folder))
        lines.append('      "items": [')
        for k, n in enumerate(names):
            it = {"name": n, "free": k < free, "frame": old_frames.get((cat, n), [0, 0, w, h])}
            lines.append("        " + json.dumps(it) + ("," if k + 1 < len(names) else ""))
        lines.append("      ]")
        lines.append("    }" + ("," if ci + 1 < len(CATS) else ""))
    lines.append("  }")
    lines.append("}")
    return "\n".join(lines) + "\n"


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                                                 "assets")
    deco = os.path.join(assets, "Deco")
    groups = [("body", {"body%d" % (i + 1): body_svg(f) for i, f in enumerate(SKINS)}),
              ("dresses", make_dresses()), ("shirts", make_shirts()), ("pants", make_pants()),
              ("shoes", make_shoes()), ("hairs", make_hairs()), ("bags", make_bags()),
              ("necklace", make_necklaces())]
    count = 0
    for folder, items in groups:
        os.makedirs(os.path.join(deco, folder), exist_ok=True)
        for name, svg in items.items():
            svg.save(os.path.join(deco, folder, name + ".svg"))
            count += 1
    path = os.path.join(assets, "catalog.json")
    old = {}
    if os.path.exists(path):
        try:
            with open(path, encoding="utf-8") as f:
                old = json.load(f)
        except (OSError, ValueError) as e:
            print("make_figure_art: %s is not readable JSON (%s); writing it afresh" % (path, e))
    with open(path, "w", encoding="utf-8") as f:
        f.write(catalog_text(old))
    print("make_figure_art: %d figure pictures and %s written" % (count, path))


if __name__ == "__main__":
    main()
