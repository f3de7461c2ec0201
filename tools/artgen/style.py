"""The colours every piece of artwork is drawn with: one light, warm, sand and
cream palette, so that the controls and the background look of a piece."""

# The colours the controls draw their grooves with; the artwork shares them.
GROOVE_LIGHT = (255, 244, 227)
GROOVE_MIDDLE = (179, 171, 160)
GROOVE_DARK = (82, 6, 6)

# The background paper: its darkest and lightest tone, and the average that
# antialiased edges of keyed skins blend into.
SAND_DARK = (206, 191, 166)
SAND_LIGHT = (236, 226, 206)
MATTE = (222, 209, 186)

# Raised faces of buttons and selectors.
FACE_TOP = (252, 243, 226)
FACE_BOTTOM = (226, 211, 186)
FACE_PRESSED_TOP = (222, 206, 180)
FACE_PRESSED_BOTTOM = (240, 229, 209)
RIM_LIGHT = GROOVE_LIGHT
RIM_SHADOW = (158, 140, 116)
OUTLINE = (112, 84, 64)

# Glyphs: the groove's dark red-brown, and two accents that say yes and no.
INK = GROOVE_DARK
INK_SOFT = (128, 58, 44)
ACCEPT = (66, 112, 44)
REFUSE = (164, 40, 26)
LIT = (214, 120, 52)
LIT_CORE = (250, 196, 120)
