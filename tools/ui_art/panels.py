"""Panels and buttons: the popup, the wardrobe board, the panel, the coin badge, the wide
button, the item slot and worn mark, the character card, the cancel thumbnail and the
daily rewards.
"""
from .icons import coin_grad, coin_shape
from .palette import BERRY, OUT, WHITE
from .shapes import heart_d, sparkle_d, star_d
from .svg import circle, doc, ellipse, fmt, lin, line, path, rad, rect


def popup():
    defs = [lin("pp_body", 0, 10, 0, 590, [(0, "#fffafc"), (1, "#ffeef6")]),
            lin("pp_head", 0, 10, 0, 130, [(0, BERRY[0]), (1, BERRY[1])])]
    head = "M 14 132 L 14 74 A 60 60 0 0 1 74 14 L 826 14 A 60 60 0 0 1 886 74 L 886 132 Z"
    b = [rect(14, 26, 872, 566, 60, fill="#e8b6d0", sw=0),
         rect(14, 14, 872, 556, 60, fill="url(#pp_body)", sw=0),
         path(head, fill="url(#pp_head)", sw=0),
         path("M 60 30 Q 120 22 220 24", sw=8, stroke=WHITE, stroke_opacity=0.35),
         line(14, 132, 886, 132, sw=8)]
    for i in range(21):
        x = 50 + i * 40
        b.append(circle(x, 152, 5, fill="#ffc9e2", sw=0))
    b += [rect(44, 176, 812, 372, 40, fill=WHITE, sw=5, stroke="#f6cfe2", fill_opacity=0.7),
          path(sparkle_d(62, 72, 20), fill=WHITE, sw=0, fill_opacity=0.9),
          path(sparkle_d(838, 72, 20), fill=WHITE, sw=0, fill_opacity=0.9),
          path(heart_d(100, 92, 16), fill=WHITE, sw=0, fill_opacity=0.7),
          path(heart_d(800, 92, 16), fill=WHITE, sw=0, fill_opacity=0.7),
          rect(14, 14, 872, 572, 60, sw=10)]
    return doc(900, 600, "\n".join(b), defs)


def wardrobe(w=440, h=800):
    """The tall item panel of the dressing screens: the popup's look on a narrow board."""
    defs = [lin("wd_body", 0, 10, 0, h - 10, [(0, "#fffafc"), (1, "#ffeef6")]),
            lin("wd_head", 0, 10, 0, 110, [(0, BERRY[0]), (1, BERRY[1])])]
    r = 50
    head = f"M 14 112 L 14 {14 + r} A {r} {r} 0 0 1 {14 + r} 14 L {w - 14 - r} 14 A {r} {r} 0 0 1 {w - 14} {14 + r} L {w - 14} 112 Z"
    b = [rect(14, 26, w - 28, h - 34, r, fill="#e8b6d0", sw=0),
         rect(14, 14, w - 28, h - 44, r, fill="url(#wd_body)", sw=0),
         path(head, fill="url(#wd_head)", sw=0),
         line(14, 112, w - 14, 112, sw=8),
         rect(34, 132, w - 68, h - 170, 34, fill=WHITE, sw=5, stroke="#f6cfe2", fill_opacity=0.7),
         rect(14, 14, w - 28, h - 28, r, sw=10),
         # sparkles on the frame's top corners, clear of the title under them
         path(sparkle_d(r + 8, 17, 15), fill="#fff1a8", sw=3.5),
         path(sparkle_d(w - r - 8, 17, 15), fill="#fff1a8", sw=3.5)]
    return doc(w, h, "\n".join(b), defs)


def panel():
    defs = [lin("pn", 0, 10, 0, 250, [(0, "#fffaff"), (1, "#f1e7ff")])]
    b = [rect(10, 20, 1580, 232, 70, fill="#cbb8ef", sw=0),
         rect(10, 10, 1580, 222, 70, fill="url(#pn)", sw=0),
         rect(32, 30, 1536, 192, 52, sw=5, stroke="#e0d2fb"),
         path("M 90 22 Q 200 17 420 18", sw=7, stroke=WHITE, stroke_opacity=0.9),
         rect(10, 10, 1580, 240, 70, sw=9)]
    return doc(1600, 260, "\n".join(b), defs)


