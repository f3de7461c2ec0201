"""Windows .cur files with one square monochrome image (32 x 32 at 100 %,
larger for denser monitors): an icon directory
whose entry carries the hotspot, then the image as a bitmap of double height,
the XOR mask (colour) rows followed by the AND mask (transparency) rows, each
bottom-up."""

import struct

SIZE = 32
INFO_HEADER_SIZE = 40

# Pixel kinds of a cursor picture.
TRANSPARENT, BLACK, WHITE = ".", "#", "o"


def _mask_rows(picture, bit_of):
    """One bit a pixel, the first in the top bit; rows padded to 4 bytes."""
    size = len(picture)
    row_bytes = (size + 31) // 32 * 4
    rows = []
    for line in reversed(picture):
        value = 0
        for kind in line:
            value = (value << 1) | bit_of(kind)
        rows.append((value << (row_bytes * 8 - size)).to_bytes(row_bytes, "big"))
    return b"".join(rows)


def encode(picture, hotspot):
    """picture: n strings of n pixel kinds, top row first (n at most 255);
    hotspot (x, y)."""
    size = len(picture)
    if not 0 < size < 256 or any(len(line) != size for line in picture):
        raise ValueError("a cursor picture is n lines of n pixels, n below 256")
    if any(kind not in (TRANSPARENT, BLACK, WHITE) for line in picture for kind in line):
        raise ValueError("a cursor pixel is '.', '#' or 'o'")
    xor_mask = _mask_rows(picture, lambda kind: kind == WHITE)
    and_mask = _mask_rows(picture, lambda kind: kind == TRANSPARENT)
    info = struct.pack("<IiiHHIIiiII", INFO_HEADER_SIZE, size, 2 * size, 1, 1, 0,
                       len(xor_mask) + len(and_mask), 0, 0, 0, 0)
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    image = info + palette + xor_mask + and_mask
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, hotspot[0], hotspot[1], len(image),
                        len(directory) + 16)
    return directory + entry + image
