"""The bags (Deco/bags), held in a hand or hanging from a shoulder."""
from .drawing import bow, pattern, stripes
from .geom import OUTLINE, OW, Svg, arc_pts, band, clip, ellipse_pts, flower_pts, heart_pts, spline, star_pts
from .measure import HAND_L, HAND_R
from .palette import CORAL, CREAM, GOLD, LAV, LEATHER, LEMON, MINT, PINK, ROSE, SKY, WHITE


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
