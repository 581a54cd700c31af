"""The icons, 128 x 128: one round candy button, white glyphs with the plum outline; and the
game's own icon.
"""
import math

from .palette import ISW, OUT, OUT_SOFT, PAL, WHITE
from .shapes import cloud_d, heart_d, round_poly, sparkle, sparkle_d, star_d, tube
from .svg import circle, doc, ellipse, fmt, fmt_pts, g, lin, line, merged, path, rect


def button(pal, name):
    light, base, shade = PAL[pal]
    gid = f"b_{name}"
    defs = [lin(gid, 0, 10, 0, 112, [(0, light), (1, base)])]
    b = [circle(64, 64, 57, fill=shade, sw=0),
         circle(64, 61, 52, fill=f"url(#{gid})", sw=0),
         path("M 30 40 C 38 22 62 14 82 18", sw=6, stroke=WHITE, stroke_opacity=0.7),
         circle(64, 64, 57, sw=5)]
    return defs, "\n".join(b)


def coin_shape(cx, cy, r, sw=ISW, gid="coin"):
    """A gold coin with a rim and a star, used by every coin picture."""
    return "\n".join([
        circle(cx, cy + r * 0.12, r, fill="#e6a62a", sw=sw),
        circle(cx, cy, r, fill=f"url(#{gid})", sw=sw),
        circle(cx, cy, r * 0.7, fill="#ffc93c", sw=sw * 0.7, stroke="#c98a1c"),
        path(star_d(cx, cy + r * 0.03, r * 0.46, r * 0.2, round_=0.18), fill="#fff3b0", sw=sw * 0.6, stroke="#c98a1c"),
        path(f"M {fmt(cx - r * 0.62)} {fmt(cy - r * 0.3)} Q {fmt(cx - r * 0.5)} {fmt(cy - r * 0.6)} {fmt(cx - r * 0.2)} {fmt(cy - r * 0.68)}",
             sw=sw * 0.8, stroke=WHITE, stroke_opacity=0.8),
    ])


def coin_grad(gid, cx, cy, r):
    return lin(gid, 0, cy - r, 0, cy + r, [(0, "#fff2a0"), (1, "#ffcc3d")])


def notes(cx, cy, s, color=WHITE):
    heads = [("ellipse", dict(cx=cx - 17 * s, cy=cy + 18 * s, rx=11 * s, ry=8.5 * s,
                             transform=f"rotate(-20 {fmt(cx - 17 * s)} {fmt(cy + 18 * s)})")),
             ("ellipse", dict(cx=cx + 17 * s, cy=cy + 12 * s, rx=11 * s, ry=8.5 * s,
                             transform=f"rotate(-20 {fmt(cx + 17 * s)} {fmt(cy + 12 * s)})"))]
    stems = [("rect", dict(x=cx - 11 * s, y=cy - 22 * s, width=6 * s, height=40 * s)),
             ("rect", dict(x=cx + 23 * s, y=cy - 28 * s, width=6 * s, height=40 * s)),
             ("polygon", dict(points=fmt_pts([(cx - 11 * s, cy - 22 * s), (cx + 29 * s, cy - 30 * s),
                                           (cx + 29 * s, cy - 19 * s), (cx - 11 * s, cy - 11 * s)])))]
    return merged(stems + heads, color, sw=ISW)


def screen(x, y, w, h, tri="#ff8fbf"):
    cx, cy = x + w / 2, y + h / 2
    return "\n".join([
        rect(x, y, w, h, 10, fill=WHITE, sw=ISW),
        path(round_poly([(cx - 7, cy - 11), (cx + 11, cy), (cx - 7, cy + 11)], 0.18), fill=tri, sw=ISW * 0.8),
    ])


