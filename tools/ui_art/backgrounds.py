"""The backgrounds, 1920 x 1080 (Deco/bg), and the menu's: the figure stands in the middle
third, feet near y 930. BACKGROUNDS in the order of their names bk1, bk2, ...
"""
import math
import random

from .palette import BW, OUT_SOFT, WHITE
from .scenery import building, bush, crescent, palm, small_flower, streetlamp, tree, umbrella
from .shapes import blob_d, cloud_d, heart_d, sparkle_d, star_d
from .svg import circle, doc, ellipse, fmt, g, lin, line, path, polygon, rad, rect


def bg_room():
    defs = [lin("wall", 0, 0, 0, 930, [(0, "#ffe3ee"), (1, "#ffd3e4")]),
            lin("floor", 0, 930, 0, 1080, [(0, "#f5cfa6"), (1, "#e9b98b")]),
            lin("win", 0, 170, 0, 560, [(0, "#bfe6ff"), (1, "#e8f7ff")]),
            lin("curt", 0, 120, 0, 640, [(0, "#c9b6ff"), (1, "#ad95f0")]),
            rad("lampglow", 1700, 470, 260, [(0, "#fff4c2", 0.7), (1, "#fff4c2", 0)])]
    b = [rect(0, 0, 1920, 930, fill="url(#wall)", sw=0)]
    for x in range(0, 1920, 160):
        b.append(rect(x + 40, 0, 80, 700, fill=WHITE, sw=0, fill_opacity=0.28))
    for x in range(80, 1920, 160):
        for y in range(60, 660, 120):
            b.append(path(heart_d(x + (40 if (y // 120) % 2 else 0), y, 18), fill="#ffb6d3", sw=0, fill_opacity=0.35))
    # wainscot
    b += [rect(0, 700, 1920, 230, fill="#fff4f7", sw=0),
          rect(-10, 686, 1940, 28, 10, fill="#ffc2d9", sw=BW)]
    for x in range(40, 1920, 240):
        b.append(rect(x, 744, 180, 150, 22, fill="none", sw=5, stroke="#f5c7d8"))
    b.append(line(0, 930, 1920, 930, sw=BW))
    # floor
    b.append(rect(0, 930, 1920, 150, fill="url(#floor)", sw=0))
    for y in (980, 1034):
        b.append(line(0, y, 1920, y, sw=4, stroke="#d9a476"))
    for i, y0 in enumerate((930, 980, 1034)):
        for x in range(120 + i * 130, 1920, 390):
            b.append(line(x, y0, x, y0 + (50 if y0 < 1034 else 46), sw=4, stroke="#d9a476"))
    b.append(line(0, 930, 1920, 930, sw=BW))
    # window on the left, with curtains
    b += [rect(150, 170, 380, 390, 40, fill="url(#win)", sw=BW),
          path(cloud_d(200, 260, 150, 60), fill=WHITE, sw=0, fill_opacity=0.9),
          path(cloud_d(360, 360, 120, 48), fill=WHITE, sw=0, fill_opacity=0.9),
          circle(440, 250, 40, fill="#fff1a8", sw=0),
          line(340, 170, 340, 560, sw=16, stroke="#fffaff"), line(150, 365, 530, 365, sw=16, stroke="#fffaff"),
          line(340, 174, 340, 556, sw=3, stroke="#e3d6ef"), line(154, 365, 526, 365, sw=3, stroke="#e3d6ef"),
          rect(150, 170, 380, 390, 40, sw=BW),
          rect(130, 548, 420, 36, 14, fill="#ffffff", sw=BW),
          path("M 110 120 C 150 300 120 480 80 640 C 130 660 200 650 230 630 C 200 470 230 300 220 120 Z", fill="url(#curt)", sw=BW),
          path("M 570 120 C 530 300 560 480 600 640 C 550 660 480 650 450 630 C 480 470 450 300 460 120 Z", fill="url(#curt)", sw=BW),
          path("M 150 160 C 160 320 150 480 130 620 M 530 160 C 520 320 530 480 550 620", sw=5, stroke="#8f76d8"),
          rect(90, 104, 500, 26, 13, fill="#ffd65e", sw=BW),
          circle(90, 117, 20, fill="#ffd65e", sw=BW), circle(590, 117, 20, fill="#ffd65e", sw=BW)]
    # framed pictures and a shelf on the right
    b += [rect(1440, 150, 170, 200, 22, fill="#fffaf4", sw=BW),
          rect(1462, 172, 126, 156, 12, fill="#cdeeff", sw=4),
          path(heart_d(1525, 252, 70), fill="#ff9ec7", sw=5),
          rect(1660, 200, 150, 130, 22, fill="#fffaf4", sw=BW),
          rect(1680, 220, 110, 90, 10, fill="#e0f7e6", sw=4),
          path(star_d(1735, 266, 32, 15, round_=0.18), fill="#ffd65e", sw=5),
          rect(1420, 430, 420, 26, 10, fill="#f3c49a", sw=BW)]
    for x, h, c in ((1450, 110, "#ffa3cb"), (1486, 96, "#94d3f7"), (1520, 120, "#bea9f5"), (1556, 88, "#94e2b8")):
        b.append(rect(x, 430 - h, 32, h, 8, fill=c, sw=5))
    b += [path("M 1660 430 L 1650 370 L 1730 370 L 1720 430 Z", fill="#ffc195", sw=5),
          path(blob_d(1690, 340, 52, 36, n=7, wob=0.1), fill="#9be3a4", sw=5),
          circle(1790, 400, 28, fill="#fff1a8", sw=5), path(heart_d(1790, 400, 22), fill="#ff9ec7", sw=0)]
    # dresser with lamp
    b += [circle(1700, 470, 260, fill="url(#lampglow)", sw=0),
          rect(1450, 640, 400, 290, 30, fill="#fff4fa", sw=BW),
          rect(1480, 670, 340, 104, 20, fill="#ffe0ee", sw=5), rect(1480, 796, 340, 104, 20, fill="#ffe0ee", sw=5),
          circle(1650, 722, 12, fill="#ffd65e", sw=4), circle(1650, 848, 12, fill="#ffd65e", sw=4),
          rect(1470, 920, 40, 20, 8, fill="#e9b98b", sw=5), rect(1790, 920, 40, 20, 8, fill="#e9b98b", sw=5),
          rect(1682, 540, 36, 100, 10, fill="#bea9f5", sw=BW),
          path("M 1620 540 L 1650 450 L 1750 450 L 1780 540 Z", fill="#fff1a8", sw=BW),
          path("M 1660 470 L 1648 520", sw=6, stroke=WHITE, stroke_opacity=0.8)]
    # plant on the left
    b += [path("M 190 930 L 170 820 L 330 820 L 310 930 Z", fill="#94d3f7", sw=BW),
          rect(160, 800, 180, 34, 14, fill="#bfe6ff", sw=BW),
          path("M 250 800 C 240 720 180 660 150 640 C 200 640 250 690 256 760 C 262 680 300 620 360 600 "
               "C 320 660 280 720 268 800 Z", fill="#94e2b8", sw=BW),
          path("M 240 800 C 200 760 160 756 120 770 C 160 720 220 730 250 780 Z", fill="#7fd6a0", sw=BW)]
    # fairy lights along the top
    b.append(path("M -20 40 Q 480 150 960 50 Q 1440 150 1940 40", sw=4, stroke=OUT_SOFT))
    cols = ["#fff1a8", "#ffc2dd", "#a8e2ff", "#c9b6ff", "#b6efd2"]
    for k in range(25):
        t = k / 24
        seg, u = (0, t * 2) if t < 0.5 else (1, t * 2 - 1)
        x0, x1, cx_ = (-20, 960, 480) if seg == 0 else (960, 1940, 1440)
        y0, y1, cy_ = (40, 50, 150) if seg == 0 else (50, 40, 150)
        x = (1 - u) ** 2 * x0 + 2 * (1 - u) * u * cx_ + u * u * x1
        y = (1 - u) ** 2 * y0 + 2 * (1 - u) * u * cy_ + u * u * y1
        c = cols[k % 5]
        b += [circle(x, y + 22, 26, fill=c, sw=0, fill_opacity=0.35), ellipse(x, y + 20, 11, 15, fill=c, sw=4),
              rect(x - 7, y, 14, 10, 3, fill=OUT_SOFT, sw=0)]
    # rug under the figure
    b += [ellipse(960, 992, 560, 70, fill="#d9ccff", sw=BW),
          ellipse(960, 992, 470, 50, fill="none", sw=5, stroke=WHITE, stroke_dasharray=None)]
    return doc(1920, 1080, "\n".join(b), defs)


def bg_park():
    defs = [lin("sky", 0, 0, 0, 900, [(0, "#a9dcff"), (1, "#e8f8ff")]),
            lin("grass", 0, 880, 0, 1080, [(0, "#a8e59a"), (1, "#86d37f")]),
            rad("sun", 300, 190, 220, [(0, "#fff6c2", 0.9), (1, "#fff6c2", 0)]),
            lin("pathg", 0, 900, 0, 1080, [(0, "#ffe9c7"), (1, "#f6d4a3")])]
    b = [rect(0, 0, 1920, 1080, fill="url(#sky)", sw=0),
         circle(300, 190, 220, fill="url(#sun)", sw=0),
         circle(300, 190, 90, fill="#fff09a", sw=BW),
         path(cloud_d(520, 130, 300, 110), fill=WHITE, sw=BW),
         path(cloud_d(1250, 200, 240, 90), fill=WHITE, sw=BW),
         path(cloud_d(1580, 90, 200, 76), fill=WHITE, sw=BW, fill_opacity=0.9),
         path(cloud_d(880, 330, 160, 60), fill=WHITE, sw=0, fill_opacity=0.7),
         path("M -20 760 C 300 600 600 640 900 720 C 1200 640 1600 580 1940 720 L 1940 1080 L -20 1080 Z", fill="#cdeec3", sw=BW),
         path("M -20 860 C 400 740 700 800 960 840 C 1300 780 1600 760 1940 830 L 1940 1080 L -20 1080 Z", fill="#b5e6a8", sw=BW),
         path("M -20 925 C 500 900 1400 900 1940 925 L 1940 1080 L -20 1080 Z", fill="url(#grass)", sw=BW),
         path("M 760 1080 C 840 1000 880 950 920 918 L 1000 918 C 1040 950 1080 1000 1160 1080 Z", fill="url(#pathg)", sw=BW),
         tree(250, 900, 230, r=170), tree(1690, 900, 260, crown="#a9e8a0", r=190),
         tree(520, 850, 120, crown="#bdecb2", r=90), tree(1420, 840, 110, crown="#bdecb2", r=80),
         bush(20, 940, 280, 110), bush(1600, 950, 300, 120, fill="#9be3a4"),
         ]
    # bench
    b += [rect(1260, 818, 240, 22, 10, fill="#ffc195", sw=BW), rect(1260, 780, 240, 22, 10, fill="#ffc195", sw=BW),
          rect(1250, 856, 260, 26, 10, fill="#ffb07a", sw=BW),
          rect(1276, 882, 18, 60, 6, fill="#bea9f5", sw=5), rect(1466, 882, 18, 60, 6, fill="#bea9f5", sw=5)]
    rnd = random.Random(7)
    for x in list(range(40, 700, 70)) + list(range(1230, 1900, 70)):
        y = 970 + rnd.randint(0, 80)
        b.append(small_flower(x + rnd.randint(-15, 15), y, 11, rnd.choice(["#ffb3d1", "#c8b6ff", "#fff", "#ffd1a3"])))
    for x, y in ((420, 460), (470, 490), (1560, 420)):
        b.append(path(f"M {x} {y} q 12 -14 24 0 q 12 -14 24 0", sw=5))
    b.append(path(sparkle_d(700, 560, 16), fill="#fff1a8", sw=4))
    return doc(1920, 1080, "\n".join(b), defs)


def bg_beach():
    defs = [lin("sky", 0, 0, 0, 640, [(0, "#9fd8ff"), (1, "#fff1e6")]),
            lin("sea", 0, 620, 0, 860, [(0, "#7ccfe6"), (1, "#b8eef2")]),
            lin("sand", 0, 820, 0, 1080, [(0, "#ffe9c2"), (1, "#ffd9a0")]),
            rad("sun", 1580, 210, 240, [(0, "#fff3c2", 0.9), (1, "#fff3c2", 0)])]
    b = [rect(0, 0, 1920, 660, fill="url(#sky)", sw=0),
         circle(1580, 210, 240, fill="url(#sun)", sw=0),
         circle(1580, 210, 100, fill="#ffe08a", sw=BW),
         path(cloud_d(260, 150, 280, 100), fill=WHITE, sw=BW),
         path(cloud_d(980, 90, 220, 80), fill=WHITE, sw=BW, fill_opacity=0.9),
         path(cloud_d(700, 300, 150, 56), fill=WHITE, sw=0, fill_opacity=0.7),
         rect(-10, 620, 1940, 260, fill="url(#sea)", sw=BW)]
    for y, xs in ((680, (180, 620, 1180, 1700)), (740, (400, 900, 1460)), (790, (120, 700, 1300, 1820))):
        for x in xs:
            b.append(path(f"M {x} {y} q 25 -16 50 0 q 25 -16 50 0", sw=5, stroke=WHITE, stroke_opacity=0.9))
    # sailboat far out on the right
    b += [path("M 1330 640 L 1450 640 L 1430 668 L 1350 668 Z", fill="#ff9ec7", sw=5),
          path("M 1392 636 L 1392 520 L 1448 630 Z", fill=WHITE, sw=5),
          path("M 1386 636 L 1386 546 L 1346 630 Z", fill="#fff1a8", sw=5)]
    foam = "M -20 850"
    for k in range(20):
        foam += f" q 50 -30 100 0"
    b += [path("M -20 860 C 400 830 1500 830 1940 860 L 1940 1080 L -20 1080 Z", fill="url(#sand)", sw=0),
          path(foam + " L 1980 870 L -20 870 Z", fill=WHITE, sw=BW),
          path("M -20 870 C 400 840 1500 840 1940 870 L 1940 1080 L -20 1080 Z", fill="url(#sand)", sw=BW)]
    b += [palm(150, 960, 560, lean=1),
          # umbrella and towel on the right
          path("M 1530 958 L 1560 990 L 1870 990 L 1840 958 Z", fill="#a8e2ff", sw=BW),
          path("M 1580 970 L 1820 970", sw=6, stroke=WHITE),
          umbrella(1660, 610, 8)]
    # beach ball, bucket, shells, starfish
    b += [circle(1420, 950, 56, fill=WHITE, sw=BW),
          path("M 1420 894 C 1390 920 1390 980 1420 1006 C 1372 990 1364 910 1420 894 Z", fill="#ff9ec7", sw=5),
          path("M 1420 894 C 1450 920 1450 980 1420 1006 C 1468 990 1476 910 1420 894 Z", fill="#94d3f7", sw=5),
          path("M 1366 944 C 1400 936 1440 936 1474 944", sw=5), circle(1420, 950, 56, sw=BW),
          path("M 470 960 L 490 1040 L 570 1040 L 590 960 Z", fill="#b6efd2", sw=BW),
          path("M 480 960 C 480 900 580 900 580 960", sw=6),
          path(star_d(360, 1010, 40, 20, round_=0.25, rot=-70), fill="#ffb07a", sw=5),
          path("M 640 1000 C 640 970 690 970 690 1000 Z", fill="#ffd1ea", sw=5),
          path("M 652 998 L 658 978 M 665 998 L 665 974 M 678 998 L 672 978", sw=3),
          path("M 1250 1010 C 1250 980 1300 980 1300 1010 Z", fill="#c9b6ff", sw=5)]
    for x, y in ((900, 300), (960, 270)):
        b.append(path(f"M {x} {y} q 14 -16 28 0 q 14 -16 28 0", sw=5))
    return doc(1920, 1080, "\n".join(b), defs)


def bg_city():
    defs = [lin("sky", 0, 0, 0, 820, [(0, "#6c5aa8"), (0.55, "#d88fb8"), (1, "#ffc99a")]),
            lin("walk", 0, 890, 0, 980, [(0, "#e6d8f0"), (1, "#d3c1e6")]),
            lin("road", 0, 980, 0, 1080, [(0, "#8f80aa"), (1, "#77699a")])]
    rnd = random.Random(3)
    b = [rect(0, 0, 1920, 1080, fill="url(#sky)", sw=0)]
    for _ in range(40):
        x, y = rnd.randint(10, 1910), rnd.randint(10, 330)
        b.append(circle(x, y, rnd.choice([2.5, 3, 4]), fill="#fff6d8", sw=0, fill_opacity=0.8))
    b += [crescent(1520, 170, 56, 26, -20, 46, "#fff3c2"),
          path(cloud_d(300, 260, 260, 70), fill="#f6b8d0", sw=0, fill_opacity=0.6),
          path(cloud_d(1180, 300, 300, 80), fill="#ffc9b0", sw=0, fill_opacity=0.55)]
    # far skyline
    x = -20
    while x < 1940:
        w = rnd.randint(90, 180)
        h = rnd.randint(180, 360)
        b.append(rect(x, 900 - h - 140, w, h + 200, 10, fill="#a48bc9", sw=0, fill_opacity=0.75))
        x += w - 10
    for _ in range(26):
        b.append(rect(rnd.randint(0, 1900), rnd.randint(520, 740), 18, 24, 4, fill="#ffe7a8", sw=0, fill_opacity=0.7))
    # near buildings, left and right
    b += [building(-30, 260, 260, "#c4a3dd", roof="#9b7ec4", rnd=rnd),
          building(220, 300, 420, "#f2a9c4", roof="#d9809f", rnd=rnd),
          building(1400, 280, 380, "#9fc4ea", roof="#7ea3d2", rnd=rnd),
          building(1670, 290, 200, "#c4a3dd", roof="#9b7ec4", rnd=rnd)]
    # shop front with striped awning on the pink building
    b += [rect(250, 760, 240, 170, 10, fill="#fff3e0", sw=BW),
          rect(280, 790, 110, 110, 8, fill="#ffe08a", sw=5), rect(410, 800, 60, 130, 8, fill="#d9809f", sw=5)]
    for k in range(6):
        b.append(path(f"M {236 + k * 45} 740 L {281 + k * 45} 740 L {281 + k * 45} 770 Q {258 + k * 45} 800 {236 + k * 45} 770 Z",
                      fill="#ff9ec7" if k % 2 == 0 else WHITE, sw=5))
    b.append(rect(230, 722, 280, 24, 10, fill="#ff9ec7", sw=BW))
    # cafe window on the blue building
    b += [rect(1430, 780, 220, 150, 12, fill="#fff3e0", sw=BW), rect(1450, 800, 180, 80, 8, fill="#ffe08a", sw=5),
          path(heart_d(1540, 840, 44), fill="#ff9ec7", sw=4)]
    # sidewalk and road
    b += [rect(-10, 930, 1940, 60, fill="url(#walk)", sw=BW),
          rect(-10, 986, 1940, 110, fill="url(#road)", sw=BW)]
    for x in range(0, 1920, 160):
        b.append(line(x + 30, 930, x + 30, 986, sw=3, stroke="#bfa9d6"))
    for x in range(40, 1920, 260):
        b.append(rect(x, 1030, 130, 14, 7, fill="#fff3c2", sw=0, fill_opacity=0.85))
    b += [streetlamp(590), streetlamp(1330),
          bush(1740, 940, 150, 70, fill="#9bd9a8"), bush(40, 940, 150, 70, fill="#9bd9a8")]
    # bunting across the top corners
    for (x0, y0, x1, y1) in ((-20, 420, 520, 470), (1400, 460, 1940, 410)):
        b.append(path(f"M {x0} {y0} Q {(x0 + x1) / 2} {max(y0, y1) + 60} {x1} {y1}", sw=4))
        for k in range(1, 9):
            t = k / 9
            xx = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * (x0 + x1) / 2 + t * t * x1
            yy = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * (max(y0, y1) + 60) + t * t * y1
            c = ["#fff1a8", "#a8e2ff", "#ffc2dd", "#b6efd2"][k % 4]
            b.append(polygon([(xx - 22, yy), (xx + 22, yy), (xx, yy + 44)], fill=c, sw=4))
    return doc(1920, 1080, "\n".join(b), defs)


def bg_stage():
    defs = [lin("wall", 0, 0, 0, 900, [(0, "#34204f"), (1, "#6e3f8c")]),
            lin("curt", 0, 0, 0, 1000, [(0, "#ff86ad"), (1, "#d9457a")]),
            lin("floor", 0, 880, 0, 1080, [(0, "#e6a877"), (1, "#c9875a")]),
            lin("beam", 0, 100, 0, 930, [(0, "#fff6d0", 0.45), (1, "#fff6d0", 0.08)]),
            rad("spot", 960, 950, 420, [(0, "#fff6d0", 0.6), (1, "#fff6d0", 0)])]
    b = [rect(0, 0, 1920, 1080, fill="url(#wall)", sw=0)]
    rnd = random.Random(11)
    for _ in range(26):
        x, y = rnd.randint(380, 1540), rnd.randint(200, 760)
        b.append(path(sparkle_d(x, y, rnd.choice([8, 10, 14])), fill="#ffe6f2", sw=0, fill_opacity=0.35))
    # stage floor
    b += [rect(-10, 900, 1940, 190, fill="url(#floor)", sw=BW)]
    for k in range(-8, 9):
        b.append(line(960 + k * 60, 900, 960 + k * 150, 1080, sw=3.5, stroke="#b77a50"))
    b.append(ellipse(960, 950, 420, 90, fill="url(#spot)", sw=0))
    # spotlight beams
    for sx, ex, w in ((520, 760, 260), (1400, 1160, 260), (960, 960, 330)):
        b.append(polygon([(sx - 30, 120), (sx + 30, 120), (ex + w, 960), (ex - w, 960)], fill="url(#beam)", sw=0))
    for sx in (520, 960, 1400):
        b += [rect(sx - 40, 80, 80, 70, 20, fill="#5b4a7a", sw=BW), ellipse(sx, 150, 34, 14, fill="#fff6d0", sw=5)]
    # curtains
    for side in (0, 1):
        t = None if side == 0 else "translate(1920 0) scale(-1 1)"
        cur = [path("M -10 0 L 330 0 C 300 260 260 520 300 620 C 250 700 250 900 300 1000 L -10 1000 Z", fill="url(#curt)", sw=BW),
               path("M 80 0 C 70 300 60 700 80 1000 M 170 0 C 160 300 140 600 150 800 M 250 0 C 230 200 220 420 240 560",
                    sw=6, stroke="#c2366c"),
               path("M 120 20 C 110 300 110 600 120 980", sw=10, stroke=WHITE, stroke_opacity=0.2),
               path("M 220 600 C 260 620 300 620 330 600 L 320 650 C 290 670 250 670 214 650 Z", fill="#ffd65e", sw=BW)]
        b.append(g(*cur, transform=t) if t else g(*cur))
    # valance with fringe and bulbs
    val = "M -10 -10 L 1930 -10 L 1930 120"
    for k in range(12):
        x0 = 1930 - k * 161.7
        val += f" Q {fmt(x0 - 80)} 210 {fmt(x0 - 161.7)} 120"
    val += " Z"
    b += [path(val, fill="url(#curt)", sw=BW)]
    for k in range(12):
        x0 = 1930 - k * 161.7 - 80.8
        b.append(path(f"M {fmt(x0 - 50)} 140 Q {fmt(x0)} 186 {fmt(x0 + 50)} 140", sw=8, stroke="#ffd65e"))
    b.append(rect(-10, 40, 1940, 22, fill="#ffd65e", sw=BW))
    for k in range(24):
        x = 40 + k * 80
        b += [circle(x, 51, 16, fill="#fff6d0", sw=0, fill_opacity=0.5), circle(x, 51, 8, fill="#fffbe6", sw=3)]
    # stage front edge
    b += [rect(-10, 1020, 1940, 70, fill="#8a4f9e", sw=BW)]
    for k in range(20):
        x = 48 + k * 96
        b.append(path(star_d(x, 1050, 18, 8, round_=0.2), fill="#ffd65e", sw=3.5))
    return doc(1920, 1080, "\n".join(b), defs)


def bg_night():
    defs = [lin("sky", 0, 0, 0, 940, [(0, "#1d2257"), (0.6, "#453f8f"), (1, "#8b6fbe")]),
            rad("moon", 1560, 220, 260, [(0, "#fff6c2", 0.45), (1, "#fff6c2", 0)]),
            lin("hill1", 0, 700, 0, 960, [(0, "#5a4fa0"), (1, "#4a4190")]),
            lin("hill2", 0, 820, 0, 1080, [(0, "#3e3a84"), (1, "#2f2c6e")])]
    rnd = random.Random(5)
    b = [rect(0, 0, 1920, 1080, fill="url(#sky)", sw=0),
         circle(1560, 220, 260, fill="url(#moon)", sw=0),
         crescent(1560, 220, 110, 50, -36, 92, "#fff3b8"),
         circle(1488, 262, 11, fill="#f5e08a", sw=0), circle(1526, 300, 7, fill="#f5e08a", sw=0)]
    for _ in range(120):
        x, y = rnd.randint(10, 1910), rnd.randint(10, 720)
        b.append(circle(x, y, rnd.choice([2, 2.5, 3, 4]), fill="#fffbe6", sw=0, fill_opacity=rnd.choice([0.5, 0.7, 0.9])))
    for x, y, r, c in ((200, 160, 26, "#fff1a8"), (420, 330, 16, "#ffd1ea"), (760, 120, 20, "#fff1a8"),
                       (1160, 200, 16, "#c9e8ff"), (1280, 420, 22, "#fff1a8"), (1820, 480, 18, "#ffd1ea"),
                       (90, 520, 18, "#c9e8ff"), (640, 560, 14, "#fff1a8"), (1740, 90, 16, "#fff1a8")):
        b.append(path(sparkle_d(x, y, r), fill=c, sw=5))
    # shooting star
    b += [path("M 380 120 L 640 250", sw=10, stroke="#fff6d0", stroke_opacity=0.5),
          path(star_d(380, 118, 24, 11, round_=0.2), fill="#fff1a8", sw=5)]
    b += [path(cloud_d(900, 420, 260, 70), fill="#8a7bc8", sw=0, fill_opacity=0.45),
          path(cloud_d(160, 640, 220, 60), fill="#a08ad0", sw=0, fill_opacity=0.4),
          path("M -20 820 C 300 680 620 720 900 800 C 1200 700 1600 660 1940 780 L 1940 1080 L -20 1080 Z", fill="url(#hill1)", sw=BW),
          path("M -20 930 C 600 900 1300 900 1940 930 L 1940 1080 L -20 1080 Z", fill="url(#hill2)", sw=BW)]
    # pines and a little house with a lit window
    for x, h in ((120, 300), (250, 220), (1720, 320), (1850, 240)):
        b.append(path(f"M {x} {930 - h} L {x + h * 0.35} {930 - h * 0.2} L {x - h * 0.35} {930 - h * 0.2} Z", fill="#2c3f6e", sw=BW))
        b.append(rect(x - 12, 930 - h * 0.2, 24, h * 0.2, 4, fill="#4a3a5e", sw=BW))
    b += [rect(1470, 700, 150, 110, 10, fill="#7d6bb8", sw=BW),
          path("M 1450 708 L 1545 630 L 1640 708 Z", fill="#c96f9c", sw=BW),
          rect(1500, 730, 40, 40, 6, fill="#ffe08a", sw=4), rect(1560, 740, 34, 70, 6, fill="#5a4b90", sw=4),
          circle(1520, 750, 50, fill="#ffe08a", sw=0, fill_opacity=0.18)]
    # fireflies
    for _ in range(22):
        x = rnd.choice([rnd.randint(40, 560), rnd.randint(1360, 1880)])
        y = rnd.randint(820, 1040)
        b += [circle(x, y, 14, fill="#fff3a0", sw=0, fill_opacity=0.25), circle(x, y, 5, fill="#fff8c8", sw=0)]
    return doc(1920, 1080, "\n".join(b), defs)


def menubg():
    defs = [lin("sky", 0, 0, 0, 1080, [(0, "#ffd9ec"), (0.55, "#f1ddff"), (1, "#d8e8ff")]),
            rad("glow", 960, 520, 700, [(0, "#ffffff", 0.8), (1, "#ffffff", 0)])]
    b = [rect(0, 0, 1920, 1080, fill="url(#sky)", sw=0)]
    for k in range(18):
        a0 = math.radians(k * 20)
        a1 = math.radians(k * 20 + 10)
        b.append(polygon([(960, 520), (960 + 1400 * math.cos(a0), 520 + 1400 * math.sin(a0)),
                          (960 + 1400 * math.cos(a1), 520 + 1400 * math.sin(a1))], fill=WHITE, sw=0, fill_opacity=0.18))
    b.append(ellipse(960, 520, 760, 520, fill="url(#glow)", sw=0))
    # clouds along the bottom
    b += [path("M -20 1080 L -20 930 C 60 850 180 860 220 900 C 260 820 420 820 460 900 C 520 860 600 880 620 940 "
               "C 700 920 760 960 760 1080 Z", fill=WHITE, sw=BW),
          path("M 1940 1080 L 1940 920 C 1860 840 1740 850 1700 890 C 1660 810 1500 810 1460 890 C 1400 850 1320 870 1300 930 "
               "C 1220 910 1160 950 1160 1080 Z", fill=WHITE, sw=BW),
          path("M 700 1080 C 720 1010 800 990 860 1020 C 900 970 1020 970 1060 1020 C 1120 990 1200 1010 1220 1080 Z",
               fill="#fff6fb", sw=BW)]
    # bunting across the top
    for (x0, x1) in ((-20, 980), (940, 1940)):
        b.append(path(f"M {x0} 20 Q {(x0 + x1) / 2} 160 {x1} 20", sw=5))
        for k in range(1, 12):
            t = k / 12
            xx = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * (x0 + x1) / 2 + t * t * x1
            yy = (1 - t) ** 2 * 20 + 2 * (1 - t) * t * 160 + t * t * 20
            c = ["#ffa3cb", "#fff1a8", "#a8e2ff", "#b6efd2", "#c9b6ff"][k % 5]
            b.append(path(f"M {fmt(xx - 28)} {fmt(yy - 4)} L {fmt(xx + 28)} {fmt(yy - 4)} L {fmt(xx)} {fmt(yy + 56)} Z", fill=c, sw=5))
    # floating hearts, stars, sparkles and balloons near the edges
    items = [("heart", 140, 300, 120, -14, "#ffa3cb"), ("heart", 1790, 340, 100, 12, "#c9b6ff"),
             ("star", 330, 560, 70, 0, "#fff1a8"), ("star", 1610, 620, 60, 0, "#fff1a8"),
             ("heart", 260, 800, 70, 10, "#a8e2ff"), ("heart", 1680, 820, 80, -10, "#ffa3cb"),
             ("star", 1820, 180, 40, 0, "#ffc2dd"), ("star", 90, 620, 40, 0, "#b6efd2")]
    for kind, x, y, sz, rot, c in items:
        if kind == "heart":
            b.append(path(heart_d(x, y, sz, rot=rot), fill=c, sw=BW))
            b.append(path(f"M {x - sz * 0.3} {y - sz * 0.18} Q {x - sz * 0.28} {y - sz * 0.32} {x - sz * 0.14} {y - sz * 0.34}",
                          sw=7, stroke=WHITE, stroke_opacity=0.8))
        else:
            b.append(path(star_d(x, y, sz, sz * 0.47, round_=0.18), fill=c, sw=BW))
    for x, y, c in ((450, 250, "#ffd1ea"), (1480, 240, "#a8e2ff")):
        b += [path(f"M {x} {y + 100} C {x - 20} {y + 150} {x + 20} {y + 180} {x} {y + 240}", sw=5),
              ellipse(x, y, 70, 84, fill=c, sw=BW), path(f"M {x - 10} {y + 82} L {x + 10} {y + 82} L {x + 14} {y + 100} L {x - 14} {y + 100} Z", fill=c, sw=5),
              path(f"M {x - 40} {y - 30} Q {x - 34} {y - 60} {x - 10} {y - 68}", sw=9, stroke=WHITE, stroke_opacity=0.75)]
    rnd = random.Random(9)
    for _ in range(40):
        x = rnd.randint(20, 1900)
        y = rnd.randint(140, 1000)
        if 560 < x < 1360 and 200 < y < 900:
            continue
        b.append(path(sparkle_d(x, y, rnd.choice([10, 14, 18, 24])), fill=WHITE, sw=0, fill_opacity=0.9))
    for _ in range(30):
        x = rnd.randint(20, 1900)
        y = rnd.randint(140, 1000)
        if 560 < x < 1360 and 200 < y < 900:
            continue
        b.append(circle(x, y, rnd.choice([5, 7, 9]), fill=rnd.choice(["#ffffff", "#fff1a8", "#ffc2dd"]), sw=0, fill_opacity=0.85))
    return doc(1920, 1080, "\n".join(b), defs)


BACKGROUNDS = [bg_room, bg_park, bg_beach, bg_city, bg_stage, bg_night]
