"""A picture of all artwork for review: every bitmap enlarged, as it is and,
for the skins drawn with white as transparent, on the tiled background; the
cursor; a patch of tiled background to judge the seams; and a small mock-up of
the controls together on the background."""

import pixel_font
import style
from cursor_file import BLACK, WHITE as CURSOR_WHITE

SCALE = 4
SHEET_COLOUR = (96, 92, 88)
LABEL_COLOUR = (240, 236, 228)
KEY = (255, 255, 255)
GAP = 12


class Sheet:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.rows = [[SHEET_COLOUR] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.rows[y][x] = colour

    def blit(self, x, y, image, scale, keyed=False, under=None):
        """under: a function (i, j) -> colour drawn where a keyed image is white."""
        for j, row in enumerate(image):
            for i, colour in enumerate(row):
                if keyed and colour == KEY:
                    if under is None:
                        continue
                    colour = under(i, j)
                for dy in range(scale):
                    for dx in range(scale):
                        self.put(x + i * scale + dx, y + j * scale + dy, colour)

    def text(self, x, y, text, scale=2):
        for i, j in pixel_font.ink(text):
            for dy in range(scale):
                for dx in range(scale):
                    self.put(x + i * scale + dx, y + j * scale + dy, LABEL_COLOUR)


def _tiled(background, x0=0, y0=0):
    h, w = len(background), len(background[0])
    return lambda i, j: background[(j + y0) % h][(i + x0) % w]


def _cursor_image(picture):
    colours = {BLACK: (0, 0, 0), CURSOR_WHITE: (255, 255, 255)}
    return [[colours.get(kind, KEY) for kind in line] for line in picture]


def _mock_up(images, background, width, height):
    """The controls at their real size on the background, like a corner of the
    dialog: a groove with its knob, buttons, selectors and progress cells."""
    canvas = [[_tiled(background)(i, j) for i in range(width)] for j in range(height)]

    def keyed(image, x, y):
        for j, row in enumerate(image):
            for i, colour in enumerate(row):
                if colour != KEY and 0 <= x + i < width and 0 <= y + j < height:
                    canvas[y + j][x + i] = colour

    def opaque(image, x, y, columns=None):
        for j, row in enumerate(image):
            for i, colour in enumerate(row[columns[0]:columns[1]] if columns else row):
                canvas[y + j][x + i] = colour

    for x in range(10, 110):  # a groove as the sliders draw it
        canvas[14][x] = style.GROOVE_LIGHT
        canvas[13][x] = style.GROOVE_MIDDLE
        canvas[12][x] = style.GROOVE_DARK
    keyed(images[121], 40 - 4, 13 - 4)
    for k in range(6):
        keyed(images[130], 120 + 12 * k, 11)
    keyed(images[200], 10, 28)
    keyed(images[201], 40, 28)
    keyed(images[211], 70, 26)
    keyed(images[212], 100, 26)
    keyed(images[210], 130, 30)
    keyed(images[215], 155, 26)
    keyed(images[208], 10, 56)
    keyed(images[209], 10, 71)
    opaque(images[128], 40, 58, (0, 13))
    opaque(images[128], 58, 58, (26, 39))
    for k in range(3):
        opaque(images[217], 80 + 22 * k, 56, (34 * k, 34 * k + 17))
    keyed(images[202], 10, 90)
    keyed(images[235], 52, 90)
    keyed(images[205], 100, 92)
    keyed(images[204], 100, 116)
    return canvas


def render(bitmaps, images, cursor_picture):
    """bitmaps: the catalogue; images: resource id -> rows of (r, g, b)."""
    background = images[117]
    keyed_ids = {121, 130, 200, 201, 202, 203, 204, 205, 208, 209, 210, 211, 212, 215, 235, 237}
    width = 1400
    placements, x, y, line_height = [], GAP, GAP, 0
    for bitmap in bitmaps:
        w = bitmap.width * SCALE * (2 if bitmap.resource_id in keyed_ids else 1) + GAP
        h = bitmap.height * SCALE + 22
        if x + w > width:
            x, y, line_height = GAP, y + line_height + GAP, 0
        placements.append((bitmap, x, y))
        x += w + GAP
        line_height = max(line_height, h)
    y += line_height + GAP
    cursor_y = y
    mock_w, mock_h = 230, 140
    mock_y = cursor_y + 20 + 82 * 3 + 2 * GAP
    height = mock_y + mock_h * 3 + GAP

    sheet = Sheet(width, height)
    for bitmap, x, y in placements:
        image = images[bitmap.resource_id]
        sheet.text(x, y, str(bitmap.resource_id))
        sheet.blit(x, y + 20, image, SCALE)
        if bitmap.resource_id in keyed_ids:
            # The place where the skin lands decides which part of the tile is
            # under it; any will do for judging the edges.
            sheet.blit(x + bitmap.width * SCALE + GAP, y + 20, image, SCALE, keyed=True,
                       under=_tiled(background, 23, 31))
    sheet.text(GAP, cursor_y, "120")
    sheet.blit(GAP, cursor_y + 20, _cursor_image(cursor_picture), SCALE, keyed=True,
               under=_tiled(background))
    tiles_x = GAP + 32 * SCALE + 3 * GAP
    tiles = [[_tiled(background)(i, j) for i in range(57 * 4)] for j in range(82 * 3)]
    sheet.text(tiles_x, cursor_y, "117")
    sheet.blit(tiles_x, cursor_y + 20, tiles, 1)
    sheet.blit(tiles_x + 57 * 4 + GAP, cursor_y + 20, tiles[:123], 2)
    sheet.blit(GAP, mock_y, _mock_up(images, background, mock_w, mock_h), 3)
    return sheet.rows
