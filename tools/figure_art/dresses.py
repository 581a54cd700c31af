"""The dresses (Deco/dresses): a bodice and a skirt from the waist, with their patterns."""
import math

from .drawing import bow, button, left_light, pattern, seam, side_shade, stripes
from .geom import OUTLINE, OW, Svg, band, clip, heart_pts, mirror, scatter, spline, star_pts
from .measure import ARM, ARM_R, CX, Y_WAIST, torso_x
from .palette import CORAL, GOLD, LAV, LEMON, MINT, NAVY, PEACH, PINK, ROSE, SKY, SNOW, WHITE, pal
from .tops import collar_points, sleeve, top_body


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
