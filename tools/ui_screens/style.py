"""The menus' shared look: fonts and palette."""

FONT = "Fonts/DejaVuSans"
FONT_BOLD = "Fonts/DejaVuSans-Bold"

# Palette of the menus.
INK = "#0B1020FF"
PANEL = "#1B2340F2"
PANEL_EDGE = "#3A4A80FF"
GOLD = "#F2C14EFF"
TEAL = "#2EC4B6FF"
RED = "#E4572EFF"
WHITE = "#FFFFFFFF"
DIM = "#000000B0"
MUTED = "#9AA5C8FF"
