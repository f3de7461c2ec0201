"""The segments and boxes of picture files that libvips does not show, for the
end-to-end tests.

  make IN OUT UNIT X Y [COMMENT...]  IN with a JFIF header of that density and the comments
  jpeg FILE                          prints "UNIT X Y|COMMENT|..." of its JFIF header and comments
  jxl FILE                           prints its box types, "(Ada)" after a box that holds the text Ada
"""
import struct
import sys


def segments(data):
    at = 2
    while data[at] == 0xFF and data[at + 1] != 0xDA:
        length, = struct.unpack('>H', data[at + 2:at + 4])
        yield data[at + 1], data[at + 4:at + 2 + length]
        at += 2 + length


def make(source, target, unit, x, y, comments):
    data = open(source, 'rb').read()
    jfif = b'JFIF\x00\x01\x01' + bytes([unit]) + struct.pack('>HH', x, y) + b'\x00\x00'
    out = b'\xff\xd8\xff\xe0' + struct.pack('>H', len(jfif) + 2) + jfif
    for text in comments:
        out += b'\xff\xfe' + struct.pack('>H', len(text) + 2) + text.encode()
    at = 2
    while data[at] == 0xFF and data[at + 1] == 0xE0:
        at += 2 + struct.unpack('>H', data[at + 2:at + 4])[0]
    open(target, 'wb').write(out + data[at:])


def jpeg(path):
    parts = []
    for marker, body in segments(open(path, 'rb').read()):
        if marker == 0xE0 and body[:5] == b'JFIF\x00' and not parts:
            parts.append('%d %d %d' % (body[7], *struct.unpack('>HH', body[8:12])))
        elif marker == 0xFE:
            parts.append(body.decode())
    return '|'.join(parts)


def jxl(path):
    data, at, found = open(path, 'rb').read(), 0, []
    while data[:4] == b'\x00\x00\x00\x0c' and at + 8 <= len(data):
        size, kind = struct.unpack('>I4s', data[at:at + 8])
        found.append(kind.decode() + ('(Ada)' if b'Ada' in data[at + 8:at + size] else ''))
        at += size
    return ' '.join(found)


if sys.argv[1] == 'make':
    make(sys.argv[2], sys.argv[3], *(int(v) for v in sys.argv[4:7]), sys.argv[7:])
elif sys.argv[1] == 'jpeg':
    print(jpeg(sys.argv[2]), end='')
elif sys.argv[1] == 'jxl':
    print(jxl(sys.argv[2]), end='')
