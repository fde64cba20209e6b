"""Generated pictures: the soft light band that sweeps over the main menu's play button."""
import math
import struct
import zlib

SHINE = "images/ui/shine.png"


def png(width, height, pixel):
    """A plain RGBA PNG; pixel(x, y) gives (r, g, b, a) in 0..255."""
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    return out + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def shine(x, y, width=128, height=32):
    """A slanted band of light in the middle of a transparent strip, soft at its edges."""
    centre = width / 2 + (y - height / 2) * 0.6
    d = abs(x - centre) / (width * 0.12)
    a = max(0.0, 1.0 - d * d)
    return (255, 255, 255, int(255 * a * math.sin(math.pi * (y + 0.5) / height) ** 0.5))


def build():
    return {SHINE: png(128, 32, shine)}
