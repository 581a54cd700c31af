"""House ads: the interstitial's promo poster, the little "Ad" tag and the countdown."""
import math
import random

from .palette import BERRY, BW, WHITE
from .shapes import heart_d, sparkle_d, star_d
from .svg import circle, doc, ellipse, g, lin, path, polygon, rad, rect


def ad_promo():
    """The house interstitial's poster: a sunburst in mint and pink, confetti, and a stage
    card where the overlay stands three dressed characters under the logo."""
    defs = [lin("ap_sky", 0, 0, 0, 1080, [(0, "#c9f3e2"), (0.5, "#e6f0ff"), (1, "#ffd9ec")]),
            rad("ap_glow", 960, 600, 760, [(0, "#ffffff", 0.85), (1, "#ffffff", 0)]),
            lin("ap_card", 0, 330, 0, 1000, [(0, "#fffafc"), (1, "#ffe3f0")])]
    b = [rect(0, 0, 1920, 1080, fill="url(#ap_sky)", sw=0)]
    for k in range(24):
        a0, a1 = math.radians(k * 15), math.radians(k * 15 + 7.5)
        b.append(polygon([(960, 600), (960 + 1500 * math.cos(a0), 600 + 1500 * math.sin(a0)),
                          (960 + 1500 * math.cos(a1), 600 + 1500 * math.sin(a1))], fill=WHITE, sw=0, fill_opacity=0.22))
    b.append(ellipse(960, 600, 820, 560, fill="url(#ap_glow)", sw=0))
    # the stage card the figures stand on
    b += [rect(380, 352, 1160, 660, 80, fill="#f3b6d2", sw=0),
          rect(380, 340, 1160, 650, 80, fill="url(#ap_card)", sw=0),
          path("M 460 372 Q 620 356 860 360", sw=10, stroke=WHITE, stroke_opacity=0.9),
          ellipse(960, 900, 470, 56, fill="#ffc9e2", sw=0, fill_opacity=0.7),
          rect(380, 340, 1160, 660, 80, sw=BW)]
    # confetti and shapes around the card
    rnd = random.Random(23)
    cols = ["#ffa3cb", "#fff1a8", "#a8e2ff", "#b6efd2", "#c9b6ff", "#ffc195"]
    for _ in range(70):
        x, y = rnd.randint(20, 1900), rnd.randint(20, 1060)
        if 340 < x < 1580 and 300 < y < 1030:
            continue
        kind = rnd.random()
        c = rnd.choice(cols)
        if kind < 0.4:
            w, h, r = rnd.randint(14, 26), rnd.randint(30, 46), rnd.randint(-50, 50)
            b.append(g(rect(-w / 2, -h / 2, w, h, 6, fill=c, sw=4), transform=f"translate({x} {y}) rotate({r})"))
        elif kind < 0.7:
            b.append(circle(x, y, rnd.randint(9, 16), fill=c, sw=4))
        else:
            b.append(path(sparkle_d(x, y, rnd.randint(14, 26)), fill=WHITE, sw=4))
    for kind, x, y, sz, rot, c in (("heart", 200, 300, 150, -14, "#ffa3cb"), ("heart", 1730, 260, 130, 12, "#c9b6ff"),
                                   ("star", 230, 800, 90, 0, "#fff1a8"), ("star", 1700, 820, 100, 0, "#fff1a8"),
                                   ("heart", 1790, 620, 80, -8, "#a8e2ff"), ("heart", 120, 560, 70, 10, "#b6efd2")):
        if kind == "heart":
            b.append(path(heart_d(x, y, sz, rot=rot), fill=c, sw=BW))
            b.append(path(f"M {x - sz * 0.3} {y - sz * 0.18} Q {x - sz * 0.28} {y - sz * 0.32} {x - sz * 0.14} {y - sz * 0.34}",
                          sw=8, stroke=WHITE, stroke_opacity=0.8))
        else:
            b.append(path(star_d(x, y, sz, sz * 0.47, round_=0.18), fill=c, sw=BW))
    # the ribbon under the card that the tagline sits on
    b += [path("M 470 930 L 1450 930 L 1490 975 L 1450 1020 L 470 1020 L 430 975 Z", fill=BERRY[1], sw=BW),
          path("M 500 938 L 1420 938", sw=4, stroke=WHITE, stroke_opacity=0.4)]
    return doc(1920, 1080, "\n".join(b), defs)


def ad_tag():
    """The rounded tag that marks a house ad; the overlay writes "Ad" on it."""
    defs = [lin("at", 0, 6, 0, 70, [(0, "#fff6c2"), (1, "#ffd65e")])]
    b = [rect(6, 10, 148, 60, 30, fill="#e6a62a", sw=0),
         rect(6, 6, 148, 58, 29, fill="url(#at)", sw=0),
         path("M 20 28 Q 24 17 38 14", sw=5, stroke=WHITE, stroke_opacity=0.8),
         rect(6, 6, 148, 64, 32, sw=5)]
    return doc(160, 76, "\n".join(b), defs)


def ad_countdown():
    """Where an interstitial's close button will show: a plum candy button, plain in the
    middle, that the overlay writes the seconds left on."""
    defs = [lin("cd", 0, 10, 0, 112, [(0, "#7a5a80"), (1, "#5c3f63")])]
    b = [circle(64, 64, 57, fill="#3a2540", sw=0),
         circle(64, 61, 52, fill="url(#cd)", sw=0),
         path("M 30 40 C 38 22 62 14 82 18", sw=6, stroke=WHITE, stroke_opacity=0.5),
         circle(64, 64, 57, sw=5)]
    return doc(128, 128, "\n".join(b), defs)
