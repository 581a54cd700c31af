"""The stickers, 200 x 200 (Deco/extrass): STICKERS in the order of their names e1, e2, ..."""
from .palette import BLUSH, OUT, WHITE
from .shapes import cloud_d, face, heart_d, sparkle_d, star_d, tp
from .svg import circle, doc, ellipse, fmt, g, lin, merged, path, rad, rect


def sticker_star():
    defs = [lin("sy", 0, 20, 0, 175, [(0, "#fff3a6"), (1, "#ffc43d")]),
            lin("sp", 0, 10, 0, 60, [(0, "#ffd1ea"), (1, "#ff9ccc")])]
    b = [
        path(star_d(100, 108, 84, 42, round_=0.16), fill="url(#sy)", sw=5.5),
        path(star_d(100, 112, 60, 30, round_=0.2), fill="#ffb52e", sw=0, fill_opacity=0.35),
        path("M 62 84 Q 74 62 92 54", sw=6, stroke=WHITE, stroke_opacity=0.8),
        face(100, 108, 1.0, eye_dx=17, eye_r=7, smile_w=12),
        path(star_d(168, 34, 24, 12, round_=0.2, rot=-80), fill="url(#sp)", sw=4.5),
        path(sparkle_d(30, 38, 20), fill="#a8e6ff", sw=4),
        path(sparkle_d(172, 166, 14), fill="#c9b6ff", sw=4),
        circle(34, 168, 6, fill="#ffd1ea", sw=3.5),
    ]
    return doc(200, 200, "\n".join(b), defs)


def sticker_hearts():
    defs = [lin("hp", 0, 40, 0, 180, [(0, "#ff9ec7"), (1, "#ff5f9e")]),
            lin("hl", 0, 15, 0, 85, [(0, "#ffd6ea"), (1, "#ffa9cf")])]
    b = [
        path(heart_d(146, 52, 76, rot=14), fill="url(#hl)", sw=5),
        path(heart_d(92, 112, 150, rot=-8), fill="url(#hp)", sw=5.5),
        path(heart_d(95, 122, 96, rot=-8), fill="#ff4f8f", sw=0, fill_opacity=0.25),
        path("M 40 84 Q 44 62 66 58", sw=8, stroke=WHITE, stroke_opacity=0.85),
        circle(74, 58, 4, fill=WHITE, sw=0),
        path("M 128 34 Q 132 26 142 26", sw=5, stroke=WHITE, stroke_opacity=0.85),
        path(sparkle_d(28, 30, 16), fill="#fff1a8", sw=4),
        path(sparkle_d(176, 132, 14), fill="#c9b6ff", sw=4),
    ]
    return doc(200, 200, "\n".join(b), defs)


def flower(cx, cy, pr, pd, n, petal, shade, center, rot=0.0, sw=5):
    out = []
    for i in range(n):
        a = rot + i * 360.0 / n
        out.append(g(ellipse(0, -pd, pr * 0.78, pr, fill=petal, sw=sw),
                     ellipse(0, -pd - pr * 0.2, pr * 0.35, pr * 0.5, fill=shade, sw=0, fill_opacity=0.55),
                     transform=f"translate({fmt(cx)} {fmt(cy)}) rotate({fmt(a)})"))
    out.append(circle(cx, cy, pd * 0.75, fill=center, sw=sw))
    return "\n".join(out)


