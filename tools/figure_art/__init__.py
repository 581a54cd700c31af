"""The figure art of Glimmer Squad, drawn by tools/make_figure_art.py: one module a category."""
