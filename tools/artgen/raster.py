"""A small floating-point RGB canvas that the artwork is painted on.

Shapes (see shapes.py) are filled with a colour or with a function of the
pixel position (for gradients). The distance of a pixel centre to a shape's
outline gives its coverage, so every edge is antialiased.

A canvas may be drawn at a scale (percent of the 100 % size): the drawing
functions keep their 100 % coordinates, every pixel centre is taken back to
them and every distance to an outline is measured in the scaled pixels, so
the artwork is drawn again, not enlarged, with edges as sharp as at 100 %.

A keyed canvas stands for a skin drawn with white as the transparent colour:
it starts transparent, remembers how much of each pixel has been covered, and
when it is turned into pixels a pixel less than half covered becomes pure
white while a covered pixel never is. Its edge pixels are blended with a matte
colour, the average of the dialog background, instead of with white, so that
the faces sit on the textured background without a light fringe.
"""

import contextlib
import math

from description import scaled_length  # tools/resgen's: the dialogs' rounding

WHITE = (255, 255, 255)
# What a covered pixel that would round to pure white becomes instead: the
# lightest cream of the palette, one step short of the transparent key.
NOT_QUITE_WHITE = (255, 252, 246)


def coverage(distance):
    return min(max(0.5 - distance, 0.0), 1.0)


def mix(a, b, t):
    """a where t is 0, b where t is 1."""
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def clamp_byte(value):
    return min(max(int(math.floor(value + 0.5)), 0), 255)


_percent = 100  # the scale canvases are made at (drawn_at)


@contextlib.contextmanager
def drawn_at(percent):
    """Canvases made inside are drawn at percent of their 100 % size."""
    global _percent
    saved, _percent = _percent, percent
    try:
        yield
    finally:
        _percent = saved


class Canvas:
    def __init__(self, width, height, background=None, matte=None, frames=None):
        """An opaque canvas filled with background, or, when background is None,
        a keyed canvas whose uncovered edges blend towards matte; width and
        height at 100 %, the pixels at the scale of drawn_at. A strip of
        `frames` square frames side by side keeps them square and whole."""
        self.design_width, self.design_height = width, height
        self.percent = _percent
        height = scaled_length(height, _percent)
        width = frames * height if frames else scaled_length(width, _percent)
        # Pixels per 100 % unit on each axis: the scale, adjusted so that the
        # drawing fills the rounded size exactly (a tile stays periodic).
        self.fx, self.fy = width / self.design_width, height / self.design_height
        self.distance_scale = _percent / 100
        self.width, self.height = width, height
        self.keyed = background is None
        base = matte if self.keyed else background
        self.rgb = [[tuple(map(float, base)) for _ in range(width)] for _ in range(height)]
        self.cover = [[0.0 if self.keyed else 1.0] * width for _ in range(height)]

    def fill(self, shape, paint, opacity=1.0, clip=None):
        """Paints shape with a colour or a function (x, y) -> colour, optionally
        only where the shape clip is (for a highlight that stays inside a face)."""
        k = self.distance_scale
        for j in range(self.height):
            y = (j + 0.5) / self.fy
            for i in range(self.width):
                x = (i + 0.5) / self.fx
                c = coverage(shape(x, y) * k)
                if clip is not None and c > 0:
                    c *= coverage(clip(x, y) * k)
                c *= opacity
                if c <= 0:
                    continue
                colour = paint(x, y) if callable(paint) else paint
                self.rgb[j][i] = mix(self.rgb[j][i], colour, c)
                self.cover[j][i] += (1.0 - self.cover[j][i]) * c

    def shade(self, function):
        """Replaces every pixel by function(x, y, colour), for effects that
        depend on what is already painted (grain, tinting)."""
        for j in range(self.height):
            for i in range(self.width):
                self.rgb[j][i] = function((i + 0.5) / self.fx, (j + 0.5) / self.fy, self.rgb[j][i])

    def set_pixel(self, i, j, colour, opacity=1.0):
        """Pixel (i, j) of the 100 % grid; at another scale the square it
        stands for, its edges antialiased."""
        if self.percent != 100:
            square = lambda x, y: max(abs(x - i - 0.5), abs(y - j - 0.5)) - 0.5  # noqa: E731
            self.fill(square, colour, opacity)
            return
        if 0 <= i < self.width and 0 <= j < self.height:
            self.rgb[j][i] = mix(self.rgb[j][i], colour, opacity)
            self.cover[j][i] += (1.0 - self.cover[j][i]) * opacity

    def pixels(self):
        """Rows of 8-bit (r, g, b) tuples, top row first."""
        rows = []
        for j in range(self.height):
            row = []
            for i in range(self.width):
                if self.keyed and self.cover[j][i] < 0.5:
                    row.append(WHITE)
                    continue
                colour = tuple(clamp_byte(v) for v in self.rgb[j][i])
                row.append(NOT_QUITE_WHITE if colour == WHITE else colour)
            rows.append(row)
        return rows
