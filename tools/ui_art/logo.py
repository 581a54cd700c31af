"""The title logo: bubbly letters drawn as thick rounded strokes along centre lines
(letter design space: cap height 130, y = 0 at the top).
"""
from .palette import OUT, WHITE
from .shapes import heart_d, sparkle_d, star_d
from .svg import circle, doc, fmt, g, lin, path

FONT = {
    "G": (5, 95, "M 84.5 25.1 A 45 62 0 1 0 94.8 70.4 L 64 70.4"),
    "L": (12, 70, "M 12 0 L 12 130 L 70 130"),
    "I": (10, 10, "M 10 0 L 10 130"),
    "M": (10, 104, "M 10 130 L 14 0 L 57 80 L 100 0 L 104 130"),
    "E": (12, 72, "M 72 0 L 12 0 L 12 130 L 72 130 M 12 65 L 62 65"),
    "R": (12, 82, "M 12 130 L 12 0 L 46 0 C 90 0 90 68 46 68 L 12 68 M 44 68 L 82 130"),
    "S": (8, 86, "M 80 18 C 66 -2 12 -2 12 34 C 12 70 86 58 86 96 C 86 136 24 136 8 108"),
    "Q": (9, 104, "M 9 65 A 46 62 0 1 1 101 65 A 46 62 0 1 1 9 65 Z M 70 98 L 104 134"),
    "U": (12, 100, "M 12 0 L 12 78 C 12 146 100 146 100 78 L 100 0"),
    "A": (8, 100, "M 8 130 L 54 0 L 100 130 M 26 86 L 82 86"),
    "D": (12, 96, "M 12 0 L 12 130 L 40 130 C 112 130 112 0 40 0 Z"),
}
CORE = 30


def word_layout(word, k, cx, top, tilt):
    adv = [FONT[c][1] - FONT[c][0] + CORE + 14 for c in word]
    total = (sum(adv) - 14) * k
    x = cx - total / 2
    out = []
    for i, c in enumerate(word):
        x0, x1, d = FONT[c]
        rot = tilt[i % len(tilt)]
        dy = (-5 if i % 2 else 4)
        mid = (x1 - x0) / 2 + x0
        t = (f"translate({fmt(x + (CORE / 2 - x0) * k)} {fmt(top + dy)}) scale({k}) "
             f"rotate({rot} {fmt(mid)} 65)")
        out.append((t, d))
        x += adv[i] * k
    return out


def logo():
    defs = [lin("lg_pink", 0, -10, 0, 140, [(0, "#ffd0e6"), (0.55, "#ff8cc0"), (1, "#f26aa6")]),
            lin("lg_lav", 0, -10, 0, 140, [(0, "#e2f2ff"), (0.5, "#a9c8ff"), (1, "#9a86f0")])]
    words = [(word_layout("GLIMMER", 0.84, 500, 30, [-4, 3, -2, 4, -3, 2, 4]), "lg_pink"),
             (word_layout("SQUAD", 0.84, 500, 198, [3, -4, 2, -3, 4]), "lg_lav")]
    b = []
    # sticker edge, drop shadow, outline, colour, gloss: each pass over every letter
    for ls, _ in words:
        b += [g(path(d, sw=CORE + 34, stroke=WHITE), transform=t) for t, d in ls]
    for ls, _ in words:
        b += [g(g(path(d, sw=CORE + 14, stroke=OUT), transform=t), transform="translate(0 9)") for t, d in ls]
    for ls, _ in words:
        b += [g(path(d, sw=CORE + 14, stroke=OUT), transform=t) for t, d in ls]
    for ls, gid in words:
        b += [g(path(d, sw=CORE, stroke=f"url(#{gid})"), transform=t) for t, d in ls]
    for ls, _ in words:
        b += [g(g(path(d, sw=6, stroke=WHITE, stroke_opacity=0.6), transform="translate(-3 -6)"),
                transform=t) for t, d in ls]
    deco = [
        path(sparkle_d(150, 236, 38), fill="#fff1a8", sw=5),
        path(sparkle_d(858, 226, 30), fill="#ffc2dd", sw=5),
        path(sparkle_d(912, 92, 22), fill="#a8e2ff", sw=4.5),
        path(sparkle_d(92, 82, 24), fill="#c9b6ff", sw=4.5),
        path(heart_d(206, 300, 38, rot=-14), fill="#ff9ec7", sw=5),
        path(heart_d(800, 318, 30, rot=12), fill="#c9b6ff", sw=4.5),
        path(star_d(842, 48, 22, 10, round_=0.18, rot=-80), fill="#fff1a8", sw=4.5),
        path(star_d(180, 40, 16, 8, round_=0.18, rot=-100), fill="#ffc2dd", sw=4),
        circle(246, 196, 7, fill="#a8e2ff", sw=4), circle(760, 190, 6, fill="#fff1a8", sw=4),
        circle(60, 180, 6, fill="#ffc2dd", sw=4), circle(950, 170, 7, fill="#c9b6ff", sw=4),
    ]
    return doc(1000, 360, "\n".join(deco + b), defs)