def sticker_flowers():
    leaf = "M 0 0 C 14 -14 40 -16 56 0 C 40 16 14 14 0 0 Z"
    b = [
        path(tp(leaf, 0.85, 74, 136, rot=135), fill="#9be3b4", sw=5),
        path(tp(leaf, 0.8, 100, 140, rot=75), fill="#7fd6a0", sw=5),
        path(tp("M 6 0 L 36 0", 0.85, 74, 136, rot=135), sw=3.5, stroke="#4f9a6e"),
        flower(88, 90, 30, 40, 5, "#ffb3d1", "#ff8fbd", "#ffe07a", rot=8),
        face(88, 88, 0.75, eye_dx=12, eye_r=6, smile_w=10),
        flower(158, 150, 17, 20, 5, "#c8b6ff", "#a992f5", "#fff2a8", rot=-12, sw=4.5),
        flower(160, 40, 12, 14, 5, "#a8e2ff", "#7fcff5", "#ffe07a", rot=20, sw=4),
        path(sparkle_d(28, 170, 14), fill="#fff1a8", sw=4),
    ]
    return doc(200, 200, "\n".join(b))


def sticker_puppy():
    fur, ear, muzzle = "#f6dcb4", "#b98160", "#fff4e6"
    b = [
        ellipse(100, 112, 66, 60, fill=fur, sw=5.5),
        ellipse(128, 90, 20, 18, fill="#e9bf8f", sw=0),   # eye patch
        path("M 66 64 C 34 52 10 90 18 134 C 22 158 50 160 56 138 C 62 116 62 96 80 72 Z", fill=ear, sw=5.5),
        path("M 134 64 C 166 52 190 90 182 134 C 178 158 150 160 144 138 C 138 116 138 96 120 72 Z", fill=ear, sw=5.5),
        path("M 32 96 C 28 112 28 128 34 140", sw=4, stroke="#946147"),
        path("M 168 96 C 172 112 172 128 166 140", sw=4, stroke="#946147"),
        ellipse(100, 138, 36, 27, fill=muzzle, sw=5),
        path("M 91 154 Q 90 176 100 176 Q 110 176 109 154 Z", fill="#ff8fa9", sw=4.5),
        path("M 86 150 Q 100 162 100 146 Q 100 162 114 150", sw=4.5),
        ellipse(100, 132, 12, 8.5, fill=OUT, sw=0),
        ellipse(96, 129, 4, 2.4, fill=WHITE, sw=0),
        face(100, 104, 1.0, eye_dx=26, eye_r=8, smile_w=0.01, blush=False),
        ellipse(58, 134, 9, 5.5, fill=BLUSH, sw=0, fill_opacity=0.6),
        ellipse(142, 134, 9, 5.5, fill=BLUSH, sw=0, fill_opacity=0.6),
        path(heart_d(100, 36, 24), fill="#ff9ec7", sw=4),
    ]
    return doc(200, 200, "\n".join(b))


def sticker_kitten():
    fur, stripe = "#ffcf9c", "#f0a66a"
    b = [
        path("M 40 92 L 36 22 Q 38 14 46 18 L 96 60 Z", fill=fur, sw=5.5),
        path("M 160 92 L 164 22 Q 162 14 154 18 L 104 60 Z", fill=fur, sw=5.5),
        path("M 48 74 L 47 34 L 76 58 Z", fill="#ffa9c4", sw=0),
        path("M 152 74 L 153 34 L 124 58 Z", fill="#ffa9c4", sw=0),
        ellipse(100, 118, 78, 62, fill=fur, sw=5.5),
        path("M 100 58 L 100 78 M 84 60 L 88 76 M 116 60 L 112 76", sw=6, stroke=stripe),
        path("M 24 112 L 40 114 M 176 112 L 160 114", sw=6, stroke=stripe),
        ellipse(100, 146, 34, 22, fill="#fff3e6", sw=0),
        face(100, 116, 1.0, eye_dx=30, eye_r=9, smile_w=0.01, blush=False),
        path("M 92 134 L 108 134 L 100 143 Z", fill="#ff8fa9", sw=4),
        path("M 86 148 Q 93 156 100 144 Q 107 156 114 148", sw=4.5),
        path("M 60 140 L 22 134 M 60 148 L 24 154 M 140 140 L 178 134 M 140 148 L 176 154", sw=4, stroke=OUT),
        ellipse(56, 128, 10, 6, fill=BLUSH, sw=0, fill_opacity=0.6),
        ellipse(144, 128, 10, 6, fill=BLUSH, sw=0, fill_opacity=0.6),
    ]
    return doc(200, 200, "\n".join(b))