def coinbadge():
    defs = [lin("cb", 0, 24, 0, 100, [(0, "#fffdf4"), (1, "#fff0c9")]), coin_grad("coin_b", 64, 60, 46)]
    b = [rect(52, 26, 300, 72, 36, fill="#e9cf8c", sw=0),
         rect(52, 22, 300, 70, 35, fill="url(#cb)", sw=0),
         path("M 112 32 L 146 32", sw=6, stroke=WHITE, stroke_opacity=0.9),
         rect(52, 22, 300, 76, 38, sw=6),
         coin_shape(64, 58, 48, sw=5.5, gid="coin_b")]
    return doc(360, 120, "\n".join(b), defs)


def button_wide():
    defs = [lin("bw", 0, 8, 0, 104, [(0, BERRY[0]), (1, BERRY[1])])]
    b = [rect(8, 8, 344, 104, 52, fill=BERRY[2], sw=0),
         rect(8, 8, 344, 96, 48, fill="url(#bw)", sw=0),
         path("M 48 24 Q 90 17 150 19", sw=7, stroke=WHITE, stroke_opacity=0.4),
         path(sparkle_d(334, 31, 7), fill=WHITE, sw=0, fill_opacity=0.85),
         rect(8, 8, 344, 104, 52, sw=6)]
    return doc(360, 120, "\n".join(b), defs)


def itemslot():
    defs = [lin("is", 0, 8, 0, 192, [(0, "#ffffff"), (1, "#fdeef7")])]
    b = [rect(8, 14, 184, 178, 36, fill="#efc6dc", sw=0),
         rect(8, 8, 184, 176, 36, fill="url(#is)", sw=0),
         path("M 36 22 Q 60 16 92 18", sw=6, stroke=WHITE, stroke_opacity=0.9),
         rect(8, 8, 184, 184, 36, sw=6)]
    return doc(200, 200, "\n".join(b), defs)


def worn_mark():
    """Over an item tile while the look wears its item: a raspberry ring inside the tile's
    outline and a check in its lower right corner (the lock takes the upper one)."""
    b = [rect(14, 14, 172, 172, 31, sw=11, stroke=OUT),
         rect(14, 14, 172, 172, 31, sw=6, stroke=BERRY[0]),
         circle(164, 164, 27, fill=BERRY[0], sw=5),
         path("M 151 165 L 161 175 L 178 154", sw=7, stroke=WHITE)]
    return doc(200, 200, "\n".join(b))


def char_card(w=280, h=610):
    defs = [lin("ccd", 0, 8, 0, h - 8, [(0, "#ffffff"), (1, "#fdeef7")])]
    b = [rect(8, 14, w - 16, h - 22, 40, fill="#efc6dc", sw=0),
         rect(8, 8, w - 16, h - 24, 40, fill="url(#ccd)", sw=0),
         path("M 40 24 Q 70 16 110 18", sw=6, stroke=WHITE, stroke_opacity=0.9),
         rect(8, 8, w - 16, h - 16, 40, sw=6)]
    return doc(w, h, "\n".join(b), defs)


def cancel():
    defs = [rad("cc", 86, 80, 110, [(0, "#ffffff"), (1, "#f5e8f3")])]
    b = [circle(100, 100, 86, fill="url(#cc)", sw=6),
         circle(100, 100, 58, sw=16 + 9, stroke=OUT), circle(100, 100, 58, sw=16, stroke="#ff9dab"),
         line(60, 140, 140, 60, sw=16 + 9, stroke=OUT), line(60, 140, 140, 60, sw=16, stroke="#ff9dab"),
         circle(100, 100, 58, sw=16, stroke="#ff9dab", stroke_opacity=0),
         path("M 64 78 Q 70 66 82 60", sw=5, stroke=WHITE, stroke_opacity=0.8)]
    # redraw the ring above the slash's outline so the two join cleanly
    b.insert(5, circle(100, 100, 58, sw=16, stroke="#ff9dab"))
    return doc(200, 200, "\n".join(b), defs)


