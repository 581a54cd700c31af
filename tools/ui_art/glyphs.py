"""Button glyphs: the Accept and Back buttons of the device in use, shown beside the focused
button. Letters are drawn as strokes (no text in the pictures).
"""
from .palette import OUT, WHITE
from .svg import circle, doc, path, rect, write

GLYPH_LETTERS = {
    "A": "M22 45 L32 19 L42 45 M25.5 36 H38.5",
    "B": ("M24 19 V45 M24 19 H33 Q40.5 19 40.5 25.5 Q40.5 32 33 32 H24 "
          "M33 32 Q42 32 42 38.5 Q42 45 33 45 H24"),
}


def pad_glyph(fill, shade, mark, letter=None, shape=None):
    """A round controller button in a pastel fill with a plum outline, and its mark."""
    body = [
        circle(32, 34, 26, fill=shade, sw=0),
        circle(32, 31, 26, fill=fill, sw=4),
        path("M16 22 Q22 12 34 11", sw=3.5, stroke=WHITE, stroke_opacity=0.8),
    ]
    if letter:
        body.append(path(GLYPH_LETTERS[letter], sw=6, stroke=mark))
    elif shape == "cross":
        body.append(path("M22 21 L42 41 M42 21 L22 41", sw=6, stroke=mark))
    elif shape == "circle":
        body.append(circle(32, 31, 11, sw=6, stroke=mark))
    return doc(64, 64, "\n".join(body))


def key_glyph(mark_paths, w=96):
    """A keyboard key: a cream cap over its blush side, the key's mark in plum."""
    body = [
        rect(4, 8, w - 8, 52, rx=12, fill="#e9b8cc", sw=4),
        rect(4, 4, w - 8, 46, rx=12, fill="#fff4ea", sw=4),
        path(f"M14 12 H{w - 20}", sw=3, stroke=WHITE, stroke_opacity=0.9),
    ]
    body += [path(d, sw=5, stroke=OUT) for d in mark_paths]
    return doc(w, 64, "\n".join(body))


def write_glyphs():
    # Xbox: A green, B red, each letter a deeper shade of its button.
    write("assets/ui/glyph_xbox_a.svg", pad_glyph("#a8e0b0", "#6fb27e", "#2f7a45", letter="A"))
    write("assets/ui/glyph_xbox_b.svg", pad_glyph("#f7a8a8", "#d27878", "#a83a3a", letter="B"))
    # PlayStation: the cross (south) and the circle (east) on pale buttons.
    write("assets/ui/glyph_ps_cross.svg", pad_glyph("#e4ecfb", "#aab8d8", "#5b86d6", shape="cross"))
    write("assets/ui/glyph_ps_circle.svg", pad_glyph("#fbe6ea", "#d8aab4", "#d65b6f", shape="circle"))
    # Nintendo: the south button is labelled B, the east one A; plain lavender buttons.
    write("assets/ui/glyph_nintendo_b.svg", pad_glyph("#ece4f6", "#b9a9cf", OUT, letter="B"))
    write("assets/ui/glyph_nintendo_a.svg", pad_glyph("#ece4f6", "#b9a9cf", OUT, letter="A"))
    # The keyboard: Enter (a return arrow) and Esc.
    write("assets/ui/glyph_key_enter.svg", key_glyph(["M66 16 V31 H32", "M40 23 L32 31 L40 39"]))
    write("assets/ui/glyph_key_esc.svg", key_glyph([
        "M32 15 H21 V39 H32 M21 27 H29",
        "M51 18 Q48 15 44.5 15 Q38 15 38 21 Q38 26 44.5 27 Q51 28 51 33.5 Q51 39 44.5 39 Q40 39 37.5 36",
        "M75 18 Q72 15 68 15 Q58 15 58 27 Q58 39 68 39 Q72 39 75 36",
    ]))
