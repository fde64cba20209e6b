"""The building sites' models (levels 2 and 4): a site cabin, a mesh fence panel on its feet, a
spoil heap, a plastic road barrier, a skip and a traffic cone."""
import math
import random

from ..meshes import Mesh

CABIN = "models/site/cabin.glb"
CABIN_GREEN = "models/site/cabin_green.glb"
FENCE = "models/site/fence_panel.glb"
HEAP = "models/site/spoil_heap.glb"
SAND = "models/site/sand_heap.glb"
BARRIER = "models/site/barrier.glb"
SKIP = "models/site/skip.glb"
SKIP_ORANGE = "models/site/skip_orange.glb"
CONE = "models/site/cone.glb"

FENCE_LENGTH = 3.5
CABIN_SIZE = (6.0, 2.6, 2.5)
SKIP_SIZE = (4.0, 1.6, 2.0)
ORANGE = "#f26b1b"
STEEL = "#6b7078"
WHITE = "#f4f4f0"
GLASS = "#4a6a80"


def cabin(body="#2f6fb0"):
    """A site cabin on blocks: a steel box with ribbed walls, a door with steps at one end of its
    front (+Z), two windows and a flat roof with a lip."""
    m = Mesh()
    w, h, d = CABIN_SIZE
    for x in (-w / 2 + 0.4, w / 2 - 0.4):
        for z in (-d / 2 + 0.3, d / 2 - 0.3):
            m.box((x, 0.1, z), (0.4, 0.2, 0.4), "#8a8378")
    m.bevel_box((0, 0.2 + h / 2, 0), (w, h, d), 0.06, body)
    m.bevel_box((0, h + 0.28, 0), (w + 0.1, 0.16, d + 0.1), 0.04, "#d8dde2")
    for i in range(11):
        for s in (-1, 1):
            m.box((-w / 2 + 0.3 + i * (w - 0.6) / 10, 0.2 + h / 2, s * (d / 2 + 0.02)), (0.06, h - 0.3, 0.04), "#28609a",
                  faces="+x-x+z" if s > 0 else "+x-x-z")
    for x in (-0.6, 1.6):
        m.box((x, 0.2 + h * 0.6, d / 2 + 0.05), (1.3, 0.9, 0.06), WHITE)
        m.box((x, 0.2 + h * 0.6, d / 2 + 0.09), (1.1, 0.7, 0.04), GLASS, faces="+z")
    m.box((-w / 2 + 1.0, 0.2 + 1.0, d / 2 + 0.05), (0.9, 2.0, 0.06), "#d8dde2")
    m.bevel_box((-w / 2 + 1.0, 0.2, d / 2 + 0.55), (1.2, 0.4, 0.9), 0.04, STEEL)
    return m.bake_ao()


def fence_panel():
    """A mesh fence panel from its middle on the ground, along X: a tube frame with wires in it,
    standing in two concrete feet."""
    m = Mesh()
    L, H = FENCE_LENGTH, 2.0
    for s in (-1, 1):
        m.box((s * L / 2, 0.1, 0), (0.25, 0.2, 0.7), "#9a958b", faces="+x-x+y+z-z")
        m.box((s * (L / 2 - 0.03), 0.2 + H / 2, 0), (0.05, H, 0.05), "#c9ccd1", faces="+x-x+z-z")
    for y in (0.25, 0.2 + H):
        m.box((0, y, 0), (L, 0.05, 0.05), "#c9ccd1", faces="+y+z-z")
    # The mesh: wires seen from either side only (flat strips), few enough to stay cheap in long runs.
    for i in range(1, 9):
        m.box((-L / 2 + i * L / 9, 0.2 + H / 2, 0), (0.02, H, 0.02), "#b5b8bd", faces="+z-z")
    for k in range(1, 4):
        m.box((0, 0.25 + k * H / 4, 0), (L, 0.02, 0.02), "#b5b8bd", faces="+z-z")
    return m


