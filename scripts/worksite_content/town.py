"""The town: one shared map every level plays in. Roads, junctions, houses, the hospital, the fire
house, the dump, the farm, the workshop, the crane yard and the shipyard quay. Buildings are solid on
the buildings layer (the follow camera's line of sight treats it as blocking); the ground is a solid
box on layer 0."""
import random

from . import edges
from .nodes import group, part
from .places import farm, shipyard
from .props import car

PREFAB = "prefabs/Town.json"

ROAD = "#3a3d42"
SIDEWALK = "#a7a39a"
MARK = "#e8e4d0"
GRASS = "#5f8f45"
GROUND_DEPTH = 20.0


KERB = "#c9c5bb"

# Every road of the town: (name, x0, z0, x1, z1), each along X or along Z, 12 m wide.
ROADS = [
    ("AvenueNS", 0, -210, 0, 210),
    ("StreetEW", -210, 0, 210, 0),
    ("RingNorth", -120, 120, 120, 120),
    ("RingSouth", -120, -120, 120, -120),
    ("RingEast", 120, -120, 120, 120),
    ("RingWest", -120, -120, -120, 120),
]
ROAD_WIDTH = 12
JUNCTION = ROAD_WIDTH / 2 + 3  # half the square a crossing road takes out of a road's sidewalks


def crossings(x0, z0, x1, z1):
    """Where the other roads cross or meet this one, as distances along it from its start."""
    along_x = z0 == z1
    out = []
    for _, a0, b0, a1, b1 in ROADS:
        if (b0 == b1) == along_x:
            continue  # parallel
        if along_x and min(b0, b1) - JUNCTION <= z0 <= max(b0, b1) + JUNCTION and min(x0, x1) <= a0 <= max(x0, x1):
            out.append(abs(a0 - x0))
        if not along_x and min(a0, a1) - JUNCTION <= x0 <= max(a0, a1) + JUNCTION and min(z0, z1) <= b0 <= max(z0, z1):
            out.append(abs(b0 - z0))
    return sorted(out)


def spans(length, cuts):
    """The stretches of [0, length] left between junctions."""
    out, start = [], 0.0
    for c in cuts:
        if c - JUNCTION > start:
            out.append((start, c - JUNCTION))
        start = max(start, c + JUNCTION)
    if length > start:
        out.append((start, length))
    return out


