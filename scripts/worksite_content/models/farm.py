"""The farm's models: the barn with its gambrel roof, the silo, the fields in rows (ploughed furrows
and green crops), a round bale and a hedgerow's length."""
import math
import random

from ..meshes import Mesh

BARN = "models/farm/barn.glb"
SILO = "models/farm/silo.glb"
FIELDS = "models/farm/fields.glb"
BALE = "models/farm/bale.glb"
HEDGE = "models/farm/hedge.glb"

BARN_RED = "#9b2f24"
TRIM = "#f4f1ea"
ROOF = "#4a3b30"
SOIL = "#7a5a3c"
FURROW = "#5e4330"
CROP = "#6aa84f"
CROP_DARK = "#4f8c38"
STUBBLE = "#c9ad5a"
HEDGE_GREEN = "#3f7a34"

BARN_SIZE = (14.0, 6.0, 10.0)   # walls: along X, to the eaves, across
FIELD_W, FIELD_D = 21.0, 28.0   # each field, either side of the track


def barn():
    """A barn from its middle on the ground: red board walls with white corner trims, a gambrel roof
    with overhanging eaves, a big double door in a white frame on the front (+Z) and a hay loft door."""
    m = Mesh()
    w, h, d = BARN_SIZE
    gable = [(-d / 2, 0), (d / 2, 0), (d / 2, h), (d / 2 - 2.2, h + 2.6), (0, h + 3.7), (-d / 2 + 2.2, h + 2.6), (-d / 2, h)]
    m.extrude([(z, y) for z, y in gable], "x", -w / 2, w / 2, BARN_RED)
    for s in (-1, 1):  # boards on the long walls
        for i in range(13):
            x = -w / 2 + 0.5 + i * (w - 1) / 12
            m.box((x, h / 2, s * (d / 2 + 0.02)), (0.08, h - 0.2, 0.04), "#86271e", faces="+z" if s > 0 else "-z")
    roof = [(-d / 2 - 0.6, h - 0.25), (-d / 2 + 2.0, h + 2.75), (0, h + 3.9), (d / 2 - 2.0, h + 2.75), (d / 2 + 0.6, h - 0.25),
            (d / 2 + 0.6, h + 0.05), (d / 2 - 2.05, h + 3.05), (0, h + 4.2), (-d / 2 + 2.05, h + 3.05), (-d / 2 - 0.6, h + 0.05)]
    m.extrude(roof, "x", -w / 2 - 0.5, w / 2 + 0.5, ROOF)
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.box((sx * (w / 2 + 0.02), h / 2, sz * (d / 2 - 0.15)), (0.1, h, 0.3), TRIM)
    # The front door in its frame with the white X braces, and the loft door above.
    m.box((0, 2.3, d / 2 + 0.04), (5.6, 4.6, 0.08), TRIM)
    m.box((0, 2.2, d / 2 + 0.09), (5.0, 4.3, 0.06), "#7e241b")
    for s in (-1, 1):
        m.box((s * 1.25, 2.2, d / 2 + 0.13), (0.18, 4.9, 0.04), TRIM, faces="+z")
    m.box((0, 2.2, d / 2 + 0.13), (0.16, 4.3, 0.05), TRIM, faces="+z")
    m.box((0, h + 1.2, d / 2 + 0.05), (1.8, 1.6, 0.08), TRIM)
    m.box((0, h + 1.2, d / 2 + 0.1), (1.4, 1.2, 0.06), "#3a2a20")
    return m.bake_ao()


