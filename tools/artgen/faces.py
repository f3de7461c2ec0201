"""Raised faces for the keyed skins (buttons, the slider knob, the progress
cell): an outline, a rim lit from the top left and shaded to the bottom right,
and a face with a soft top-to-bottom gradient. Everything outside the outline
stays transparent white."""

import shapes
import style
from raster import Canvas, mix


def vertical_gradient(top_colour, bottom_colour, top, bottom):
    def paint(x, y):
        return mix(top_colour, bottom_colour, min(max((y - top) / (bottom - top), 0.0), 1.0))
    return paint


def round_outline(width, height):
    """The largest disc the bitmap holds, centred; a bitmap one pixel wider than
    high keeps its extra column transparent."""
    side = min(width, height)
    return shapes.disc(side / 2, height / 2, side / 2 - 0.3)


def box_outline(width, height, radius):
    return shapes.rounded_box(0.3, 0.3, width - 0.3, height - 0.3, radius)


def raised(width, height, outline, rim=1.0):
    """A keyed canvas with a raised face of the given outline; returns the canvas
    and the shape of the face inside the rim, where glyphs go."""
    canvas = Canvas(width, height, matte=style.MATTE)
    canvas.fill(outline, style.OUTLINE)
    inner = shapes.grown(outline, -1.0)
    canvas.fill(inner, style.RIM_SHADOW)
    canvas.fill(shapes.moved(shapes.grown(inner, -rim * 0.6), -rim * 0.6, -rim * 0.6),
                style.RIM_LIGHT, clip=inner)
    face = shapes.grown(inner, -rim)
    canvas.fill(face, vertical_gradient(style.FACE_TOP, style.FACE_BOTTOM, 1, height - 1))
    return canvas, face


def printed(canvas, glyph, colour, clip=None):
    """Draws a glyph as if pressed into the face: a light edge below and to the
    right, where the face catches the light, under the ink."""
    canvas.fill(shapes.moved(glyph, 0.7, 0.7), style.GROOVE_LIGHT, opacity=0.9, clip=clip)
    canvas.fill(glyph, colour, clip=clip)


def knob(width, height):
    """A small bead: dark rim, warm body lit from the top left, a glint."""
    canvas = Canvas(width, height, matte=style.MATTE)
    cx, cy, r = width / 2, height / 2, min(width, height) / 2 - 0.2
    canvas.fill(shapes.disc(cx, cy, r), style.INK)

    def body(x, y):
        t = min(max(((x - cx) + (y - cy)) / (2.2 * r) + 0.5, 0.0), 1.0)
        return mix((246, 206, 160), (150, 70, 40), t)
    canvas.fill(shapes.disc(cx, cy, r - 1.0), body)
    canvas.fill(shapes.disc(cx - 1.3, cy - 1.3, 1.1), style.GROOVE_LIGHT, opacity=0.85)
    return canvas


def progress_cell(width, height):
    """One lit cell of the progress strip: an amber lozenge with a one-pixel
    transparent gap on its right, so that neighbouring cells stay apart."""
    canvas = Canvas(width, height, matte=style.MATTE)
    body = shapes.rounded_box(0.2, 0.2, width - 1.2, height - 0.2, 2.0)
    canvas.fill(body, style.INK_SOFT)
    canvas.fill(shapes.grown(body, -0.9),
                vertical_gradient(style.LIT_CORE, style.LIT, 1.0, height - 1.0))
    canvas.fill(shapes.rounded_box(2.0, 1.0, width - 3.0, 2.0, 0.5), style.GROOVE_LIGHT,
                opacity=0.6)
    return canvas
