"""Windows .bmp files as the module's bitmap resources need them: an
uncompressed BITMAPINFOHEADER bitmap, bottom-up, 24-bit or with a palette of
16 or 256 colours. The resource compiler keeps everything after the 14-byte
file header."""

import struct

FILE_HEADER_SIZE = 14
INFO_HEADER_SIZE = 40


def _row_stride(width, bits):
    return (width * bits + 31) // 32 * 4


def _nearest(palette):
    cache = {}

    def index(colour):
        if colour not in cache:
            # The first of equally near entries, so that the choice is stable.
            cache[colour] = min(range(len(palette)), key=lambda k: (
                sum((a - b) ** 2 for a, b in zip(colour, palette[k])), k))
        return cache[colour]
    return index


def _pack_row(row, bits, index):
    if bits == 24:
        return b"".join(bytes((b, g, r)) for r, g, b in row)
    if bits == 8:
        return bytes(index(colour) for colour in row)
    if bits == 4:
        nibbles = [index(colour) for colour in row] + [0]
        return bytes((nibbles[k] << 4) | nibbles[k + 1] for k in range(0, len(row), 2))
    raise ValueError(f"unsupported bit depth {bits}")


def encode(rows, bits, palette=None):
    """rows: top row first, each a list of (r, g, b). With 4 or 8 bits every
    pixel becomes its nearest palette entry; the palette is padded to the full
    2**bits entries with black."""
    height, width = len(rows), len(rows[0])
    index = None
    colour_table = b""
    if bits in (4, 8):
        if not palette or len(palette) > 1 << bits:
            raise ValueError(f"a {bits}-bit bitmap needs 1 to {1 << bits} palette entries")
        full = list(palette) + [(0, 0, 0)] * ((1 << bits) - len(palette))
        colour_table = b"".join(bytes((b, g, r, 0)) for r, g, b in full)
        index = _nearest(list(palette))
    stride = _row_stride(width, bits)
    pixels = b"".join(_pack_row(row, bits, index).ljust(stride, b"\0") for row in reversed(rows))
    info = struct.pack("<IiiHHIIiiII", INFO_HEADER_SIZE, width, height, 1, bits, 0,
                       len(pixels), 0, 0, 0, 0)
    offset = FILE_HEADER_SIZE + len(info) + len(colour_table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info + colour_table + pixels


def decode(data):
    """Rows of (r, g, b), top row first, of a file written by encode."""
    offset, = struct.unpack_from("<I", data, 10)
    _, width, height, _, bits = struct.unpack_from("<IiiHH", data, FILE_HEADER_SIZE)
    table_start = FILE_HEADER_SIZE + INFO_HEADER_SIZE
    palette = [(data[k + 2], data[k + 1], data[k]) for k in range(table_start, offset, 4)]
    stride = _row_stride(width, bits)
    rows = []
    for j in range(height):
        raw = data[offset + (height - 1 - j) * stride:][:stride]
        if bits == 24:
            rows.append([(raw[3 * i + 2], raw[3 * i + 1], raw[3 * i]) for i in range(width)])
        elif bits == 8:
            rows.append([palette[raw[i]] for i in range(width)])
        else:
            rows.append([palette[(raw[i // 2] >> (4 if i % 2 == 0 else 0)) & 15]
                         for i in range(width)])
    return rows
