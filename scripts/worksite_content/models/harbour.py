"""The shipyard's models: the quay with its wall, coping and crane rails, a bollard, the ship moored
along the quay, and the hull section the gantry lays in the berth (a small vessel's hull: a raked
bow, a rounded stern, a flat deck with the hatches' places)."""
import math

from ..meshes import Mesh, rgb

QUAY = "models/harbour/quay.glb"
BOLLARD = "models/harbour/bollard.glb"
SHIP = "models/harbour/ship.glb"
HULL = "models/harbour/hull_section.glb"

CONCRETE = "#a7a39a"
WALL = "#7b7870"
STEEL = "#6b7078"
DARK = "#3b3e44"
YELLOW = "#f2b61b"
RUBBER = "#222428"
HULL_BLUE = "#2c4a6e"
HULL_RED = "#b3261e"
WHITE = "#f4f4f0"

QUAY_LENGTH, QUAY_DEPTH, QUAY_TOP = 120.0, 20.0, 0.8
WATER_Y = -0.6
RAILS_Z = (-9.5, 5.5)     # the gantry's rails, from the quay's middle (its legs stand 7.5 m either side of z = -2)


def quay():
    """The quay, from its middle: the deck 0.8 m up, the wall dropping into the water at +Z with a
    coping lip, rubber fenders and ladders on its face, slab joints, a yellow edge line and the
    gantry's two rails along X."""
    m = Mesh()
    h = QUAY_DEPTH / 2
    section = [(-h, 0.0), (h - 0.4, 0.0), (h - 0.4, -3.0), (h, -3.0), (h, QUAY_TOP - 0.15), (h + 0.15, QUAY_TOP - 0.15),
               (h + 0.15, QUAY_TOP + 0.1), (h - 0.5, QUAY_TOP + 0.1), (h - 0.6, QUAY_TOP), (-h, QUAY_TOP)]
    m.extrude(section, "x", -QUAY_LENGTH / 2, QUAY_LENGTH / 2, WALL)
    # The deck in slabs with dark joints between them.
    slab = 6.0
    n = int(QUAY_LENGTH // slab)
    for i in range(n):
        x = -QUAY_LENGTH / 2 + (i + 0.5) * slab
        m.box((x, QUAY_TOP + 0.01, -0.35), (slab - 0.12, 0.02, QUAY_DEPTH - 1.3), CONCRETE, faces="+y")
    m.box((0, QUAY_TOP + 0.02, h - 1.1), (QUAY_LENGTH, 0.02, 0.25), YELLOW, faces="+y")
    for z in RAILS_Z:
        for side in (-0.45, 0.45):
            m.bevel_box((0, QUAY_TOP + 0.09, z + side), (QUAY_LENGTH - 4, 0.14, 0.14), 0.03, STEEL, faces="+x-x+y+z-z")
        m.box((0, QUAY_TOP + 0.015, z), (QUAY_LENGTH - 4, 0.02, 1.3), "#8d8a82", faces="+y")
    for i in range(14):
        x = -QUAY_LENGTH / 2 + 4 + i * (QUAY_LENGTH - 8) / 13
        m.box((x, -0.9, h + 0.3), (1.4, 1.6, 0.6), RUBBER, faces="+x-x+y+z")
        if i % 4 == 1:  # a ladder down the wall
            for k in range(6):
                m.box((x + 2.2, 0.3 - k * 0.45, h + 0.08), (0.6, 0.06, 0.06), STEEL)
            for s in (-0.3, 0.3):
                m.box((x + 2.2 + s, -0.8, h + 0.08), (0.06, 3.0, 0.08), STEEL)
    return m.bake_ao(ground=QUAY_TOP, reach=0.4, depth=0.3)


def bollard():
    """A mooring bollard: a foot plate, a waisted post and a broad cap."""
    m = Mesh()
    m.bevel_box((0, 0.05, 0), (0.9, 0.1, 0.9), 0.03, DARK)
    m.lathe([(0.3, 0.1), (0.24, 0.35), (0.24, 0.6), (0.4, 0.68), (0.4, 0.8), (0.0, 0.86)], DARK, segments=12)
    return m.bake_ao(reach=0.3)


def _ring(x, half_beam, deck_y, keel_y, bilge=0.35):
    """A hull section at `x`: from the port deck edge down the side, round the bilge, across the
    flat bottom and up the starboard side (the same number of points at every station)."""
    b, d, k = half_beam, deck_y, keel_y
    r = min(b, (d - k)) * bilge
    pts = [(x, d, -b), (x, k + r, -b)]
    for a in (1, 2):
        t = a * math.pi / 6
        pts.append((x, k + r - r * math.sin(t), -b + r - r * math.cos(t)))
    pts += [(x, k, -b + r), (x, k, b - r)]
    for a in (2, 1):
        t = a * math.pi / 6
        pts.append((x, k + r - r * math.sin(t), b - r + r * math.cos(t)))
    pts += [(x, k + r, b), (x, d, b)]
    return pts


def _hull(m, stations, below, above, deck):
    """A hull lofted through `stations` (x, half beam, deck height, keel height), painted `below`
    under y = 0 (the waterline) and `above` over it, with its deck as a flat top."""
    rings = [_ring(*s) for s in stations]
    first = len(m.tris)
    m.loft(rings, above)
    lo = rgb(below)
    for a, b, c in m.tris[first:]:  # the faces under the waterline take the bottom's colour
        if (m.pos[a][1] + m.pos[b][1] + m.pos[c][1]) / 3 < 0:
            for v in (a, b, c):
                m.col[v] = lo
    # The deck: a flat plate over the rings' tops.
    left = [(r[0][0], r[0][1] + 0.02, r[0][2]) for r in rings]
    right = [(r[-1][0], r[-1][1] + 0.02, r[-1][2]) for r in rings]
    for k in range(len(rings) - 1):
        q = [left[k], right[k], right[k + 1], left[k + 1]]
        pts = [p for j, p in enumerate(q) if p != q[j - 1]]
        if len(pts) >= 3:
            m.face(pts, deck, hint=(0, 1, 0))


def ship():
    """A general cargo ship, 72 m long and 14 m wide, along X with its bow at +X, floating with its
    waterline at y = 0: a dark blue hull over a red bottom, a raked bow, a transom stern, four cargo
    hatches on the deck, a white bridge house and a funnel aft, a mast forward."""
    m = Mesh()
    L, B = 72.0, 7.0
    stations = [(-L / 2, B * 0.82, 4.6, -2.0), (-L / 2 + 3, B * 0.96, 4.4, -4.2), (-L / 2 + 8, B, 4.2, -4.6),
                (L / 2 - 22, B, 4.2, -4.6), (L / 2 - 12, B * 0.88, 4.5, -4.4), (L / 2 - 6, B * 0.6, 4.9, -3.8),
                (L / 2 - 2, B * 0.25, 5.3, -2.6), (L / 2, 0.05, 5.6, -0.8)]
    _hull(m, stations, HULL_RED, HULL_BLUE, "#7a3b2e")
    # A white sheer line along the deck edge and the boot-top stripe at the waterline.
    for s in (-1, 1):
        m.box((-2, 4.0, s * (B + 0.01)), (L - 26, 0.25, 0.02), WHITE, faces="+z" if s > 0 else "-z")
        m.box((-2, 0.15, s * (B + 0.01)), (L - 26, 0.3, 0.02), "#1d1e20", faces="+z" if s > 0 else "-z")
    for i in range(4):  # hatch coamings and covers
        x = -14 + i * 10.5
        m.bevel_box((x, 4.6, 0), (8.0, 0.8, 9.0), 0.1, "#2f6b3a")
        for k in range(4):
            m.box((x - 3 + k * 2, 5.06, 0), (0.15, 0.12, 9.0), "#23522c", faces="+x-x+y")
    m.bevel_box((-L / 2 + 7, 8.2, 0), (9.0, 7.6, 11.0), 0.25, WHITE)       # bridge house
    m.bevel_box((-L / 2 + 8.5, 12.3, 0), (6.0, 0.6, 15.0), 0.1, WHITE)     # bridge wings
    for s in (-1, 1):
        m.box((-L / 2 + 11.55, 10.6, s * 2.5), (0.05, 1.0, 3.2), "#4a6a80", faces="+x")
    m.box((-L / 2 + 11.55, 7.6, 0), (0.05, 0.8, 9.0), "#4a6a80", faces="+x")
    m.lathe([(1.3, 12.4), (1.4, 15.5), (1.2, 16.2)], "#d62828", segments=20, center=(-L / 2 + 5, 0, 0),
            colors=["#d62828", "#1d1e20"])
    m.lathe([(0.25, 4.2), (0.18, 16.0)], "#f2b61b", segments=12, center=(L / 2 - 14, 0, 0))
    m.box((L / 2 - 14, 12.0, 0), (0.25, 0.25, 6.0), YELLOW)
    for s in (-1, 1):  # rails along the deck edges
        m.box((0, 5.0, s * (B - 0.15)), (L - 30, 0.06, 0.06), WHITE)
    return m


def hull_section():
    """The hull the gantry carries: 4.4 m deep from its deck (y = 0, the lifting point's height) to
    its keel, 5 m wide; its body spans x = -3.5 to 3.5 with the stern rounding off behind it and the
    bow raked out in front of it to x = 4.6."""
    m = Mesh()
    H, B = 4.4, 2.5
    stations = [(-3.9, B * 0.7, 0.0, -H + 1.6), (-3.5, B * 0.93, 0.0, -H + 0.5), (-2.8, B, 0.0, -H),
                (1.2, B, 0.0, -H), (2.5, B * 0.86, 0.0, -H + 0.2), (3.5, B * 0.6, 0.0, -H + 0.8),
                (4.2, B * 0.28, 0.0, -H + 2.0), (4.6, 0.04, 0.0, -H + 3.3)]
    # The waterline sits 1.5 m over the keel: shift so the loft's paint line (y = 0) lands there.
    shifted = [(x, b, d + (H - 1.5), k + (H - 1.5)) for x, b, d, k in stations]
    _hull(m, shifted, "#d62828", "#6b7078", "#9aa0a8")
    m.pos = [(p[0], p[1] - (H - 1.5), p[2]) for p in m.pos]
    for s in (-1, 1):
        m.box((0.2, -H + 1.55, s * (B + 0.01)), (6.0, 0.12, 0.02), WHITE, faces="+z" if s > 0 else "-z")
        m.box((0.2, -0.25, s * (B + 0.01)), (6.0, 0.18, 0.02), "#3b3e44", faces="+z" if s > 0 else "-z")
        for i in range(6):  # frames showing on the plating
            m.box((-2.4 + i * 0.8, -2.0, s * (B + 0.015)), (0.1, 2.6, 0.02), "#5a5f66", faces="+z" if s > 0 else "-z")
    # A bulwark round the deck and a low bridge at the stern.
    m.bevel_box((-3.0, 0.55, 0), (1.2, 1.1, 3.4), 0.08, WHITE)
    m.box((-2.38, 0.75, 0), (0.03, 0.35, 2.6), "#4a6a80", faces="+x")
    for s in (-1, 1):
        m.box((0.4, 0.18, s * (B - 0.06)), (6.2, 0.36, 0.1), "#8a8f96")
    return m


MODELS = {QUAY: quay, BOLLARD: bollard, SHIP: ship, HULL: hull_section}
