"""Windows .cur files with one 32 x 32 monochrome image: an icon directory
whose entry carries the hotspot, then the image as a bitmap of double height,
the XOR mask (colour) rows followed by the AND mask (transparency) rows, each
bottom-up."""

import struct

SIZE = 32
INFO_HEADER_SIZE = 40
ROW_BYTES = SIZE // 8  # 32 one-bit pixels: exactly one 4-byte row

# Pixel kinds of a cursor picture.
TRANSPARENT, BLACK, WHITE = ".", "#", "o"


def _mask_rows(picture, bit_of):
    rows = []
    for line in reversed(picture):
        value = 0
        for kind in line:
            value = (value << 1) | bit_of(kind)
        rows.append(value.to_bytes(ROW_BYTES, "big"))
    return b"".join(rows)


def encode(picture, hotspot):
    """picture: 32 strings of 32 pixel kinds, top row first; hotspot (x, y)."""
    if len(picture) != SIZE or any(len(line) != SIZE for line in picture):
        raise ValueError("a cursor picture is 32 lines of 32 pixels")
    if any(kind not in (TRANSPARENT, BLACK, WHITE) for line in picture for kind in line):
        raise ValueError("a cursor pixel is '.', '#' or 'o'")
    xor_mask = _mask_rows(picture, lambda kind: kind == WHITE)
    and_mask = _mask_rows(picture, lambda kind: kind == TRANSPARENT)
    info = struct.pack("<IiiHHIIiiII", INFO_HEADER_SIZE, SIZE, 2 * SIZE, 1, 1, 0,
                       len(xor_mask) + len(and_mask), 0, 0, 0, 0)
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    image = info + palette + xor_mask + and_mask
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, hotspot[0], hotspot[1], len(image),
                        len(directory) + 16)
    return directory + entry + image