def silo():
    """A steel silo: a tall drum in bands on a concrete ring, a domed top with a vent, and a ladder."""
    m = Mesh()
    r = 2.5
    prof = [(r + 0.4, 0), (r + 0.4, 0.5), (r, 0.5)] + [(r, 0.5 + i * 3.5) for i in range(1, 4)]
    prof += [(r * math.cos(a), 11 + 1.8 * math.sin(a)) for a in (0.5, 1.0, 1.4)] + [(0.3, 13.2), (0, 13.5)]
    bands = ["#9a958b", "#9a958b"] + ["#c7c9c4", "#b4b7b2", "#c7c9c4"] + ["#b4b7b2"] * 4 + ["#6b7078"] * 2
    m.lathe(prof, "#c7c9c4", segments=24, colors=bands)
    for k in range(12):
        m.box((0, 1.2 + k * 0.9, r + 0.35), (0.6, 0.05, 0.05), "#6b7078", faces="+y+z-y")
    for s in (-0.3, 0.3):
        m.box((s, 6.0, r + 0.35), (0.06, 10.5, 0.06), "#6b7078")
    return m.bake_ao()


def fields():
    """The two fields either side of the farm track, from the track's middle: to the west a ploughed
    field in furrows, to the east green crop rows, each on its soil, with a grass verge and a dirt
    track with ruts between them."""
    m = Mesh()
    x0 = 4.0  # the track's half width
    m.box((0, 0.02, 0), (2 * x0, 0.04, FIELD_D + 6), "#9a8158", faces="+y")
    for s in (-1.3, 1.3):
        m.box((s, 0.045, 0), (0.7, 0.02, FIELD_D + 6), "#7d6846", faces="+y")
    for side in (-1, 1):
        cx = side * (x0 + 0.8 + FIELD_W / 2)
        m.box((cx, 0.03, 0), (FIELD_W, 0.06, FIELD_D), SOIL, faces="+y")
        rows = int(FIELD_W // 0.9)
        for i in range(rows):
            x = cx - FIELD_W / 2 + 0.45 + i * FIELD_W / rows
            if side < 0:  # furrows: ridges of turned earth
                m.extrude([(-0.32, 0.06), (0.32, 0.06), (0.1, 0.2), (-0.1, 0.2)], "z", -FIELD_D / 2 + 0.3, FIELD_D / 2 - 0.3,
                          FURROW if i % 2 else "#6b4d33", at=(x, 0, 0))
            else:  # crops: rows of green growth, darker on every third
                m.extrude([(-0.3, 0.06), (0.3, 0.06), (0.22, 0.32), (0.08, 0.42), (-0.08, 0.42), (-0.22, 0.32)], "z",
                          -FIELD_D / 2 + 0.3, FIELD_D / 2 - 0.3, CROP_DARK if i % 3 == 0 else CROP, at=(x, 0, 0))
    return m.bake_ao(reach=0.25, depth=0.25)


def bale():
    """A round hay bale lying on its side (its axis along X), 1.5 m across."""
    m = Mesh()
    r, n = 0.75, 20
    ring = [(0, r * math.sin(2 * math.pi * k / n) + r, r * math.cos(2 * math.pi * k / n)) for k in range(n)]
    inner = [(0, 0.55 * (y - r) + r, 0.55 * z) for _, y, z in ring]
    rings = [[(-0.6, y, z) for _, y, z in inner], [(-0.62, y, z) for _, y, z in ring],
             [(0.62, y, z) for _, y, z in ring], [(0.6, y, z) for _, y, z in inner]]
    m.loft(rings, "#d9b95a", cap_color="#c9a447")
    return m.bake_ao(reach=0.4)


def hedge():
    """A 6 m run of hedgerow from its middle: a row of overlapping leafy lumps in two greens."""
    m = Mesh()
    rnd = random.Random(11)
    for k in range(6):
        x = -2.5 + k
        hgt = 1.5 + 0.3 * rnd.random()
        m.bevel_box((x, hgt / 2, 0), (1.3, hgt, 1.4 + 0.2 * rnd.random()), 0.35, HEDGE_GREEN if k % 2 else "#356b2e",
                    faces="+x-x+y+z-z")
        m.bevel_box((x + 0.3, hgt + 0.15, 0.1 * rnd.choice((-1, 1))), (0.8, 0.5, 0.9), 0.2, "#4b8a3c", faces="+x-x+y+z-z")
    return m.bake_ao(reach=0.7, depth=0.4)


MODELS = {BARN: barn, SILO: silo, FIELDS: fields, BALE: bale, HEDGE: hedge}
