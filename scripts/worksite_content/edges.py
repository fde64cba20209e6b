"""The town's edges: what closes the playable area so that nothing driven can reach the end of the
ground. To the south, west and east the outskirts rise into grassy banks with a hedge along their
foot (the farm's corner has a field hedgerow with a gate); to the north the town ends at the water:
a stone sea wall along the shore, and along the shipyard quay's edge a guard rail. Where a road runs out before the edge it ends at a striped barrier.

Every blocking piece is solid as it is drawn (a hedge, a wall, a rail, a barrier), tall enough to
stop a machine's body rather than its wheels; the banks behind them are only seen."""
from .models import harbour
from .nodes import group, part
from .places import shipyard

# The playable square: the hedges stand on these lines; the shore runs along NORTH.
SOUTH, WEST, EAST = -250.0, -250.0, 250.0
NORTH = shipyard.SHORE_Z           # the shore: the shipyard quay's seaward edge
QUAY_X = harbour.QUAY_LENGTH / 2    # the quay runs from -QUAY_X to QUAY_X along the shore
QUAY_TOP = harbour.QUAY_TOP

HEDGE = "#2f5a2a"
HEDGE_DARK = "#284d24"
BANK = "#6b9146"
STONE = "#8a867c"
RAIL = "#d9d4c6"
BARRIER_RED = "#c8322c"
BARRIER_WHITE = "#f2f0ea"
TRUNK = "#5a4330"
CROWN = "#3f6e35"

HEDGE_HEIGHT = 2.4
HEDGE_DEPTH = 1.8
SEGMENT = 25.0


def _runs(a, b, step=SEGMENT):
    """Stretches of about `step` metres covering [a, b] without gaps: (centre, length) pairs."""
    n = max(1, round((b - a) / step))
    length = (b - a) / n
    return [(a + length * (i + 0.5), length) for i in range(n)]


def _hedge_side(name, along_x, fixed, a, b, outward):
    """A hedge on the line `fixed` (z when along X, x when along Z) from a to b, the bank behind it
    rising away from the town (`outward` is -1 or +1 along the fixed axis)."""
    kids = []
    for i, (mid, length) in enumerate(_runs(a, b)):
        h = HEDGE_HEIGHT + (0.25 if i % 3 == 1 else 0.0)
        colour = HEDGE if i % 2 == 0 else HEDGE_DARK
        # The hedge overlaps its neighbours a little, so no machine finds a seam to slip through.
        size = (length + 0.6, h, HEDGE_DEPTH) if along_x else (HEDGE_DEPTH, h, length + 0.6)
        at = (mid, h / 2, fixed) if along_x else (fixed, h / 2, mid)
        kids.append(part(f"Hedge{i}", "Box", at, size, colour, solid=True))
        # Its top grows in rounded clumps, so it reads as a hedge and not a wall.
        clumps = max(2, round(length / 5.0))
        for k in range(clumps):
            along = mid - length / 2 + (k + 0.5) * length / clumps
            cy = h - 0.1 + (0.15 if (i + k) % 3 == 0 else 0.0)
            c_at = (along, cy, fixed) if along_x else (fixed, cy, along)
            c_size = (length / clumps * 1.25, 1.3, HEDGE_DEPTH * 1.1) if along_x else (HEDGE_DEPTH * 1.1, 1.3, length / clumps * 1.25)
            kids.append(part(f"Clump{i}_{k}", "Sphere", c_at, c_size, colour, shadows=False))
        # The bank: a ramp rising outward from behind the hedge.
        back = fixed + outward * (HEDGE_DEPTH / 2 + 7.0)
        bank_at = (mid, 2.5, back) if along_x else (back, 2.5, mid)
        bank_size = (length + 0.6, 5.0, 14.0)
        yaw = {(True, -1): 0, (True, 1): 180, (False, -1): 90, (False, 1): -90}[(along_x, outward)]
        kids.append(part(f"Bank{i}", "Wedge", bank_at, bank_size, BANK, rot=(0, yaw, 0), shadows=False))
        # Now and then a tree on the bank's crest.
        if i % 2 == 0:
            crest = fixed + outward * (HEDGE_DEPTH / 2 + 12.5)
            tx, tz = (mid + 4.0, crest) if along_x else (crest, mid + 4.0)
            kids.append(part(f"Trunk{i}", "Cylinder", (tx, 6.2, tz), (0.5, 2.6, 0.5), TRUNK))
            kids.append(part(f"Crown{i}", "Sphere", (tx, 9.2, tz), (4.2, 4.6, 4.2), CROWN))
    return group(name, kids)