def padlock(cx, cy, open_=False, body="#ffd65e", sw=ISW):
    if open_:
        shackle = f"M {cx + 14} {cy - 2} L {cx + 14} {cy - 20} C {cx + 14} {cy - 40} {cx - 14} {cy - 40} {cx - 14} {cy - 22}"
    else:
        shackle = f"M {cx - 14} {cy - 2} L {cx - 14} {cy - 14} C {cx - 14} {cy - 34} {cx + 14} {cy - 34} {cx + 14} {cy - 14} L {cx + 14} {cy - 2}"
    return "\n".join([
        tube(shackle, 7, "#f4f0f8", sw),
        rect(cx - 26, cy - 6, 52, 40, 10, fill=body, sw=sw),
        path(f"M {cx - 18} {cy + 2} L {cx + 4} {cy + 2}", sw=4, stroke=WHITE, stroke_opacity=0.75),
        circle(cx, cy + 12, 5.5, fill=OUT, sw=0),
        path(f"M {cx} {cy + 14} L {cx} {cy + 23}", sw=5, stroke=OUT),
    ])


def glyph(name):
    W = WHITE
    if name == "home":
        return "\n".join([
            path(round_poly([(64, 28), (100, 60), (90, 60), (90, 96), (38, 96), (38, 60), (28, 60)], 0.12), fill=W, sw=ISW),
            rect(55, 70, 18, 26, 7, fill="#94d3f7", sw=ISW),
            path(heart_d(64, 52, 14), fill="#ff8fbf", sw=3)])
    if name in ("back", "next"):
        d = round_poly([(32, 62), (60, 36), (60, 51), (94, 51), (94, 73), (60, 73), (60, 88)], 0.12)
        t = "translate(128 0) scale(-1 1)" if name == "next" else None
        return g(path(d, fill=W, sw=ISW), transform=t) if t else path(d, fill=W, sw=ISW)
    if name == "undo":
        return "\n".join([
            path("M 50 52 L 72 52 C 90 52 98 64 98 76 C 98 90 86 98 72 98 L 56 98", sw=15 + 2 * ISW, stroke=OUT),
            path(round_poly([(26, 52), (54, 30), (54, 74)], 0.15), fill=OUT, sw=2 * ISW),
            path("M 50 52 L 72 52 C 90 52 98 64 98 76 C 98 90 86 98 72 98 L 56 98", sw=15, stroke=W),
            path(round_poly([(26, 52), (54, 30), (54, 74)], 0.15), fill=W, sw=0)])
    if name == "play":
        return path(round_poly([(48, 34), (96, 62), (48, 90)], 0.16), fill=W, sw=ISW)
    if name == "gallery":
        return "\n".join([
            g(rect(30, 34, 58, 50, 8, fill="#fbe3ff", sw=ISW), transform="rotate(-12 59 59)"),
            rect(40, 44, 58, 50, 8, fill=W, sw=ISW),
            rect(47, 51, 44, 30, 4, fill="#cdeeff", sw=0),
            path("M 47 81 L 60 66 L 70 76 L 78 68 L 91 81 Z", fill="#94e2b8", sw=0),
            circle(80, 59, 5, fill="#ffd65e", sw=0),
            path(heart_d(90, 90, 20), fill="#ff8fbf", sw=3.5)])
    if name == "music_on":
        return notes(62, 60, 1.15)
    if name == "music_off":
        return "\n".join([notes(62, 60, 1.15, "#f4f0f8"),
                          line(34, 34, 94, 94, sw=13 + 2 * ISW), line(34, 34, 94, 94, sw=9, stroke="#ff7f8f")])
    if name == "more":
        return "\n".join(circle(x, 62, 9, fill=W, sw=ISW) for x in (38, 64, 90))
    if name == "save":
        return "\n".join([
            tube("M 34 74 L 34 92 L 94 92 L 94 74", 9),
            path(round_poly([(56, 28), (72, 28), (72, 52), (86, 52), (64, 78), (42, 52), (56, 52)], 0.1), fill=W, sw=ISW)])
    if name == "share":
        return "\n".join([
            path("M 86 40 L 42 64 L 86 88", sw=6 + 2 * ISW), path("M 86 40 L 42 64 L 86 88", sw=6, stroke=W),
            circle(86, 40, 12, fill=W, sw=ISW), circle(42, 64, 12, fill="#ffd65e", sw=ISW),
            circle(86, 88, 12, fill=W, sw=ISW)])
    if name == "email":
        return "\n".join([
            rect(28, 40, 72, 50, 9, fill=W, sw=ISW),
            path("M 32 46 L 64 70 L 96 46", sw=ISW),
            path(heart_d(64, 72, 20), fill="#ff8fbf", sw=3.5)])
    if name == "social":
        return "\n".join([
            circle(80, 46, 12, fill="#fff1d6", sw=ISW),
            path("M 60 90 C 60 66 100 66 100 90 Z", fill="#94d3f7", sw=ISW),
            circle(50, 52, 14, fill=W, sw=ISW),
            path("M 26 96 C 26 68 74 68 74 96 Z", fill="#ffe6f2", sw=ISW),
            path(heart_d(100, 30, 18, rot=12), fill="#ff8fbf", sw=3)])
    if name == "close":
        d = "M 42 40 L 86 84 M 86 40 L 42 84"
        return tube(d, 14)
    if name == "ok":
        return tube("M 38 64 L 56 82 L 90 44", 14)
    if name == "delete":
        # a rubbish bin: its lid with a handle, the bin narrowing to its foot, three grooves
        return "\n".join([
            rect(54, 26, 20, 12, 5, fill=W, sw=ISW),
            rect(32, 34, 64, 12, 6, fill=W, sw=ISW),
            path(round_poly([(38, 50), (90, 50), (84, 98), (44, 98)], 0.12), fill=W, sw=ISW),
            path("M 52 60 L 54 88 M 64 60 L 64 88 M 76 60 L 74 88", sw=5, stroke="#e4636f")])
    if name == "quit":
        # a door left ajar, and an arrow on its way out through it
        return "\n".join([
            rect(24, 26, 46, 76, 8, fill="#ffe6f2", sw=ISW),
            path(round_poly([(26, 28), (54, 36), (54, 96), (26, 100)], 0.06), fill=W, sw=ISW),
            circle(47, 68, 4.5, fill=OUT, sw=0),
            tube("M 76 64 L 94 64", 9),
            path(round_poly([(90, 48), (110, 64), (90, 80)], 0.16), fill=W, sw=ISW)])
    if name == "leave":
        # the look on its hanger, about to be taken off
        return "\n".join([
            path("M 64 36 L 64 30 C 64 22 74 22 74 30", sw=ISW + 1),
            path(round_poly([(64, 34), (98, 52), (30, 52)], 0.18), fill=W, sw=ISW),
            path("M 50 50 Q 64 58 78 50 L 80 64 L 100 98 Q 64 108 28 98 L 48 64 Z", fill="#ffa3cb", sw=ISW),
            path("M 48 64 L 80 64", sw=ISW), path(heart_d(64, 58, 10), fill=W, sw=0),
            path("M 44 92 L 50 78 M 64 98 L 64 80 M 84 92 L 78 78", sw=3, stroke="#ec74a8")])
    if name == "lock":
        return padlock(64, 64)
    if name == "unlock":
        return padlock(64, 64, open_=True, body="#94e2b8")
    if name == "coin":
        return ""
    if name == "freecoins":
        return "\n".join([screen(24, 30, 66, 48), coin_shape(86, 84, 20, gid="coin_s")])
    if name == "freeunlock":
        return "\n".join([screen(24, 30, 66, 48),
                          g(padlock(0, 0, open_=True, body="#ffd65e", sw=ISW / 0.62),
                            transform="translate(88 84) scale(0.62)")])
    if name == "review":
        return "\n".join([path(star_d(64, 66, 40, 19, round_=0.16), fill="#ffd65e", sw=ISW),
                          path("M 50 56 L 58 48", sw=4, stroke=W, stroke_opacity=0.8)])
    # category tabs
    if name == "tab_dress":
        return "\n".join([
            path("M 50 30 L 54 44 M 78 30 L 74 44", sw=ISW + 1),
            path("M 52 42 Q 64 50 76 42 L 78 58 L 98 94 Q 64 104 30 94 L 50 58 Z", fill="#ffa3cb", sw=ISW),
            path("M 50 58 L 78 58", sw=ISW), path(heart_d(64, 52, 10), fill=W, sw=0),
            path("M 44 88 L 50 74 M 62 94 L 62 76 M 82 88 L 76 74", sw=3, stroke="#ec74a8")])
    if name == "tab_shirt":
        return "\n".join([
            path(round_poly([(48, 32), (36, 36), (22, 56), (36, 66), (42, 58), (42, 96), (86, 96), (86, 58),
                             (92, 66), (106, 56), (92, 36), (80, 32)], 0.1), fill="#94d3f7", sw=ISW),
            path("M 50 33 Q 64 46 78 33", sw=ISW),
            path(star_d(64, 70, 11, 5, round_=0.18), fill="#fff3b0", sw=3)])
    if name == "tab_pants":
        return "\n".join([
            path(round_poly([(40, 30), (88, 30), (96, 98), (72, 98), (64, 56), (56, 98), (32, 98)], 0.06), fill="#a9b8f5", sw=ISW),
            path("M 40 40 L 88 40", sw=3.5), path("M 64 40 L 64 56", sw=3.5),
            path("M 46 50 Q 50 56 54 50 M 74 50 Q 78 56 82 50", sw=3, stroke=OUT_SOFT)])
    if name == "tab_shoes":
        return "\n".join([
            path("M 22 84 C 22 66 36 62 48 66 C 62 70 72 62 78 54 C 94 58 104 72 106 86 L 106 90 L 22 90 Z", fill="#ffa3cb", sw=ISW),
            rect(20, 86, 88, 10, 5, fill=W, sw=ISW),
            path("M 56 68 L 70 56", sw=5), circle(68, 60, 4, fill="#ffd65e", sw=2.5),
            path("M 36 72 Q 40 68 46 70", sw=3.5, stroke=W, stroke_opacity=0.8)])
    if name == "tab_hair":
        return "\n".join([
            path("M 30 70 C 26 32 50 24 64 24 C 78 24 102 32 98 70 C 98 86 102 96 104 100 L 24 100 C 26 96 30 86 30 70 Z", fill="#d9996e", sw=ISW),
            ellipse(64, 64, 24, 26, fill="#ffe6d5", sw=ISW),
            path("M 38 60 C 40 36 88 34 90 60 C 80 54 70 44 66 40 C 60 50 50 56 38 60 Z", fill="#d9996e", sw=ISW),
            circle(56, 68, 3.5, fill=OUT, sw=0), circle(72, 68, 3.5, fill=OUT, sw=0),
            path("M 60 78 Q 64 81 68 78", sw=3),
            path("M 80 26 L 96 18 L 96 38 Z M 80 26 L 96 30", fill="#ff8fbf", sw=ISW * 0.8),
            circle(80, 27, 5, fill="#ff8fbf", sw=ISW * 0.8)])
    if name == "tab_bag":
        return "\n".join([
            tube("M 46 54 C 46 28 82 28 82 54", 5, "#fff1d6"),
            path(round_poly([(28, 52), (100, 52), (94, 98), (34, 98)], 0.14), fill="#94e2b8", sw=ISW),
            path("M 32 64 L 96 64", sw=3.5), rect(56, 58, 16, 14, 4, fill="#ffd65e", sw=3.5)])
    if name == "tab_necklace":
        beads = []
        for i in range(9):
            a = math.radians(180 + 12 + i * 19.5)
            beads.append(circle(64 + 36 * math.cos(a), 36 - 36 * math.sin(a), 6.5, fill=W, sw=3.5))
        return "\n".join([path("M 28 36 A 36 36 0 0 0 100 36", sw=3.5, stroke=OUT)] + beads +
                         [path("M 64 72 L 64 80", sw=3.5),
                          path(heart_d(64, 92, 30), fill="#ff8fbf", sw=ISW),
                          path("M 55 86 Q 55 82 59 80", sw=3, stroke=W)])
    if name == "tab_extras":
        return "\n".join([path(star_d(58, 68, 34, 16, round_=0.16, rot=-100), fill="#ffd65e", sw=ISW),
                          path(heart_d(92, 38, 26, rot=14), fill="#ff8fbf", sw=3.5),
                          path(sparkle_d(96, 90, 10), fill=W, sw=3)])
    if name == "tab_bg":
        return "\n".join([
            rect(26, 34, 76, 60, 9, fill="#cdeeff", sw=ISW),
            path("M 28 80 C 44 62 58 66 70 76 C 80 68 92 66 100 72 L 100 86 Q 100 92 94 92 L 34 92 Q 28 92 28 86 Z", fill="#94e2b8", sw=0),
            circle(84, 52, 8, fill="#ffd65e", sw=3),
            path(cloud_d(38, 44, 26, 12), fill=W, sw=0),
            rect(26, 34, 76, 60, 9, sw=ISW)])
    raise KeyError(name)


