"""The base, shade and highlight of every garment and accessory colour."""

WHITE = "#ffffff"


def pal(base, shade, light):
    return {"base": base, "shade": shade, "light": light}


PINK = pal("#fbc4d8", "#ec98b9", "#fee3ee")
ROSE = pal("#f59ab6", "#dc7195", "#fcc9d9")
LAV = pal("#d8c6f4", "#b39ae0", "#eee5fd")
MINT = pal("#bdebd9", "#8cd1b8", "#e3f8ef")
SKY = pal("#bcdcf8", "#8ebce8", "#e2f0fd")
PEACH = pal("#ffd4b5", "#f1ab83", "#ffeadb")
LEMON = pal("#fbeca4", "#e9cd69", "#fdf7d5")
CORAL = pal("#ffb0a3", "#eb8576", "#ffd6cf")
CREAM = pal("#f8f0e2", "#e2d2b8", "#fffaf2")
DENIM = pal("#9db8e2", "#7193cb", "#c8d9f2")
TEAL = pal("#9fdfe0", "#6cc1c4", "#cdf1f1")
NAVY = pal("#7b7fb8", "#5f6399", "#a3a7d8")
LEATHER = pal("#d6a47a", "#b37e55", "#ebc6a4")
SNOW = pal("#ffffff", "#e4dcec", "#ffffff")
PLUMSOFT = pal("#a98ccb", "#8a6cb0", "#c8b2e2")
GOLD = pal("#f6d77a", "#dcb24c", "#fcefbf")
