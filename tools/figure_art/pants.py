"""The pants (Deco/pants): a hip block and two legs, from shorts to flares."""
from .drawing import pattern, stripes
from .geom import OUTLINE, Svg, band, clip, heart_pts, spline, sym
from .measure import LEG, LEG_R, Y_WAIST, torso_x
from .palette import CORAL, CREAM, DENIM, GOLD, LAV, LEMON, MINT, NAVY, PINK, PLUMSOFT, ROSE, WHITE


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