def _sea_wall(name, x0, x1):
    """Dressed stone along the shore, chest high, with a coping on top."""
    kids = []
    for i, (mid, length) in enumerate(_runs(x0, x1)):
        kids.append(part(f"Wall{i}", "Box", (mid, 0.9, NORTH + 0.6), (length + 0.4, 1.8, 1.2), STONE, solid=True))
        kids.append(part(f"Coping{i}", "Box", (mid, 1.86, NORTH + 0.6), (length + 0.4, 0.12, 1.4), "#a9a498"))
    return group(name, kids)


def _quay_edge():
    """The quay's seaward edge (the quay, its coping and bollards are the shipyard's): a guard rail the
    length of it."""
    # The rail is solid over its whole height (posts and two bars): a machine stops against it.
    return {"name": "QuayRail", "layer": 8, "position": [0, QUAY_TOP + 0.75, NORTH - 0.3], "components": [
        {"type": "ContactVolume", "fields": {"shape": "Box", "size": [2 * QUAY_X, 1.3, 0.4]}}], "children": [
        part("TopBar", "Box", (0, 0.5, 0), (2 * QUAY_X, 0.12, 0.12), RAIL),
        part("MidBar", "Box", (0, 0.0, 0), (2 * QUAY_X, 0.1, 0.1), RAIL),
        *[part(f"Post{i}", "Box", (-QUAY_X + 0.1 + i * 4.0, -0.05, 0), (0.14, 1.2, 0.14), RAIL)
          for i in range(int(2 * QUAY_X / 4.0) + 1)],
    ]}


def _road_end(name, pos, along_x):
    """Where a road runs out before the edge: a red and white striped barrier across it."""
    w = 13.0
    boards = []
    for i in range(6):
        off = -w / 2 + w / 12 + i * w / 6
        at = (0, 1.0, off) if along_x else (off, 1.0, 0)
        size = (0.2, 0.5, w / 6) if along_x else (w / 6, 0.5, 0.2)
        boards.append(part(f"Board{i}", "Box", at, size, BARRIER_RED if i % 2 == 0 else BARRIER_WHITE))
    legs = [part(f"Leg{i}", "Box", ((0, 0.6, s * w / 2) if along_x else (s * w / 2, 0.6, 0)), (0.2, 1.2, 0.2), "#555a60")
            for i, s in enumerate((-1, 1))]
    size = [0.3, 1.5, w] if along_x else [w, 1.5, 0.3]
    return {"name": name, "layer": 8, "position": list(pos), "components": [
        {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, 0.75, 0], "size": size}}],
        "children": boards + legs}


def build():
    # The corners overlap so the square is closed; the west and east hedges run on to the shore.
    return group("Edges", [
        _hedge_side("South", True, SOUTH, WEST - HEDGE_DEPTH / 2, EAST + HEDGE_DEPTH / 2, -1),
        _hedge_side("West", False, WEST, SOUTH, NORTH + 1.2, -1),
        _hedge_side("East", False, EAST, SOUTH, NORTH + 1.2, 1),
        _sea_wall("SeaWallWest", WEST, -QUAY_X),
        _sea_wall("SeaWallEast", QUAY_X, EAST),
        _quay_edge(),
        group("RoadEnds", [
            _road_end("AvenueSouth", (0, 0, -212), False),
            _road_end("StreetWest", (-212, 0, 0), True),
            _road_end("StreetEast", (212, 0, 0), True),
        ]),
    ])
