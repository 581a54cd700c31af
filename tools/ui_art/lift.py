"""A sticker carried with the keys or a controller: its shadow on the scene while it is lifted,
and the card beside it that holds a glyph and its word ("Put down", "Put back").
"""
from .palette import OUT, WHITE
from .svg import circle, doc, path, rect, write

CHIP_W, CHIP_H = 232, 64


def lift_shadow():
    """A soft plum shadow, rings of faint fill darker towards the middle."""
    rings = ((97, 0.08), (89, 0.09), (79, 0.1), (67, 0.11), (53, 0.12))
    body = [circle(100, 100, r, fill=OUT, sw=0, fill_opacity=o) for r, o in rings]
    return doc(200, 200, "\n".join(body))


def glyph_chip():
    """A cream card with the plum outline, lying on its own faint shadow."""
    w, h = CHIP_W, CHIP_H
    body = [
        rect(3, 6, w - 6, h - 8, rx=18, fill=OUT, sw=0, fill_opacity=0.22),
        rect(3, 3, w - 6, h - 9, rx=18, fill="#fff4ea", sw=3.5),
        path(f"M20 10 H{w - 24}", sw=3, stroke=WHITE, stroke_opacity=0.9),
    ]
    return doc(w, h, "\n".join(body))


def write_lift_art():
    write("assets/ui/lift_shadow.svg", lift_shadow())
    write("assets/ui/glyph_chip.svg", glyph_chip())
