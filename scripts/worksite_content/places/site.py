"""A fenced building site, as levels 2 and 4 dress theirs: mesh fence runs with a gap for the way in,
a site cabin, spoil or sand heaps, a skip, road barriers and cones. What stands is solid; the whole
site is drawn merged (StaticMeshes), as it never moves."""
import math

from ..models import site
from ..nodes import comp, group, model, solid

FENCE_HEIGHT = 2.2


def fence(name, start, end, gaps=()):
    """Panels from `start` to `end` (x, z), one every panel's length; a panel whose middle falls in
    one of `gaps` (distances along the run, (from, to)) is left out. Each unbroken stretch of panels
    gets its own collider."""
    (x0, z0), (x1, z1) = start, end
    length = math.hypot(x1 - x0, z1 - z0)
    n = max(1, round(length / site.FENCE_LENGTH))
    yaw = -math.degrees(math.atan2(z1 - z0, x1 - x0))
    kids, stretch = [], []

    def close():
        if stretch:
            a, b = stretch[0] - 0.5, stretch[-1] + 0.5
            t = (a + b) / 2 / n
            kids.append(solid(f"Solid{len(kids)}", (x0 + (x1 - x0) * t, FENCE_HEIGHT / 2, z0 + (z1 - z0) * t),
                              ((b - a) * length / n, FENCE_HEIGHT, 0.5), rot=(0, yaw, 0)))
            stretch.clear()
    for i in range(n):
        t = (i + 0.5) / n
        along = t * length
        if any(a <= along <= b for a, b in gaps):
            close()
            continue
        kids.append(model(f"Panel{i}", site.FENCE, (x0 + (x1 - x0) * t, 0, z0 + (z1 - z0) * t), rot=(0, yaw, 0),
                          shadows=False))  # thin wires: their shadows cost more than they show
        stretch.append(i)
    close()
    return group(name, kids)


def cabin(pos, yaw, path=site.CABIN):
    w, h, d = site.CABIN_SIZE
    return group("Cabin", [model("Body", path), solid("Solid", (0, (h + 0.4) / 2, 0), (w, h + 0.4, d))], pos, (0, yaw, 0))


def skip(pos, yaw, path=site.SKIP):
    L, H, W = site.SKIP_SIZE
    return group("Skip", [model("Body", path), solid("Solid", (0, H / 2, 0), (L, H, W))], pos, (0, yaw, 0))


def heap(name, pos, path=site.HEAP, size=3.0, height=1.3):
    return group(name, [model("Body", path), solid("Solid", (0, height / 3, 0), (size * 0.7, height * 0.66, size * 0.7))], pos)


def barriers(name, start, end):
    """Barriers end to end from `start` to `end` (x, z), with one collider for the line."""
    (x0, z0), (x1, z1) = start, end
    length = math.hypot(x1 - x0, z1 - z0)
    n = max(1, round(length / 2.0))
    yaw = -math.degrees(math.atan2(z1 - z0, x1 - x0))
    kids = [model(f"Barrier{i}", site.BARRIER, (x0 + (x1 - x0) * (i + 0.5) / n, 0, z0 + (z1 - z0) * (i + 0.5) / n),
                  rot=(0, yaw, 0)) for i in range(n)]
    kids.append(solid("Solid", ((x0 + x1) / 2, 0.45, (z0 + z1) / 2), (length, 0.9, 0.4), rot=(0, yaw, 0)))
    return group(name, kids)


def cones(name, places):
    return group(name, [model(f"Cone{i}", site.CONE, (x, 0, z)) for i, (x, z) in enumerate(places)])


def place(children, name="Site"):
    """The site's pieces under one node that is drawn merged."""
    return {"name": name, "components": [comp("StaticMeshes", cellSize=64)], "children": children}