def sticker_crown():
    defs = [lin("cg", 0, 30, 0, 180, [(0, "#fff09a"), (0.6, "#ffcf45"), (1, "#f5a623")])]
    body = "M 30 150 L 20 62 L 66 100 L 100 36 L 134 100 L 180 62 L 170 150 Z"
    b = [
        path(body, fill="url(#cg)", sw=5.5),
        path("M 46 138 L 40 96 L 68 118 L 100 64 L 132 118 L 160 96 L 154 138 Z", fill="#ffb830", sw=0, fill_opacity=0.35),
        circle(20, 58, 12, fill="#ff9ec7", sw=5),
        circle(180, 58, 12, fill="#ff9ec7", sw=5),
        circle(100, 30, 14, fill="#a8e2ff", sw=5),
        rect(24, 140, 152, 40, 14, fill="url(#cg)", sw=5.5),
        path(heart_d(100, 160, 26), fill="#ff6fa8", sw=4),
        ellipse(56, 160, 10, 8, fill="#9be3b4", sw=4),
        ellipse(144, 160, 10, 8, fill="#c8b6ff", sw=4),
        path("M 38 150 L 60 150", sw=4.5, stroke=WHITE, stroke_opacity=0.85),
        path("M 92 60 Q 96 50 100 48", sw=4, stroke=WHITE, stroke_opacity=0.8),
        circle(16, 54, 3.5, fill=WHITE, sw=0), circle(96, 25, 4, fill=WHITE, sw=0),
        circle(176, 54, 3.5, fill=WHITE, sw=0),
        path(sparkle_d(60, 24, 14), fill=WHITE, sw=4),
    ]
    return doc(200, 200, "\n".join(b), defs)


def sticker_balloon():
    defs = [rad("bg1", 80, 60, 90, [(0, "#ffc1dc"), (1, "#ff6fa8")], fx=75, fy=50)]
    b = [
        path("M 100 150 C 86 164 112 172 98 184 C 90 190 96 194 100 194", sw=4),
        path("M 100 10 C 140 10 160 42 160 78 C 160 118 128 146 100 146 C 72 146 40 118 40 78 C 40 42 60 10 100 10 Z",
             fill="url(#bg1)", sw=5.5),
        path("M 92 144 L 108 144 L 112 156 L 88 156 Z", fill="#ff6fa8", sw=4.5),
        path("M 62 64 Q 66 40 88 30", sw=9, stroke=WHITE, stroke_opacity=0.75),
        circle(60, 82, 5, fill=WHITE, sw=0, fill_opacity=0.75),
        face(100, 88, 1.0, eye_dx=18, eye_r=7, smile_w=12),
        path(sparkle_d(172, 40, 16), fill="#fff1a8", sw=4),
        path(sparkle_d(26, 140, 13), fill="#a8e2ff", sw=4),
        circle(166, 132, 6, fill="#c8b6ff", sw=3.5),
    ]
    return doc(200, 200, "\n".join(b), defs)


