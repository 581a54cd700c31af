"""The shoes (Deco/shoes): flats, sneakers, boots and sandals over the feet, and the socks."""
from .drawing import bow, pattern
from .geom import OUTLINE, Svg, band, bbox, clip, ellipse_pts, flower_pts, offset, scatter, star_pts
from .measure import FOOT_L, FOOT_R, LEG, LEG_R, SOCK_TOP
from .palette import CORAL, GOLD, LAV, LEATHER, LEMON, MINT, PINK, PLUMSOFT, ROSE, SKY, SNOW, WHITE, pal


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
