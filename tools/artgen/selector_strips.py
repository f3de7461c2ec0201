"""The selector strips: square frames side by side, for every option its
normal look and then its pressed look. A selector copies its frame without
transparency, so a frame is opaque: a tile on a paper-coloured ground, raised
when resting and pressed in while the button is held."""

import shapes
import style
from faces import vertical_gradient
from raster import Canvas, mix


def _tile(canvas, left, side, pressed):
    """The frame's tile; returns the shape of its inside."""
    outline = shapes.rounded_box(left + 0.5, 0.5, left + side - 0.5, side - 0.5, 2.5)
    canvas.fill(outline, style.OUTLINE)
    inner = shapes.grown(outline, -1.0)
    lit, shaded = (style.RIM_SHADOW, style.RIM_LIGHT) if pressed else (style.RIM_LIGHT,
                                                                        style.RIM_SHADOW)
    canvas.fill(inner, shaded)
    canvas.fill(shapes.moved(shapes.grown(inner, -0.6), -0.6, -0.6), lit, clip=inner)
    face = shapes.grown(inner, -1.0)
    top, bottom = ((style.FACE_PRESSED_TOP, style.FACE_PRESSED_BOTTOM) if pressed
                   else (style.FACE_TOP, style.FACE_BOTTOM))
    canvas.fill(face, vertical_gradient(top, bottom, 1, side - 1))
    return face


def two_option(width, height):
    """Off and on of a yes/no setting: an empty tile, and one with a check mark."""
    side = height
    canvas = Canvas(width, height, background=style.MATTE, frames=width // side)
    for frame in range(width // side):
        left = frame * side
        on, pressed = frame >= 2, frame % 2 == 1
        face = _tile(canvas, left, side, pressed)
        if on:
            nudge = 0.5 if pressed else 0.0
            points = [(3.4, 6.6), (5.6, 9.0), (9.6, 3.8)]
            mark = shapes.polyline([(left + x + nudge, y + nudge) for x, y in points], 1.05)
            canvas.fill(mark, style.INK, clip=face)
    return canvas


# Which corners of a strip segment each orientation shades (top left, top
# right, bottom left, bottom right): both top corners, both right corners,
# or the two corners of the rising diagonal.
ORIENTATION_CORNERS = [(1, 1, 0, 0), (0, 1, 0, 1), (0, 1, 1, 0)]


def _segment_shading(corners, left, top, size):
    tl, tr, bl, br = corners

    def paint(x, y):
        u = min(max((x - left) / size, 0.0), 1.0)
        v = min(max((y - top) / size, 0.0), 1.0)
        shade = (tl * (1 - u) * (1 - v) + tr * u * (1 - v) + bl * (1 - u) * v + br * u * v)
        return mix(style.GROOVE_LIGHT, style.INK_SOFT, shade ** 1.3 * 0.9)
    return paint


def strip_orientation(width, height):
    """For each orientation, a small square segment darkened towards the
    corners that orientation shades."""
    side = height
    canvas = Canvas(width, height, background=style.MATTE, frames=width // side)
    for frame in range(width // side):
        left = frame * side
        pressed = frame % 2 == 1
        face = _tile(canvas, left, side, pressed)
        nudge = 0.5 if pressed else 0.0
        a, b = 4.0 + nudge, side - 4.0 + nudge
        segment = shapes.rounded_box(left + a, a, left + b, b, 0.8)
        canvas.fill(shapes.grown(segment, 0.8), style.OUTLINE, clip=face)
        canvas.fill(segment, _segment_shading(ORIENTATION_CORNERS[frame // 2],
                                              left + a, a, b - a))
    return canvas


# The 16 colours of the orientation strip: its ground and tile colours, and a
# ramp from the segment's light to its shaded colour.
ORIENTATION_PALETTE = [style.MATTE, style.OUTLINE, style.RIM_SHADOW, style.RIM_LIGHT,
                       style.FACE_TOP, style.FACE_BOTTOM, style.FACE_PRESSED_TOP,
                       style.FACE_PRESSED_BOTTOM, (196, 178, 150)] + [
    tuple(round(v) for v in mix(style.GROOVE_LIGHT, style.INK_SOFT, k / 7 * 0.9))
    for k in range(1, 8)]
