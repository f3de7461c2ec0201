"""Bitmap and cursor resources read from .bmp and .cur files.

The .rc names the file (`id BITMAP "file.bmp"`, `id CURSOR "file.cur"`) and
windres lays the resources out; the headless table gets the same bytes,
computed here the way windres computes them:

- BITMAP: the file without its 14-byte BITMAPFILEHEADER, that is the
  BITMAPINFOHEADER, the colour table and the pixel rows, bottom-up.
- CURSOR: a GROUP_CURSOR resource under the cursor's name, holding the
  directory (reserved 0, type 2, count) and for each image width, height
  doubled, planes 1, bit count 1, size of the image resource and its number;
  and one CURSOR resource per image, numbered from 1 in the order windres
  meets them, holding the hotspot (x, y as 16-bit numbers) followed by the
  image as the file stores it (BITMAPINFOHEADER of double height, colour
  table, XOR mask rows, AND mask rows).
"""

import os
import struct

from encoding import ResourceError, u16, u32

FILE_HEADER_SIZE = 14
INFO_HEADER_SIZE = 40
BITMAP_DEPTHS = (1, 4, 8, 24)
CURSOR_DIRECTORY_SIZE = 6
CURSOR_ENTRY_SIZE = 16


def _read(resource, base_dir):
    path = os.path.join(base_dir, resource["file"])
    try:
        with open(path, "rb") as stream:
            return path, stream.read()
    except OSError as error:
        raise ResourceError(f"cannot read {resource['file']}: {error.strerror}") from None


def _info_header(data, offset, what):
    if len(data) < offset + INFO_HEADER_SIZE:
        raise ResourceError(f"{what} is too short for a bitmap header")
    size, width, height, planes, bits, compression = struct.unpack_from("<IiiHHI", data, offset)
    if size != INFO_HEADER_SIZE or planes != 1 or compression != 0:
        raise ResourceError(f"{what} is not an uncompressed BITMAPINFOHEADER bitmap")
    return width, height, bits


def _expect(resource, what, found):
    """The description states each image's size and depth; the file must agree."""
    for key, value in zip(("width", "height", "bits"), found):
        if resource[key] != value:
            raise ResourceError(f"{what} has {key} {value}, the description says {resource[key]}")


def bitmap(resource, base_dir):
    """(bytes of the BITMAP resource, path of the file for the .rc)."""
    path, data = _read(resource, base_dir)
    what = resource["file"]
    if data[:2] != b"BM" or len(data) < FILE_HEADER_SIZE:
        raise ResourceError(f"{what} is not a .bmp file")
    file_size, _, _, bits_offset = struct.unpack_from("<IHHI", data, 2)
    if file_size != len(data):
        raise ResourceError(f"{what} says it has {file_size} bytes but has {len(data)}")
    width, height, bits = _info_header(data, FILE_HEADER_SIZE, what)
    if bits not in BITMAP_DEPTHS or width <= 0 or height <= 0:
        raise ResourceError(f"{what}: a {width} x {height}, {bits}-bit bitmap is not supported")
    colours = struct.unpack_from("<I", data, FILE_HEADER_SIZE + 32)[0] or (
        1 << bits if bits <= 8 else 0)
    if bits_offset != FILE_HEADER_SIZE + INFO_HEADER_SIZE + 4 * colours:
        # The resource has no file header to say where the rows start; a
        # reader finds them right after the colour table.
        raise ResourceError(f"{what} has a gap between its colour table and its pixels")
    stride = (width * bits + 31) // 32 * 4
    if len(data) != bits_offset + stride * height:
        raise ResourceError(f"{what} does not hold {height} rows of {stride} bytes")
    _expect(resource, what, (width, height, bits))
    return data[FILE_HEADER_SIZE:], path


def cursor(resource, base_dir, first_number):
    """(bytes of the GROUP_CURSOR resource, [(number, bytes of a CURSOR
    resource)], path of the file for the .rc)."""
    path, data = _read(resource, base_dir)
    what = resource["file"]
    if len(data) < CURSOR_DIRECTORY_SIZE:
        raise ResourceError(f"{what} is not a .cur file")
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or kind != 2 or count == 0:
        raise ResourceError(f"{what} is not a .cur file")
    group = u16(0) + u16(2) + u16(count)
    images = []
    for index in range(count):
        entry = CURSOR_DIRECTORY_SIZE + CURSOR_ENTRY_SIZE * index
        if len(data) < entry + CURSOR_ENTRY_SIZE:
            raise ResourceError(f"{what}: directory entry {index} is cut short")
        width, height, _, _, hot_x, hot_y, size, offset = struct.unpack_from(
            "<BBBBHHII", data, entry)
        image = data[offset:offset + size]
        if len(image) != size:
            raise ResourceError(f"{what}: image {index} lies outside the file")
        image_width, image_height, bits = _info_header(image, 0, f"{what} image {index}")
        if (image_width, image_height) != (width, 2 * height):
            raise ResourceError(f"{what}: image {index} is not {width} x {height} with its masks")
        _expect(resource, f"{what} image {index}", (width, height, bits))
        number = first_number + index
        # windres writes planes and bit count as 1 whatever the image holds.
        group += u16(width) + u16(2 * height) + u16(1) + u16(1) + u32(size + 4) + u16(number)
        images.append((number, u16(hot_x) + u16(hot_y) + image))
    return group, images, path
