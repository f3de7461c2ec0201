#!/usr/bin/env python3
"""artgen: draws the module's artwork (the skin bitmaps and the hand cursor)
from the shapes and colours in this folder, deterministically: the same
program writes the same bytes on every run.

    artgen.py --output-dir resources/artwork [--contact-sheet SHEET.png]
    artgen.py --output-dir resources/artwork --check

The first form writes one .bmp per bitmap and one .cur per cursor, named
<id>_<role>, drawn again at every scale of the description's artwork_scale
table as <id>_<role>@<percent>, and optionally a PNG of everything enlarged for review (keep it
out of the tree). --check writes nothing and exits with status 1 when a file
in the folder differs from what the program draws, naming it.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# The scales, the scaled names and sizes, as resgen has them.
sys.path.insert(1, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resgen"))

import bmp_file  # noqa: E402
import catalogue  # noqa: E402
import contact_sheet  # noqa: E402
import cursor_file  # noqa: E402
import png_file  # noqa: E402
import raster  # noqa: E402
import description  # noqa: E402

DESCRIPTION = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources",
                           "module_resources.toml")


def artwork_percents():
    with open(DESCRIPTION, "rb") as stream:
        data = description.tomllib.load(stream)
    return [percent for percent, _ in description.artwork_scales(data)]


def draw_all(percents=(100,)):
    """File name -> bytes for every piece of artwork at every scale, plus what
    the contact sheet needs (at 100 %)."""
    files, images = {}, {}
    pictures = {}
    for percent in percents:
        def name(file_name):
            return file_name if percent == 100 else description.scaled_file(file_name, percent)
        with raster.drawn_at(percent):
            for bitmap in catalogue.BITMAPS:
                canvas = bitmap.draw(bitmap.width, bitmap.height)
                size = description.scaled_size(bitmap.width, bitmap.height, bitmap.frames, percent)
                assert (canvas.width, canvas.height) == size, bitmap.file_name
                data = bmp_file.encode(canvas.pixels(), bitmap.bits, bitmap.palette)
                files[name(bitmap.file_name)] = data
                if percent == 100:
                    images[bitmap.resource_id] = bmp_file.decode(data)  # as stored, after quantising
        for cursor in catalogue.CURSORS:
            picture = cursor.picture(description.scaled_length(cursor_file.SIZE, percent))
            files[name(cursor.file_name)] = cursor_file.encode(picture, cursor.hotspot(picture))
            if percent == 100:
                pictures[cursor.resource_id] = picture
    return files, images, pictures


def check(output_dir, files):
    stale = []
    for name, data in sorted(files.items()):
        try:
            with open(os.path.join(output_dir, name), "rb") as stream:
                if stream.read() == data:
                    continue
        except FileNotFoundError:
            pass
        stale.append(name)
    for name in stale:
        print(f"artgen: {name} differs from what artgen draws; run artgen.py "
              f"--output-dir {output_dir}", file=sys.stderr)
    return 1 if stale else 0


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--output-dir", required=True)
    parser.add_argument("--contact-sheet", metavar="PNG")
    parser.add_argument("--check", action="store_true",
                        help="compare the folder with the drawing instead of writing it")
    args = parser.parse_args(argv)
    files, images, pictures = draw_all(artwork_percents())
    if args.check:
        return check(args.output_dir, files)
    os.makedirs(args.output_dir, exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(args.output_dir, name), "wb") as stream:
            stream.write(data)
    if args.contact_sheet:
        rows = contact_sheet.render(catalogue.BITMAPS, images, pictures[120])
        with open(args.contact_sheet, "wb") as stream:
            stream.write(png_file.encode(rows))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