def _heap(rnd, radius, height, colors):
    m = Mesh()
    prof = []
    for k in range(7):
        t = k / 6
        r = radius * (1 - t) ** 0.8 * (1 + 0.05 * rnd.uniform(-1, 1))
        prof.append((max(r, 0.0), height * math.sin(t * math.pi / 2)))
    prof[-1] = (0.0, height)
    m.lathe(prof, colors[0], segments=14, colors=[colors[k % len(colors)] for k in range(6)])
    # Lumps pushed in and out a little so the heap is not a perfect round.
    m.pos = [(x * (1 + 0.08 * math.sin(3.1 * math.atan2(z, x))), y, z * (1 + 0.08 * math.cos(2.3 * math.atan2(z, x))))
             for x, y, z in m.pos]
    return m.bake_ao(reach=0.6, depth=0.3)


def spoil_heap():
    """A heap of dug earth, 3 m across and 1.4 m high."""
    return _heap(random.Random(3), 1.8, 1.4, ["#6b4d33", "#7a5a3c", "#5e4330"])


def sand_heap():
    """A heap of building sand, 3 m across and 1.2 m high."""
    return _heap(random.Random(5), 1.6, 1.2, ["#d9bf7a", "#cfb26a"])


def barrier():
    """A plastic road barrier 2 m long, in red and white blocks, on its two feet."""
    m = Mesh()
    for i in range(4):
        m.box((-0.75 + i * 0.5, 0.6, 0), (0.5, 0.5, 0.12), "#d62828" if i % 2 == 0 else WHITE, faces="+x-x+y-y+z-z")
    for s in (-1, 1):
        m.box((s * 0.85, 0.4, 0), (0.12, 0.8, 0.12), WHITE, faces="+x-x+z-z")
        m.box((s * 0.85, 0.05, 0), (0.2, 0.1, 0.7), "#222428", faces="+x-x+y+z-z")
    return m.bake_ao(reach=0.3)


def skip(body="#f2b61b"):
    """A builder's skip along X: sloped ends, an open top with a rim, lifting lugs on the sides."""
    m = Mesh()
    L, H, W = SKIP_SIZE
    outline = [(-L / 2 + 0.5, 0), (L / 2 - 0.5, 0), (L / 2, H), (-L / 2, H)]  # (x, y) seen from the side
    m.extrude(outline, "z", -W / 2, W / 2, body)
    m.box((0, H + 0.01, 0), (L - 0.3, 0.02, W - 0.3), "#3b2f24", faces="+y")  # the load inside
    m.box((0, H + 0.06, W / 2 - 0.05), (L + 0.05, 0.12, 0.14), "#c9931a")
    m.box((0, H + 0.06, -W / 2 + 0.05), (L + 0.05, 0.12, 0.14), "#c9931a")
    for s in (-1, 1):
        m.lathe([(0.14, -0.08), (0.14, 0.08)], STEEL, segments=10, center=(s * 1.2, 1.1, 0))
        m.box((s * 1.2, 1.1, W / 2 + 0.06), (0.3, 0.3, 0.12), STEEL)
        m.box((s * 1.2, 1.1, -W / 2 - 0.06), (0.3, 0.3, 0.12), STEEL)
    return m.bake_ao(reach=0.4)


def cone():
    """A traffic cone on its square foot, with a white band."""
    m = Mesh()
    m.bevel_box((0, 0.025, 0), (0.4, 0.05, 0.4), 0.02, "#222428")
    m.lathe([(0.16, 0.05), (0.11, 0.3), (0.085, 0.42), (0.06, 0.55), (0.02, 0.7), (0.0, 0.71)], ORANGE, segments=10,
            colors=[ORANGE, ORANGE, WHITE, ORANGE, ORANGE])
    return m.bake_ao(reach=0.2, depth=0.25)


MODELS = {CABIN: cabin, CABIN_GREEN: lambda: cabin("#3f8f4f"), FENCE: fence_panel, HEAP: spoil_heap, SAND: sand_heap,
          BARRIER: barrier, SKIP: skip, SKIP_ORANGE: lambda: skip("#f26b1b"), CONE: cone}
