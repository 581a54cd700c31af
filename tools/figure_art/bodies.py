"""The six bodies: skin tones, faces, and the neutral tank and shorts each one wears."""
from .drawing import side_shade
from .geom import OUTLINE, OW, Svg, band, clip, ellipse_pts, spline, star_pts, sym
from .measure import ARM, ARM_R, FOOT_L, FOOT_R, HAND_L, HAND_R, HEAD, LEG, LEG_R, NECK, TORSO, hand_shape
from .palette import WHITE, pal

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
