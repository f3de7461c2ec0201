"""The pointing hand shown over the web link: a white hand with a black
outline, index finger up, the hotspot on the tip of that finger."""

import shapes
from cursor_file import BLACK, SIZE, TRANSPARENT, WHITE

# The parts of the hand. The folded fingers stand one pixel apart, and that
# gap becomes the black line between them; the palm covers the gaps below.
PARTS = [
    shapes.rounded_box(7.0, 2.0, 10.0, 17.0, 1.0),    # index finger
    shapes.rounded_box(11.0, 10.0, 14.0, 17.0, 1.0),  # middle finger
    shapes.rounded_box(15.0, 11.0, 18.0, 17.0, 1.0),  # ring finger
    shapes.rounded_box(19.0, 13.0, 21.0, 17.0, 0.8),  # little finger
    shapes.segment(3.5, 15.6, 6.5, 20.5, 1.6),    # thumb
    shapes.rounded_box(6.0, 16.0, 21.0, 26.0, 3.0),  # palm
    shapes.rounded_box(9.0, 27.0, 20.0, 30.0, 0.4),  # cuff
]
NEIGHBOURS = ((1, 0), (-1, 0), (0, 1), (0, -1))


def _white(i, j):
    return any(p(i + 0.5, j + 0.5) < 0 for p in PARTS)


def _kind(i, j):
    if _white(i, j):
        return WHITE
    if any(_white(i + di, j + dj) for di, dj in NEIGHBOURS):
        return BLACK
    return TRANSPARENT


def picture():
    """32 strings of 32 pixel kinds, top row first."""
    return ["".join(_kind(i, j) for i in range(SIZE)) for j in range(SIZE)]


def hotspot(rows):
    """The tip of the index finger: the middle of the hand's topmost row."""
    for j, line in enumerate(rows):
        covered = [i for i, kind in enumerate(line) if kind != TRANSPARENT]
        if covered:
            return (covered[0] + covered[-1]) // 2, j
    raise ValueError("the cursor picture is empty")
