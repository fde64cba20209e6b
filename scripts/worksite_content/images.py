"""Generated pictures: the soft light band that sweeps over the main menu's play button, the
five-pointed star of the results and the level buttons, the padlock badge of a closed level, the
menu's icons (play, settings, back) and the game's emblem beside its name on the main menu."""
import math
import struct
import zlib

SHINE = "images/ui/shine.png"
STAR = "images/ui/star.png"
LOCK = "images/ui/lock-badge.png"
PLAY_ICON = "images/ui/icon-play.png"
GEAR_ICON = "images/ui/icon-settings.png"
EMBLEM = "images/ui/emblem.png"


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


def _in_polygon(points, px, py):
    inside = False
    for i in range(len(points)):  # even-odd rule
        (x1, y1), (x2, y2) = points[i], points[(i + 1) % len(points)]
        if (y1 > py) != (y2 > py) and px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


def _in_rounded(px, py, x0, y0, x1, y1, r):
    cx, cy = min(max(px, x0 + r), x1 - r), min(max(py, y0 + r), y1 - r)
    return x0 <= px <= x1 and y0 <= py <= y1 and math.hypot(px - cx, py - cy) <= r


def play_icon(x, y):
    """A triangle pointing right, white for the button's colour to tint."""
    tri = [(20, 12), (52, 32), (20, 52)]
    return (255, 255, 255, int(255 * _covered(lambda px, py: _in_polygon(tri, px, py), x, y)))


def _gear_inside(px, py, size=64):
    """A gear wheel: eight teeth round a ring with a hole in its middle."""
    d = math.hypot(px - size / 2, py - size / 2)
    a = math.atan2(py - size / 2, px - size / 2)
    tooth = math.cos(8 * a) > 0.25
    return (size * 0.13 < d < size * 0.33) or (tooth and d < size * 0.45 and d > size * 0.13)


def gear_icon(x, y):
    return (255, 255, 255, int(255 * _covered(_gear_inside, x, y)))


EMBLEM_SIZE = 160
_YELLOW, _INK, _GLASS = (242, 182, 27), (28, 37, 50), (74, 106, 128)


def _emblem_layers(px, py):
    """The colour at a point of the emblem, top layer first, or None outside it: an excavator in ink
    on a machine-yellow badge with a hazard-striped foot."""
    if not _in_rounded(px, py, 4, 4, 156, 156, 26):
        return None
    if not _in_rounded(px, py, 12, 12, 148, 148, 19):
        return _INK
    if 122 <= py <= 142 and 16 <= px <= 144:  # the hazard stripes
        return _INK if ((px + py) // 12) % 2 == 0 else _YELLOW
    window = [(54, 48), (70, 48), (70, 64), (54, 64)]
    if _in_polygon(window, px, py):
        return _GLASS
    shapes = [
        [(34, 96), (110, 96), (118, 104), (110, 112), (34, 112), (26, 104)],           # tracks
        [(40, 70), (100, 70), (100, 92), (40, 92)],                                    # house
        [(48, 42), (76, 42), (76, 70), (48, 70)],                                      # cab
        [(88, 74), (96, 66), (124, 28), (132, 34), (104, 80)],                         # boom
        [(124, 28), (134, 30), (142, 70), (134, 72)],                                  # stick
        [(128, 70), (148, 68), (146, 90), (134, 94), (126, 82)],                       # bucket
    ]
    if any(_in_polygon(sh, px, py) for sh in shapes):
        return _INK
    return _YELLOW


def emblem(x, y, samples=4):
    """The emblem with soft edges: each pixel averages samples x samples points."""
    acc, hits = [0, 0, 0], 0
    for i in range(samples):
        for j in range(samples):
            c = _emblem_layers(x + (i + 0.5) / samples, y + (j + 0.5) / samples)
            if c:
                hits += 1
                acc = [a + b for a, b in zip(acc, c)]
    if not hits:
        return (0, 0, 0, 0)
    return (*(int(a / hits) for a in acc), int(255 * hits / (samples * samples)))


def build():
    return {SHINE: png(128, 32, shine), STAR: png(64, 64, star), LOCK: png(48, 48, lock_badge),
            PLAY_ICON: png(64, 64, play_icon), GEAR_ICON: png(64, 64, gear_icon),
            EMBLEM: png(EMBLEM_SIZE, EMBLEM_SIZE, emblem)}