def coin_stack(cx, by, n, r=38, gid="coin_r"):
    out, h, ry = [], 13, r * 0.36
    for i in range(n):
        y = by - i * h
        out.append(path(f"M {fmt(cx - r)} {fmt(y - h)} L {fmt(cx - r)} {fmt(y)} A {fmt(r)} {fmt(ry)} 0 0 0 {fmt(cx + r)} {fmt(y)} "
                        f"L {fmt(cx + r)} {fmt(y - h)} Z", fill="#f0b234", sw=4.5))
        out.append(path(f"M {fmt(cx - r + 8)} {fmt(y + ry * 0.55)} L {fmt(cx - r + 8)} {fmt(y - h + ry * 0.6)}", sw=2.5,
                        stroke="#c98a1c"))
        out.append(ellipse(cx, y - h, r, ry, fill=f"url(#{gid})", sw=4.5))
    top = by - n * h
    out.append(ellipse(cx, top, r * 0.62, ry * 0.58, fill="#ffc93c", sw=2.5, stroke="#c98a1c"))
    return "\n".join(out)


def reward(n):
    defs = [lin("coin_r", 0, 60, 0, 240, [(0, "#fff2a0"), (1, "#ffcc3d")])]
    for i in range(6):
        defs.append(coin_grad(f"cf{i}", 0, 0, 1))
    glow = [circle(128, 132, 112, fill="#fff4c2", sw=0, fill_opacity=0.6),
            circle(128, 132, 84, fill="#ffe98a", sw=0, fill_opacity=0.35)]
    b = []

    def front(cx, cy, r, i):
        defs.append(coin_grad(f"cfc{i}", cx, cy, r))
        return coin_shape(cx, cy, r, sw=5, gid=f"cfc{i}")
    if n == 1:
        b += [front(128, 132, 74, 0)]
    elif n == 2:
        b += [coin_stack(88, 214, 3), front(150, 146, 64, 0)]
    elif n == 3:
        b += [coin_stack(82, 214, 6), coin_stack(168, 220, 3), front(130, 176, 46, 0)]
    elif n == 4:
        b += [coin_stack(128, 196, 9), coin_stack(62, 222, 5), coin_stack(194, 224, 6),
              front(102, 192, 40, 0), front(164, 200, 36, 1)]
    else:
        b += [path("M 14 238 C 14 172 66 126 128 126 C 190 126 242 172 242 238 Z", fill="#ffcc3d", sw=5),
              path("M 40 200 C 52 170 84 150 116 146", sw=7, stroke="#fff2a0")]
        for x, y in ((60, 214), (96, 192), (140, 180), (180, 204), (118, 222), (204, 228), (44, 232), (160, 232)):
            b.append(ellipse(x, y, 20, 8, fill="#fff2a0", sw=3.5, stroke="#c98a1c"))
        b += [coin_stack(128, 136, 6, r=34), coin_stack(58, 172, 4, r=30), coin_stack(200, 176, 4, r=30),
              front(86, 206, 34, 0), front(172, 212, 32, 1), front(128, 224, 26, 2),
              path(star_d(128, 34, 24, 11, round_=0.18), fill="#fff1a8", sw=4.5)]
    sp = [path(sparkle_d(36, 48, 18), fill=WHITE, sw=4), path(sparkle_d(222, 70, 14), fill="#fff1a8", sw=4)]
    if n >= 3:
        sp.append(path(sparkle_d(214, 150, 11), fill=WHITE, sw=3.5))
    if n >= 4:
        sp.append(path(sparkle_d(44, 140, 11), fill="#fff1a8", sw=3.5))
    return doc(256, 256, "\n".join(glow + b + sp), defs)