def sticker_butterfly():
    defs = [lin("wu", 0, 20, 0, 110, [(0, "#d9c9ff"), (1, "#b49cff")]),
            lin("wl", 0, 100, 0, 180, [(0, "#ffc2dd"), (1, "#ff97c4")])]
    wing_u = "M 96 96 C 80 50 50 16 24 28 C 4 38 10 84 40 100 C 60 110 84 106 96 96 Z"
    wing_l = "M 96 104 C 70 100 40 112 36 140 C 32 170 62 182 82 164 C 96 150 100 124 96 104 Z"
    mirror = "translate(200 0) scale(-1 1)"
    wings = [path(wing_u, fill="url(#wu)", sw=5.5), path(wing_l, fill="url(#wl)", sw=5.5),
             ellipse(44, 58, 14, 12, fill=WHITE, sw=0, fill_opacity=0.7),
             circle(66, 80, 7, fill="#fff1a8", sw=3.5),
             ellipse(62, 140, 10, 12, fill=WHITE, sw=0, fill_opacity=0.65),
             circle(80, 124, 5, fill="#a8e2ff", sw=3)]
    b = [
        path("M 96 70 C 90 40 76 26 64 22", sw=4.5), circle(62, 20, 6, fill="#ff9ec7", sw=4),
        path("M 104 70 C 110 40 124 26 136 22", sw=4.5), circle(138, 20, 6, fill="#ff9ec7", sw=4),
        g(*wings), g(*wings, transform=mirror),
        ellipse(100, 112, 11, 50, fill="#8d6aa8", sw=5),
        circle(100, 66, 14, fill="#8d6aa8", sw=5),
        circle(95, 64, 2.8, fill=WHITE, sw=0), circle(105, 64, 2.8, fill=WHITE, sw=0),
        path("M 95 71 Q 100 75 105 71", sw=2.5, stroke=WHITE),
    ]
    return doc(200, 200, "\n".join(b), defs)


def sticker_sunglasses():
    defs = [lin("lens", 0, 70, 0, 150, [(0, "#5c3470"), (1, "#d77fb3")])]
    b = [
        path("M 88 92 Q 100 80 112 92", sw=13), path("M 88 92 Q 100 80 112 92", sw=5, stroke="#ff7fb5"),
        path(heart_d(55, 108, 92), fill="#ff7fb5", sw=5.5),
        path(heart_d(145, 108, 92), fill="#ff7fb5", sw=5.5),
        path(heart_d(55, 110, 66), fill="url(#lens)", sw=4),
        path(heart_d(145, 110, 66), fill="url(#lens)", sw=4),
        path("M 36 100 L 50 86 M 40 112 L 60 92", sw=5, stroke=WHITE, stroke_opacity=0.7),
        path("M 126 100 L 140 86 M 130 112 L 150 92", sw=5, stroke=WHITE, stroke_opacity=0.7),
        path(sparkle_d(166, 40, 18), fill="#fff1a8", sw=4),
        path(sparkle_d(32, 164, 13), fill="#a8e2ff", sw=4),
        circle(150, 168, 6, fill="#c8b6ff", sw=3.5),
    ]
    return doc(200, 200, "\n".join(b), defs)


def sticker_rainbow():
    cx, cy = 100, 150
    bands = [("#ff9ec0", 80), ("#ffcf8a", 67), ("#fff09a", 54), ("#a9e8b8", 41), ("#a8d8ff", 28)]
    w = 13.5

    def arc(r):
        return f"M {cx - r} {cy} A {r} {r} 0 0 1 {cx + r} {cy}"
    mid = (80 + 28) / 2
    b = [path(arc(mid), sw=(80 - 28) + w + 10, stroke=OUT, stroke_linecap="butt")]
    for col, r in bands:
        b.append(path(arc(r), sw=w + 0.6, stroke=col, stroke_linecap="butt"))
    b.append(path(f"M {cx - 72} {cy - 30} A 72 72 0 0 1 {cx - 30} {cy - 72}", sw=4, stroke=WHITE, stroke_opacity=0.7))
    for x in (42, 158):
        b.append(path(cloud_d(x - 30, cy - 12, 60, 36), fill=WHITE, sw=5))
        b.append(path(f"M {x - 16} {cy + 16} L {x + 18} {cy + 16}", sw=4, stroke="#d8e6f5"))
    b += [path(sparkle_d(34, 44, 18), fill="#fff1a8", sw=4),
          path(sparkle_d(170, 34, 14), fill="#ffc2dd", sw=4),
          circle(150, 72, 5, fill="#c8b6ff", sw=3.5)]
    return doc(200, 200, "\n".join(b))


