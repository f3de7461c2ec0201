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


def _neighbours(reach):
    """The pixels within reach steps along the axes: the outline's width."""
    return [(di, dj) for di in range(-reach, reach + 1) for dj in range(-reach, reach + 1)
            if 0 < abs(di) + abs(dj) <= reach]


def picture(size=SIZE):
    """size strings of size pixel kinds, top row first: the hand drawn again on
    a size x size grid, its outline as many pixels wide as the scale is whole."""
    unit = SIZE / size
    white = [[any(p((i + 0.5) * unit, (j + 0.5) * unit) < 0 for p in PARTS)
              for i in range(size)] for j in range(size)]
    neighbours = _neighbours(max(1, round(size / SIZE)))

    def kind(i, j):
        if white[j][i]:
            return WHITE
        if any(0 <= i + di < size and 0 <= j + dj < size and white[j + dj][i + di]
               for di, dj in neighbours):
            return BLACK
        return TRANSPARENT
    return ["".join(kind(i, j) for i in range(size)) for j in range(size)]


def hotspot(rows):
    """The tip of the index finger: the middle of the hand's topmost row."""
    for j, line in enumerate(rows):
        covered = [i for i, kind in enumerate(line) if kind != TRANSPARENT]
        if covered:
            return (covered[0] + covered[-1]) // 2, j
    raise ValueError("the cursor picture is empty")
