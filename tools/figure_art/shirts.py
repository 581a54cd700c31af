"""The shirts (Deco/shirts): tees, blouses and a jacket, each a top with its own pattern."""
import math

from .drawing import bow, button, pattern, stripes
from .geom import OUTLINE, Svg, band, heart_pts, spline, star_pts
from .measure import ARM, ARM_R, CX, torso_x
from .palette import CORAL, DENIM, GOLD, LAV, LEMON, MINT, NAVY, PEACH, PINK, ROSE, SNOW, WHITE, pal
from .tops import collar_points, draw_top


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
