#!/usr/bin/env python3
"""Draws Glimmer Squad's stickers, backgrounds and UI pictures as SVG.

Run from the repository root:  python3 tools/make_ui_art.py
Writes assets/Deco/extrass/e1..e12.svg, assets/Deco/bg/bk1..bk6.svg and
everything under assets/ui/.  The generated files are committed; edit the
modules of ui_art/ and re-run this script rather than editing the SVGs by hand,
so the icon family keeps one outline colour, one outline width and one button
shape (ui_art/palette.py holds the colours, ui_art/svg.py the writer).

The game rasterizes with SDL_image's built-in SVG reader, so the pictures only
use path/rect/circle/ellipse/line/polyline/polygon/g, plain fill/stroke
attributes with opacity and linear/radial gradients kept in <defs>.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_art.ads import ad_countdown, ad_promo, ad_tag  # noqa: E402
from ui_art.backgrounds import BACKGROUNDS, menubg  # noqa: E402
from ui_art.glyphs import write_glyphs  # noqa: E402
from ui_art.icons import ICONS, app_icon, icon  # noqa: E402
from ui_art.lift import write_lift_art  # noqa: E402
from ui_art.logo import logo  # noqa: E402
from ui_art.looks import write_looks_art  # noqa: E402
from ui_art.panels import (button_wide, cancel, char_card, coinbadge, itemslot, panel, popup,  # noqa: E402
                           reward, wardrobe, worn_mark)
from ui_art.stickers import STICKERS  # noqa: E402
from ui_art.svg import write  # noqa: E402


def main():
    for i, fn in enumerate(STICKERS, 1):
        write(f"assets/Deco/extrass/e{i}.svg", fn())
    for name, pal in ICONS:
        write(f"assets/ui/{name}.svg", icon(name, pal))
    write("assets/ui/logo.svg", logo())
    write("assets/ui/popup.svg", popup())
    write("assets/ui/panel.svg", panel())
    write("assets/ui/wardrobe.svg", wardrobe())
    write("assets/ui/coinbadge.svg", coinbadge())
    write("assets/ui/button_wide.svg", button_wide())
    write("assets/ui/itemslot.svg", itemslot())
    write("assets/ui/charcard.svg", char_card())
    write("assets/ui/worn.svg", worn_mark())
    write("assets/ui/cancel.svg", cancel())
    write("assets/ui/icon.svg", app_icon())
    for n in range(1, 6):
        write(f"assets/ui/reward{n}.svg", reward(n))
    write("assets/ui/menubg.svg", menubg())
    write("assets/ui/ad_promo.svg", ad_promo())
    write("assets/ui/ad_tag.svg", ad_tag())
    write("assets/ui/ad_countdown.svg", ad_countdown())
    for i, fn in enumerate(BACKGROUNDS, 1):
        write(f"assets/Deco/bg/bk{i}.svg", fn())
    write_looks_art()
    write_glyphs()
    write_lift_art()


if __name__ == "__main__":
    main()
