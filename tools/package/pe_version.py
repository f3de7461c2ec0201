#!/usr/bin/env python3
"""Prints the file version of a Windows module's version resource (a.b.c.d),
read from its fixed file information, or fails when the module has none."""
import struct
import sys

FIXED_FILE_INFO_SIGNATURE = struct.pack("<I", 0xFEEF04BD)


def file_version(data: bytes) -> str:
    at = data.find(FIXED_FILE_INFO_SIGNATURE)
    if at < 0:
        raise ValueError("no version resource")
    # Signature, structure version, then the file version's high and low words.
    _, _, high, low = struct.unpack_from("<4I", data, at)
    return f"{high >> 16}.{high & 0xFFFF}.{low >> 16}.{low & 0xFFFF}"


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: pe_version.py MODULE")
    try:
        with open(sys.argv[1], "rb") as module:
            print(file_version(module.read()))
    except (OSError, ValueError) as error:
        sys.exit(f"{sys.argv[1]}: {error}")
