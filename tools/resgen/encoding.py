"""Byte-level helpers shared by the resource encoders (little-endian, as the
Windows resources of the filter interface are stored)."""

import struct


class ResourceError(Exception):
    """A description that cannot become the bytes it promises."""


def u16(value):
    return struct.pack("<H", value)


def u32(value):
    return struct.pack("<I", value)


def fourcc_value(code):
    """The 32-bit number of a four-character code, first character highest."""
    raw = code.encode("latin-1")
    if len(raw) != 4:
        raise ResourceError(f"four-character code {code!r} has {len(raw)} characters")
    return int.from_bytes(raw, "big")


def fourcc(code):
    """A four-character code stored as a little-endian 32-bit number."""
    return u32(fourcc_value(code))


def text_bytes(text, what):
    try:
        return text.encode("latin-1")
    except UnicodeEncodeError:
        raise ResourceError(f"{what} {text!r} is not a single-byte string") from None


def pstring(text, what="string"):
    """A length byte and the characters, no terminator."""
    raw = text_bytes(text, what)
    if len(raw) > 255:
        raise ResourceError(f"{what} {text!r} is longer than 255 characters")
    return bytes([len(raw)]) + raw


def cstring(text, what="string"):
    return text_bytes(text, what) + b"\0"


def pad4(data):
    return data + b"\0" * (-len(data) % 4)