def road(name, x0, z0, x1, z1, width=ROAD_WIDTH):
    """A straight road from (x0, z0) to (x1, z1) along X or Z: asphalt, and between junctions the
    sidewalks with their kerbs and the centre marks."""
    along_x = z0 == z1
    length = abs(x1 - x0) if along_x else abs(z1 - z0)
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    sx, sz = (length, width) if along_x else (width, length)
    kids = [part("Asphalt", "Box", (0, 0.02, 0), (sx, 0.04, sz), ROAD, shadows=False)]

    def along(t, across, y, size_along, size_across, height):
        """Position and size of a box centred `t` metres from the road's centre along it."""
        pos = (t, y, across) if along_x else (across, y, t)
        size = (size_along, height, size_across) if along_x else (size_across, height, size_along)
        return pos, size

    for k, (a, b) in enumerate(spans(length, crossings(x0, z0, x1, z1))):
        mid, span = (a + b) / 2 - length / 2, b - a
        for side in (-1, 1):
            tag = ("L" if side < 0 else "R") + (str(k) if k else "")
            pos, size = along(mid, side * (width / 2 + 1.5), 0.06, span, 3, 0.12)
            kids.append(part("Sidewalk" + tag, "Box", pos, size, SIDEWALK, shadows=False))
            pos, size = along(mid, side * (width / 2 + 0.12), 0.08, span, 0.24, 0.16)
            kids.append(part("Kerb" + tag, "Box", pos, size, KERB, shadows=False))
        n = int((span - 4) // 8)
        for i in range(n):
            t = a - length / 2 + 4 + i * 8 + ((span - 4) - n * 8) / 2 + 1.75
            pos, size = along(t, 0, 0.045, 3.5, 0.25, 0.01)
            kids.append(part(f"Mark{k}_{i}" if k else f"Mark{i}", "Box", pos, size, MARK, shadows=False))
    return group(name, kids, (cx, 0, cz))


def house(name, x, z, w, d, h, color, roof, rot=0):
    frame = "#f4f1ea"
    glass = dict(emissive="#1c2a33")
    kids = [
        part("Walls", "Box", (0, h / 2, 0), (w, h, d), color, solid=True),
        part("Plinth", "Box", (0, 0.25, 0), (w + 0.1, 0.5, d + 0.1), "#8a8378"),
        part("Roof", "Wedge", (0, h + 0.9, d / 4), (w + 0.4, 1.8, d / 2 + 0.2), roof, rot=(0, 0, 0)),
        part("RoofBack", "Wedge", (0, h + 0.9, -d / 4), (w + 0.4, 1.8, d / 2 + 0.2), roof, rot=(0, 180, 0)),
        part("Chimney", "Box", (w / 3, h + 1.6, -d / 5), (0.6, 1.6, 0.6), "#7b5b4a"),
        part("Door", "Box", (0, 1.1, d / 2 + 0.03), (1.1, 2.2, 0.08), "#6b4a2f"),
        part("DoorStep", "Box", (0, 0.08, d / 2 + 0.4), (1.6, 0.16, 0.7), "#9a958b"),
    ]
    # Windows with white frames on the front and both sides.
    for tag, (px, pz, sx, sz) in {
        "L": (-w / 4, d / 2 + 0.03, 1.2, 0.06), "R": (w / 4, d / 2 + 0.03, 1.2, 0.06),
        "SideL": (-w / 2 - 0.03, 0, 0.06, 1.4), "SideR": (w / 2 + 0.03, 0, 0.06, 1.4),
    }.items():
        fx, fz = (sx + 0.2 if sx > 0.1 else sx * 0.5, sz + 0.2 if sz > 0.1 else sz * 0.5)
        kids.append(part("Frame" + tag, "Box", (px, h * 0.6, pz), (fx, 1.2, fz), frame))
        kids.append(part("Window" + tag, "Box", (px * 1.002 if sx < 0.1 else px, h * 0.6, pz * 1.002 if sz < 0.1 else pz),
                         (sx, 1.0, sz), "#9fc6e0", **glass))
    return group(name, kids, (x, 0, z), (0, rot, 0))


def tree(name, x, z, h=5.0, shade=0):
    """A trunk and a crown in two greens: a dark body and a lighter, sunlit top."""
    dark, light = [("#3f7a34", "#5c9a3f"), ("#356b2e", "#4f8c38"), ("#4a7f2f", "#6ea347")][shade % 3]
    return group(name, [
        part("Trunk", "Cylinder", (0, h * 0.35, 0), (0.35, h * 0.7, 0.35), "#6b4a2f"),
        part("Crown", "Sphere", (0, h * 0.8, 0), (2.6, 2.8, 2.6), dark),
        part("CrownTop", "Sphere", (0.3, h * 0.8 + 0.9, -0.2), (1.8, 1.7, 1.8), light),
    ], (x, 0, z))


def bench(name, x, z, rot=0):
    wood, iron = "#8a5a33", "#3b3e44"
    return group(name, [
        part("Seat", "Box", (0, 0.45, 0), (1.8, 0.08, 0.45), wood),
        part("Back", "Box", (0, 0.8, -0.2), (1.8, 0.4, 0.06), wood),
        part("LegL", "Box", (-0.75, 0.22, 0), (0.08, 0.45, 0.45), iron),
        part("LegR", "Box", (0.75, 0.22, 0), (0.08, 0.45, 0.45), iron),
    ], (x, 0, z), (0, rot, 0))


def litter_bin(name, x, z):
    return group(name, [
        part("Bin", "Cylinder", (0, 0.45, 0), (0.5, 0.9, 0.5), "#2f6b3a"),
        part("Lid", "Cylinder", (0, 0.93, 0), (0.56, 0.06, 0.56), "#23522c"),
    ], (x, 0, z))


def parked_car(name, x, z, rot, color):
    """A hatchback at the kerb, in the car prop's shape."""
    return group(name, car.body(color), (x, 0, z), (0, rot, 0))


def lamp(name, x, z):
    return group(name, [
        part("Pole", "Cylinder", (0, 2.5, 0), (0.16, 5, 0.16), "#50555c"),
        part("Head", "Box", (0, 5.05, 0.35), (0.35, 0.15, 0.9), "#50555c"),
        part("Bulb", "Sphere", (0, 4.95, 0.6), (0.3, 0.2, 0.3), "#fff2c0", emissive="#a08a40"),
    ], (x, 0, z))


def facade(w, d, h, floors, first=1, skip_front=0, glass="#8fb4cc", frame="#e9ecef"):
    """Rows of framed windows round a w x d x h block, one row per floor from floor `first`; the
    lowest `skip_front` rows of the front (+Z) face are left for doors and gates."""
    parts = []
    storey = h / floors
    for f in range(first, floors):
        y = storey * (f + 0.55)
        for face, (length, depth, along_x, sign) in {"N": (w, d, True, 1), "S": (w, d, True, -1),
                                                    "E": (d, w, False, 1), "W": (d, w, False, -1)}.items():
            if face == "N" and f < skip_front:
                continue
            n = max(1, int(length // 3.2))
            for i in range(n):
                t = -length / 2 + (i + 0.5) * length / n
                off = sign * (depth / 2 + 0.04)
                pos = (t, y, off) if along_x else (off, y, t)
                size = (1.5, storey * 0.5, 0.08) if along_x else (0.08, storey * 0.5, 1.5)
                fsize = (1.75, storey * 0.5 + 0.25, 0.06) if along_x else (0.06, storey * 0.5 + 0.25, 1.75)
                parts.append(part(f"Frame{face}{f}_{i}", "Box", pos, fsize, frame, shadows=False))
                parts.append(part(f"Window{face}{f}_{i}", "Box", pos, size, glass, shadows=False, emissive="#15222b"))
    return parts


def big_building(name, x, z, w, d, h, color, extra=(), floors=0, first=1, skip_front=0):
    kids = [part("Walls", "Box", (0, h / 2, 0), (w, h, d), color, solid=True),
            part("Cornice", "Box", (0, h + 0.15, 0), (w + 0.4, 0.3, d + 0.4), "#6f7378")]
    if floors:
        kids.extend(facade(w, d, h, floors, first, skip_front))
    kids.extend(extra)
    return group(name, kids, (x, 0, z))


def build():
    rnd = random.Random(7)
    nodes = []
    # The land ends at the shore in the north: the grass stops there and the sea runs on
    # (places/shipyard.py), while the solid ground stays whole under it, fenced off by the shore's edge.
    # The solid ground is deep: a tool pushed well into it (a cutter's jaws, a bucket) is pushed back
    # up, never through a thin floor with the machine after it.
    shore = shipyard.SHORE_Z
    ground = {
        "name": "Ground",
        "position": [0, -GROUND_DEPTH / 2, 0],
        "components": [{"type": "ContactVolume", "fields": {"shape": "Box", "size": [600, GROUND_DEPTH, 600]}}],
        # The grass runs on well past the solid ground, into the fog, so no edge of the world shows.
        "children": [part("Grass", "Plane", (0, GROUND_DEPTH / 2, (-800 + shore) / 2), (1600, 1, shore + 800), GRASS,
                          shadows=False)],
    }
    nodes.append(ground)
    nodes.append(shipyard.shore())

    nodes.append(group("Roads", [road(*r) for r in ROADS]))
    # Drives from the ring road to the hospital's canopy and the fire house's gate (between the houses
    # on the ring road), and the lane to the dump.
    nodes.append(group("Driveways", [
        road("HospitalDrive", 52, 69, 52, 114, width=8),
        road("FireHouseDrive", -67, 68, -67, 114, width=8),
        road("DumpLane", 126, -120, 164, -120, width=8),
        road("DumpLaneSouth", 160, -124, 160, -142, width=8),
    ]))

    palette = ["#d9c8a9", "#c9d6df", "#e2b8a4", "#cfd8b0", "#e8e0cc", "#b9c4d6"]
    roofs = ["#8c3b2f", "#5b4636", "#3f4a5a", "#7a5230"]
    houses = []
    i = 0
    # Houses face the ring roads from the inside, leaving the landmark corners free.
    for z in range(-90, 100, 22):
        for x, rot in ((-102, 90), (102, -90)):
            if abs(z) < 20 or abs(z) > 85:
                continue
            houses.append(house(f"House{i}", x, z, rnd.uniform(7, 9), rnd.uniform(7, 9), rnd.uniform(3.5, 5),
                                rnd.choice(palette), rnd.choice(roofs), rot))
            i += 1
    for x in range(-80, 90, 24):
        for z, rot in ((102, 180), (-102, 0)):
            if abs(x) < 25:
                continue
            houses.append(house(f"House{i}", x, z, rnd.uniform(7, 9), rnd.uniform(7, 9), rnd.uniform(3.5, 5),
                                rnd.choice(palette), rnd.choice(roofs), rot))
            i += 1
    nodes.append(group("Houses", houses))

    trees, lamps = [], []
    for k, z in enumerate(range(-190, 200, 30)):
        if abs(z) < 15:
            continue
        trees.append(tree(f"Tree{k}", -10.5, z, 4.5 + (k % 3) * 0.6, k))
        lamps.append(lamp(f"Lamp{k}", 9.5, z + 12))
    nodes.append(group("Trees", trees))

    # Street life: benches and bins on the avenue's sidewalks, cars parked along the cross street.
    furniture = []
    for k, z in enumerate((-170, -95, -45, 45, 95, 170)):
        furniture.append(bench(f"Bench{k}", -8.9, z + 5, 90))
        furniture.append(litter_bin(f"Bin{k}", 8.9, z - 4))
    nodes.append(group("StreetFurniture", furniture))
    car_colours = ["#b8322c", "#e0e0dc", "#2d2f33", "#3f7f5a", "#c99a2e", "#6a7f9c"]
    cars = []
    for k, x in enumerate((-190, -165, -150, -95, -70, 70, 82, 150, 176, 195)):
        side = 1 if k % 2 else -1
        cars.append(parked_car(f"ParkedCar{k}", x, side * 4.6, 90 if side > 0 else -90, car_colours[k % len(car_colours)]))
    nodes.append(group("ParkedCars", cars))
    nodes.append(group("StreetLights", lamps))

    cross = [
        part("CrossV", "Box", (0, 9.5, 9.06), (1.2, 4, 0.1), "#d8262e", emissive="#5a0c0f"),
        part("CrossH", "Box", (0, 9.5, 9.07), (4, 1.2, 0.1), "#d8262e", emissive="#5a0c0f"),
        part("Canopy", "Box", (-8, 3.2, 11), (10, 0.3, 4), "#e9eef2"),
    ]
    landmarks = [
        big_building("Hospital", 60, 60, 30, 18, 12, "#eef2f5", cross + [
            part("Entrance", "Box", (0, 1.5, 9.05), (5, 3, 0.1), "#8fb4cc", emissive="#15222b"),
            part("Band", "Box", (0, 4.2, 0), (30.1, 0.5, 18.1), "#7fa7c4"),
        ], floors=3, first=0, skip_front=1),
        big_building("FireHouse", -60, 60, 24, 16, 8, "#b8352e", [
            part("GateL", "Box", (-5, 2.5, 8.05), (6, 5, 0.1), "#e7e2d6"),
            part("GateR", "Box", (5, 2.5, 8.05), (6, 5, 0.1), "#e7e2d6"),
            part("Tower", "Box", (10, 9, -4), (4, 18, 4), "#9c2c26", solid=True),
            part("Band", "Box", (0, 4.1, 0), (24.1, 0.4, 16.1), "#e7e2d6"),
        ], floors=2, first=0, skip_front=1),
        big_building("Workshop", 60, -60, 26, 20, 9, "#7f8c99", [
            part("Door", "Box", (0, 3.5, 10.05), (10, 7, 0.1), "#cfd4d9"),
            part("Sign", "Box", (0, 8, 10.1), (8, 1.2, 0.1), "#f2b233", emissive="#4a360f"),
        ], floors=3, first=2),
        group("CraneYard", [
            part("Pad", "Box", (0, 0.05, 0), (40, 0.1, 30), "#8d8a82", shadows=False),
            part("ContainerA", "Box", (-12, 1.3, -8), (6, 2.6, 2.5), "#2f6fb0", solid=True),
            part("ContainerB", "Box", (-12, 3.9, -8), (6, 2.6, 2.5), "#c0432f", solid=True),
            part("ContainerC", "Box", (12, 1.3, 8), (6, 2.6, 2.5), "#3f8f4f", solid=True),
        ], (-60, 0, -60)),
        group("Dump", [
            part("Pad", "Box", (0, 0.05, 0), (40, 0.1, 40), "#6f5b44", shadows=False),
            part("MoundA", "Sphere", (-8, 0, -6), (14, 6, 12), "#7c6a4f", solid=True),
            part("MoundB", "Sphere", (8, 0, 6), (10, 4, 10), "#6e6048", solid=True),
            part("Fence", "Box", (0, 1, -20), (40, 2, 0.2), "#9a9a92", solid=True),
        ], (160, 0, -160)),
        farm.build(),
        shipyard.build(),
    ]
    nodes.append(group("Landmarks", landmarks))
    nodes.append(edges.build())

    # Nothing in the town moves or changes: it is drawn merged.
    return {"name": "Town", "components": [{"type": "StaticMeshes"}], "children": nodes}

