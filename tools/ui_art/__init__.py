"""The stickers, backgrounds and UI pictures of Glimmer Squad, drawn by tools/make_ui_art.py."""