ICONS = [("home", "sky"), ("back", "lav"), ("next", "lav"), ("undo", "peach"), ("coin", "gold"),
         ("freecoins", "mint"), ("play", "pink"), ("gallery", "sky"), ("music_on", "mint"),
         ("music_off", "grey"), ("more", "lav"), ("save", "mint"), ("share", "sky"), ("email", "peach"),
         ("social", "pink"), ("close", "coral"), ("delete", "coral"), ("ok", "mint"), ("lock", "lav"), ("freeunlock", "mint"),
         ("unlock", "gold"), ("review", "pink"), ("quit", "coral"), ("leave", "lav"),
         ("tab_dress", "tab"), ("tab_shirt", "tab"), ("tab_pants", "tab"), ("tab_shoes", "tab"),
         ("tab_hair", "tab"), ("tab_bag", "tab"), ("tab_necklace", "tab"), ("tab_extras", "tab"),
         ("tab_bg", "tab")]


def icon(name, pal):
    defs, base = button(pal, name)
    defs.append(coin_grad("coin_s", 86, 84, 20))
    body = [base]
    if name == "coin":
        defs.append(coin_grad("coin_c", 64, 64, 40))
        body.append(circle(64, 64, 40, fill="#ffc93c", sw=ISW, stroke="#c98a1c"))
        body.append(path(star_d(64, 66, 26, 11, round_=0.18), fill="#fff3b0", sw=ISW, stroke="#c98a1c"))
    else:
        body.append(glyph(name))
    return doc(128, 128, "\n".join(body), defs)


