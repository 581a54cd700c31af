"""The hair styles (Deco/hairs), each a whole style over the head, fringe included, and the
hair colours.
"""
import math

from .drawing import bow
from .geom import (OUTLINE, OW, Svg, bbox, clip, clip_convex, ellipse_pts, flower_pts, heart_pts, mirror,
                   spline, star_pts, sym)
from .palette import CORAL, GOLD, LAV, LEMON, MINT, ROSE, SKY, WHITE, pal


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
