"""The dialog background: a sand-coloured paper with a soft cloudy grain and a
few fibres. Every ingredient is periodic over the tile (lattice noise on a
lattice that divides the tile, fibres drawn with all their wrapped copies), so
the tile continues across its edges and tiles without seams."""

import math
import random

import shapes
import style
from raster import Canvas, mix

SEED = 117


class LatticeNoise:
    """Value noise on a cells_x x cells_y lattice that wraps around the tile."""

    def __init__(self, rng, width, height, cells_x, cells_y):
        self.sx, self.sy = cells_x / width, cells_y / height
        self.cx, self.cy = cells_x, cells_y
        self.values = [[rng.random() * 2 - 1 for _ in range(cells_x)] for _ in range(cells_y)]

    def __call__(self, x, y):
        u, v = x * self.sx, y * self.sy
        i, j = math.floor(u), math.floor(v)
        fu, fv = u - i, v - j
        fu, fv = fu * fu * (3 - 2 * fu), fv * fv * (3 - 2 * fv)
        at = lambda a, b: self.values[b % self.cy][a % self.cx]  # noqa: E731
        top = at(i, j) + (at(i + 1, j) - at(i, j)) * fu
        bottom = at(i, j + 1) + (at(i + 1, j + 1) - at(i, j + 1)) * fu
        return top + (bottom - top) * fv


def _wrapped(shape, width, height):
    """The shape and its copies one tile away, so that what leaves the tile on
    one side comes back on the other."""
    return shapes.union(*(shapes.moved(shape, dx * width, dy * height)
                          for dx in (-1, 0, 1) for dy in (-1, 0, 1)))


def draw(width, height):
    rng = random.Random(SEED)
    clouds = LatticeNoise(rng, width, height, 3, 4)
    grain = LatticeNoise(rng, width, height, 19, 41)
    speckle = [[rng.random() * 2 - 1 for _ in range(width)] for _ in range(height)]

    tone = [[0.5 + 0.22 * clouds(i + 0.5, j + 0.5) + 0.18 * grain(i + 0.5, j + 0.5)
             + 0.13 * speckle[j][i] for i in range(width)] for j in range(height)]
    canvas = Canvas(width, height, background=style.MATTE)
    canvas.shade(lambda x, y, _: mix(style.SAND_DARK, style.SAND_LIGHT,
                                     min(max(tone[int(y)][int(x)], 0.0), 1.0)))

    # Fibres: short, thin, slightly curved strokes, some lighter and some
    # darker than the paper.
    for _ in range(14):
        x0, y0 = rng.random() * width, rng.random() * height
        angle = rng.random() * math.pi
        length = 4 + rng.random() * 7
        bend = (rng.random() - 0.5) * 2.0
        dx, dy = math.cos(angle) * length / 2, math.sin(angle) * length / 2
        points = [(x0 - dx, y0 - dy), (x0 + bend * -dy / length, y0 + bend * dx / length),
                  (x0 + dx, y0 + dy)]
        light = rng.random() < 0.5
        colour = style.SAND_LIGHT if light else style.SAND_DARK
        canvas.fill(_wrapped(shapes.polyline(points, 0.35), width, height), colour,
                    opacity=0.55)
    return canvas
