#!/usr/bin/env python3
"""Draws the figure art of Glimmer Squad: the six bodies and every garment and accessory.

All pictures share the canvas viewBox="0 0 600 1200". The body is measured once
(figure_art/measure.py: head, neck, torso, arms, legs, feet) and every garment is built from
those measurements, so any item fits any character. Stacking order on screen, back to front:
body, pants, shoes, shirt, dress, necklace, bag, hair.

Each category is drawn in its own module of figure_art/ (make_dresses() in dresses.py, ...);
figure_art/catalog.py lists the characters and the items of every category (CATS).

Writes assets/Deco/{body,dresses,shirts,pants,shoes,hairs,bags,necklace}/*.svg and the item and
character lists of assets/catalog.json (frames already in the file are kept; tools/frame-thumbs
computes them).

Usage: python3 tools/make_figure_art.py [assets-dir]
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from figure_art.bags import make_bags  # noqa: E402
from figure_art.bodies import SKINS, body_svg  # noqa: E402
from figure_art.catalog import catalog_text  # noqa: E402
from figure_art.dresses import make_dresses  # noqa: E402
from figure_art.hairs import make_hairs  # noqa: E402
from figure_art.necklaces import make_necklaces  # noqa: E402
from figure_art.pants import make_pants  # noqa: E402
from figure_art.shirts import make_shirts  # noqa: E402
from figure_art.shoes import make_shoes  # noqa: E402


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                                                 "assets")
    deco = os.path.join(assets, "Deco")
    groups = [("body", {"body%d" % (i + 1): body_svg(f) for i, f in enumerate(SKINS)}),
              ("dresses", make_dresses()), ("shirts", make_shirts()), ("pants", make_pants()),
              ("shoes", make_shoes()), ("hairs", make_hairs()), ("bags", make_bags()),
              ("necklace", make_necklaces())]
    count = 0
    for folder, items in groups:
        os.makedirs(os.path.join(deco, folder), exist_ok=True)
        for name, svg in items.items():
            svg.save(os.path.join(deco, folder, name + ".svg"))
            count += 1
    path = os.path.join(assets, "catalog.json")
    old = {}
    if os.path.exists(path):
        try:
            with open(path, encoding="utf-8") as f:
                old = json.load(f)
        except (OSError, ValueError) as e:
            print("make_figure_art: %s is not readable JSON (%s); writing it afresh" % (path, e))
    with open(path, "w", encoding="utf-8") as f:
        f.write(catalog_text(old))
    print("make_figure_art: %d figure pictures and %s written" % (count, path))


if __name__ == "__main__":
    main()