def sticker_cupcake():
    defs = [lin("fr", 0, 30, 0, 130, [(0, "#ffd6ea"), (1, "#ff9cc9")]),
            lin("wr", 0, 118, 0, 192, [(0, "#b6efd2"), (1, "#7fd6ac")])]
    b = [
        path("M 40 118 L 160 118 L 144 190 L 56 190 Z", fill="url(#wr)", sw=5.5),
        path("M 70 124 L 76 186 M 100 124 L 100 186 M 130 124 L 124 186", sw=4, stroke="#5fbf92"),
        face(100, 150, 0.9, eye_dx=20, eye_r=7, smile_w=11),
        path("M 24 118 C 14 100 30 86 46 90 C 44 70 70 62 80 74 C 86 56 114 56 120 74 C 130 62 156 70 154 90 "
             "C 170 86 186 100 176 118 C 160 128 40 128 24 118 Z", fill="url(#fr)", sw=5.5),
        path("M 52 86 C 54 60 84 44 100 50 C 116 44 146 60 148 86 C 130 96 70 96 52 86 Z", fill="#ffc2dd", sw=5),
        path("M 74 58 C 80 36 120 36 126 58 C 116 66 84 66 74 58 Z", fill="#ffd6ea", sw=5),
        path("M 60 78 Q 66 66 78 64", sw=5, stroke=WHITE, stroke_opacity=0.85),
        path("M 112 36 Q 112 20 126 12", sw=4.5),
        circle(108, 36, 14, fill="#ff5f8f", sw=5), circle(103, 31, 4, fill=WHITE, sw=0),
    ]
    for x, y, c, a in ((44, 106, "#a8e2ff", 30), (70, 100, "#fff09a", -20), (96, 110, "#9be3b4", 10),
                       (124, 102, "#c8b6ff", -35), (150, 108, "#fff09a", 25), (84, 80, "#a8e2ff", -10),
                       (118, 82, "#9be3b4", 40)):
        b.append(g(rect(-6, -2.5, 12, 5, 2.5, fill=c, sw=0), transform=f"translate({x} {y}) rotate({a})"))
    return doc(200, 200, "\n".join(b), defs)


def sticker_note():
    defs = [lin("nt", 0, 20, 0, 190, [(0, "#c9b6ff"), (1, "#8f74e6")])]
    heads = [("ellipse", dict(cx=58, cy=158, rx=30, ry=22, transform="rotate(-20 58 158)")),
             ("ellipse", dict(cx=150, cy=140, rx=30, ry=22, transform="rotate(-20 150 140)"))]
    stems = [("rect", dict(x=74, y=44, width=14, height=114)),
             ("rect", dict(x=166, y=26, width=14, height=114)),
             ("polygon", dict(points="74,44 180,22 180,50 74,72"))]
    b = [merged(stems + heads, "url(#nt)", sw=5.5),
         path("M 40 150 Q 44 140 56 138", sw=5, stroke=WHITE, stroke_opacity=0.8),
         path("M 132 132 Q 136 122 148 120", sw=5, stroke=WHITE, stroke_opacity=0.8),
         path("M 84 52 L 170 34", sw=4, stroke=WHITE, stroke_opacity=0.7),
         path(sparkle_d(36, 50, 20), fill="#fff1a8", sw=4),
         path(sparkle_d(122, 98, 12), fill="#ffc2dd", sw=3.5),
         path(heart_d(178, 184, 20), fill="#ff9ec7", sw=3.5),
         circle(20, 104, 6, fill="#a8e2ff", sw=3.5)]
    return doc(200, 200, "\n".join(b), defs)


STICKERS = [sticker_star, sticker_hearts, sticker_flowers, sticker_puppy, sticker_kitten,
            sticker_crown, sticker_balloon, sticker_butterfly, sticker_sunglasses,
            sticker_rainbow, sticker_cupcake, sticker_note]
