"""Generated pictures: the soft light band that sweeps over the main menu's play button, the
five-pointed star of the results and the level buttons, and the padlock badge of a closed level."""
import math
import struct
import zlib

SHINE = "images/ui/shine.png"
STAR = "images/ui/star.png"
LOCK = "images/ui/lock-badge.png"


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


def _covered(inside, x, y, samples=4):
    """The share of pixel (x, y) inside a shape, from samples x samples points."""
    hits = 0
    for i in range(samples):
        for j in range(samples):
            hits += inside(x + (i + 0.5) / samples, y + (j + 0.5) / samples)
    return hits / (samples * samples)


def _star_inside(px, py, size=64):
    """Inside a five-pointed star filling a size x size square, point up."""
    cx, cy = size / 2, size * 0.53
    outer, inner = size * 0.48, size * 0.2
    points = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = -math.pi / 2 + k * math.pi / 5
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    inside = False
    for i in range(10):  # even-odd rule
        (x1, y1), (x2, y2) = points[i], points[(i + 1) % 10]
        if (y1 > py) != (y2 > py) and px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


def star(x, y):
    """White (tinted by the image's colour) with a soft edge."""
    return (255, 255, 255, int(255 * _covered(_star_inside, x, y)))


def _lock_inside(px, py, size=48):
    """A padlock: a round shackle over a body with a keyhole."""
    body = size * 0.18 <= px <= size * 0.82 and size * 0.44 <= py <= size * 0.9
    keyhole = math.hypot(px - size / 2, py - size * 0.62) < size * 0.07 or (
        abs(px - size / 2) < size * 0.03 and size * 0.62 <= py <= size * 0.78)
    d = math.hypot(px - size / 2, py - size * 0.44)
    shackle = py <= size * 0.46 and size * 0.16 <= d <= size * 0.26
    return (body and not keyhole) or shackle


def lock_badge(x, y):
    return (255, 255, 255, int(255 * _covered(_lock_inside, x, y)))


def build():
    return {SHINE: png(128, 32, shine), STAR: png(64, 64, star), LOCK: png(48, 48, lock_badge)}