def app_icon():
    """The game's own icon (window, desktop menu): a sparkling dress on a rounded tile."""
    defs = [lin("tile", 0, 8, 0, 120, [(0, "#ffe0ee"), (0.55, "#ffb3d4"), (1, "#c9b6ff")]),
            lin("dress", 0, 30, 0, 104, [(0, "#fff1f7"), (1, "#ff8cc0")])]
    b = [rect(8, 10, 112, 112, 28, fill="#9a86f0", sw=0),
         rect(8, 6, 112, 112, 28, fill="url(#tile)", sw=0),
         path("M 24 34 C 28 20 42 14 58 14", sw=6, stroke=WHITE, stroke_opacity=0.75),
         rect(8, 6, 112, 116, 28, sw=5),
         path("M 50 26 L 54 42 M 78 26 L 74 42", sw=ISW + 1),
         path("M 52 40 Q 64 49 76 40 L 78 58 L 100 100 Q 64 112 28 100 L 50 58 Z", fill="url(#dress)", sw=ISW),
         path("M 50 58 L 78 58", sw=ISW), path(heart_d(64, 50, 11), fill=WHITE, sw=0),
         path("M 42 94 L 49 76 M 64 102 L 64 78 M 86 94 L 79 76", sw=3, stroke="#ec74a8"),
         sparkle(100, 30, 13, fill="#fff1a8", sw=3.5),
         sparkle(26, 66, 9, fill=WHITE, sw=3),
         sparkle(104, 66, 6, fill=WHITE, sw=0)]
    return doc(128, 128, "\n".join(b), defs)
