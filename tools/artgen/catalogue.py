"""Every piece of artwork of the module, once: resource id, file, size, bit
depth and how it is drawn. resources/module_resources.toml lists the same
files with the same sizes; resgen checks the files against it."""

import buttons
import faces
import hand_cursor
import selector_strips
import style
import texture
from raster import mix


class Bitmap:
    def __init__(self, resource_id, file_name, width, height, bits, draw, palette=None, frames=None):
        self.resource_id = resource_id
        self.frames = frames      # square frames side by side, for a selector strip
        self.file_name = file_name
        self.width, self.height = width, height
        self.bits = bits
        self.draw = draw          # (width, height) -> raster.Canvas
        self.palette = palette    # for 4 and 8 bits


SAND_RAMP = [tuple(round(v) for v in mix(style.SAND_DARK, style.SAND_LIGHT, k / 255))
             for k in range(256)]

BITMAPS = [
    Bitmap(117, "117_background.bmp", 57, 82, 8, texture.draw, SAND_RAMP),
    Bitmap(121, "121_slider_knob.bmp", 9, 9, 24, faces.knob),
    Bitmap(128, "128_two_option_selector.bmp", 52, 13, 24, selector_strips.two_option,
           frames=4),
    Bitmap(130, "130_progress_cell.bmp", 12, 5, 24, faces.progress_cell),
    Bitmap(200, "200_undo.bmp", 25, 17, 24, buttons.undo),
    Bitmap(201, "201_redo.bmp", 25, 17, 24, buttons.redo),
    Bitmap(202, "202_apply.bmp", 37, 37, 24, buttons.apply),
    Bitmap(203, "203_save_dialog_cancel.bmp", 58, 20, 24, buttons.captioned("Cancel")),
    Bitmap(204, "204_save_dialog_delete.bmp", 56, 20, 24, buttons.captioned("Delete")),
    Bitmap(205, "205_save_dialog_save.bmp", 47, 20, 24, buttons.captioned("Save")),
    Bitmap(208, "208_increase_spacing.bmp", 25, 14, 24, buttons.increase_spacing),
    Bitmap(209, "209_decrease_spacing.bmp", 25, 14, 24, buttons.decrease_spacing),
    Bitmap(210, "210_diagonal_flip.bmp", 18, 18, 24, buttons.diagonal_flip),
    Bitmap(211, "211_random_settings.bmp", 25, 25, 24, buttons.random_settings),
    Bitmap(212, "212_reset_sliders.bmp", 25, 25, 24, buttons.reset_sliders),
    Bitmap(215, "215_help.bmp", 24, 24, 24, buttons.help_button),
    Bitmap(217, "217_strip_orientation_selector.bmp", 102, 17, 4,
           selector_strips.strip_orientation, selector_strips.ORIENTATION_PALETTE, frames=6),
    Bitmap(235, "235_cancel.bmp", 38, 37, 24, buttons.cancel),
    Bitmap(237, "237_save_dialog_export.bmp", 37, 20, 24, buttons.captioned("Export")),
]


class Cursor:
    def __init__(self, resource_id, file_name, picture, hotspot):
        self.resource_id = resource_id
        self.file_name = file_name
        self.picture = picture    # size -> size strings of size pixel kinds
        self.hotspot = hotspot    # picture -> (x, y)


CURSORS = [
    Cursor(120, "120_hand.cur", hand_cursor.picture, hand_cursor.hotspot),
]
