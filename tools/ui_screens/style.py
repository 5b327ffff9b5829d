"""The menus' shared look: fonts and palette (the art kit's sprites carry the rest)."""

FONT = "Fonts/DejaVuSans"
FONT_BOLD = "Fonts/DejaVuSans-Bold"

# Palette of the menus.
INK = "#0A0D1CFF"    # outlines, dark fills
GOLD = "#FFD25AFF"   # titles, amounts, the selected border
CREAM = "#FFF4D6FF"  # captions on the title ribbon
WHITE = "#FFFFFFFF"
