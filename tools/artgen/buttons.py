"""The button faces: each a raised face with its picture or caption."""

import faces
import icons
import pixel_font
import shapes
import style


def _icon_button(width, height, outline, glyph, colour=style.INK):
    canvas, face = faces.raised(width, height, outline)
    faces.printed(canvas, glyph, colour, clip=face)
    return canvas


def undo(width, height):
    return _icon_button(width, height, faces.box_outline(width, height, 5.5),
                        icons.hook_arrow(width, height, mirrored=False))


def redo(width, height):
    return _icon_button(width, height, faces.box_outline(width, height, 5.5),
                        icons.hook_arrow(width, height, mirrored=True))


def apply(width, height):
    return _icon_button(width, height, faces.round_outline(width, height),
                        icons.check_mark(width, height), style.ACCEPT)


def cancel(width, height):
    return _icon_button(width, height, faces.round_outline(width, height),
                        icons.cross(width, height), style.REFUSE)


def increase_spacing(width, height):
    return _icon_button(width, height, faces.box_outline(width, height, 4.5),
                        icons.plus(width, height))


def decrease_spacing(width, height):
    return _icon_button(width, height, faces.box_outline(width, height, 4.5),
                        icons.minus(width, height))


def diagonal_flip(width, height):
    canvas, face = faces.raised(width, height, faces.box_outline(width, height, 4.0))
    canvas.fill(icons.diagonal_flip_axis(width, height), style.RIM_SHADOW, clip=face)
    faces.printed(canvas, icons.diagonal_flip(width, height), style.INK, clip=face)
    return canvas


def random_settings(width, height):
    canvas, face = faces.raised(width, height, faces.box_outline(width, height, 5.0))
    body, pips = icons.die(width, height)
    canvas.fill(shapes.moved(body, 0.8, 0.9), style.RIM_SHADOW, opacity=0.8, clip=face)
    canvas.fill(body, style.INK)
    canvas.fill(shapes.grown(body, -1.3), faces.vertical_gradient(
        style.GROOVE_LIGHT, style.FACE_BOTTOM, 5, height - 5))
    canvas.fill(pips, style.INK)
    return canvas


def reset_sliders(width, height):
    return _icon_button(width, height, faces.round_outline(width, height),
                        icons.circular_arrow(width, height))


def help_button(width, height):
    return _icon_button(width, height, faces.round_outline(width, height),
                        icons.question_mark(width, height))


def captioned(label):
    """A pill-shaped face with a caption in the pixel font, for the save-preset
    dialog, whose buttons carry their words in the bitmap."""
    def draw(width, height):
        canvas, _ = faces.raised(width, height, faces.box_outline(width, height, 6.0))
        x0 = (width - pixel_font.text_width(label)) // 2
        y0 = (height - pixel_font.CAP_HEIGHT) // 2
        ink = list(pixel_font.ink(label))
        for x, y in ink:
            canvas.set_pixel(x0 + x + 1, y0 + y + 1, style.GROOVE_LIGHT, 0.8)
        for x, y in ink:
            canvas.set_pixel(x0 + x, y0 + y, style.INK)
        return canvas
    return draw
