"""The town: one shared map every level plays in. Roads, junctions, houses, the hospital, the fire
house, the dump, the farm, the workshop, the crane yard and the shipyard quay. Buildings are solid on
the buildings layer (the follow camera's line of sight treats it as blocking); the ground is a solid
box on layer 0."""
import random

from .nodes import group, part

PREFAB = "prefabs/Town.json"

ROAD = "#3a3d42"
SIDEWALK = "#a7a39a"
MARK = "#e8e4d0"
GRASS = "#5f8f45"


def road(name, x0, z0, x1, z1, width=12):
    """A straight road from (x0, z0) to (x1, z1) along X or Z, with sidewalks and centre marks."""
    along_x = z0 == z1
    length = abs(x1 - x0) if along_x else abs(z1 - z0)
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    sx, sz = (length, width) if along_x else (width, length)
    kids = [part("Asphalt", "Box", (0, 0.02, 0), (sx, 0.04, sz), ROAD, shadows=False)]
    for side in (-1, 1):
        off = side * (width / 2 + 1.5)
        pos = (0, 0.06, off) if along_x else (off, 0.06, 0)
        ssz = (length, 0.12, 3) if along_x else (3, 0.12, length)
        kids.append(part("Sidewalk" + ("L" if side < 0 else "R"), "Box", pos, ssz, SIDEWALK, shadows=False))
    n = int(length // 8)
    for i in range(n):
        t = -length / 2 + 4 + i * 8
        pos = (t, 0.045, 0) if along_x else (0, 0.045, t)
        ssz = (3.5, 0.01, 0.25) if along_x else (0.25, 0.01, 3.5)
        kids.append(part(f"Mark{i}", "Box", pos, ssz, MARK, shadows=False))
    return group(name, kids, (cx, 0, cz))


def house(name, x, z, w, d, h, color, roof, rot=0):
    kids = [
        part("Walls", "Box", (0, h / 2, 0), (w, h, d), color, solid=True),
        part("Roof", "Wedge", (0, h + 0.9, d / 4), (w + 0.4, 1.8, d / 2 + 0.2), roof, rot=(0, 0, 0)),
        part("RoofBack", "Wedge", (0, h + 0.9, -d / 4), (w + 0.4, 1.8, d / 2 + 0.2), roof, rot=(0, 180, 0)),
        part("Door", "Box", (0, 1.1, d / 2 + 0.03), (1.1, 2.2, 0.08), "#6b4a2f"),
        part("WindowL", "Box", (-w / 4, h * 0.6, d / 2 + 0.03), (1.2, 1.0, 0.06), "#9fc6e0", emissive="#1c2a33"),
        part("WindowR", "Box", (w / 4, h * 0.6, d / 2 + 0.03), (1.2, 1.0, 0.06), "#9fc6e0", emissive="#1c2a33"),
    ]
    return group(name, kids, (x, 0, z), (0, rot, 0))


def tree(name, x, z, h=5.0):
    return group(name, [
        part("Trunk", "Cylinder", (0, h * 0.35, 0), (0.35, h * 0.7, 0.35), "#6b4a2f"),
        part("Crown", "Sphere", (0, h * 0.8, 0), (2.6, 2.8, 2.6), "#3f7a34"),
    ], (x, 0, z))


def lamp(name, x, z):
    return group(name, [
        part("Pole", "Cylinder", (0, 2.5, 0), (0.16, 5, 0.16), "#50555c"),
        part("Head", "Box", (0, 5.05, 0.35), (0.35, 0.15, 0.9), "#50555c"),
        part("Bulb", "Sphere", (0, 4.95, 0.6), (0.3, 0.2, 0.3), "#fff2c0", emissive="#a08a40"),
    ], (x, 0, z))


def big_building(name, x, z, w, d, h, color, extra=()):
    kids = [part("Walls", "Box", (0, h / 2, 0), (w, h, d), color, solid=True)]
    kids.extend(extra)
    return group(name, kids, (x, 0, z))


def build():
    rnd = random.Random(7)
    nodes = []
    ground = {
        "name": "Ground",
        "position": [0, -0.5, 0],
        "components": [{"type": "ContactVolume", "fields": {"shape": "Box", "size": [600, 1, 600]}}],
        "children": [part("Grass", "Plane", (0, 0.5, 0), (600, 1, 600), GRASS, shadows=False)],
    }
    nodes.append(ground)

    roads = [
        road("AvenueNS", 0, -210, 0, 210),
        road("StreetEW", -210, 0, 210, 0),
        road("RingNorth", -120, 120, 120, 120),
        road("RingSouth", -120, -120, 120, -120),
        road("RingEast", 120, -120, 120, 120),
        road("RingWest", -120, -120, -120, 120),
    ]
    nodes.append(group("Roads", roads))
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
        trees.append(tree(f"Tree{k}", -10.5, z, 4.5 + (k % 3) * 0.6))
        lamps.append(lamp(f"Lamp{k}", 9.5, z + 12))
    nodes.append(group("Trees", trees))
    nodes.append(group("StreetLights", lamps))

    cross = [
        part("CrossV", "Box", (0, 9.5, 9.06), (1.2, 4, 0.1), "#d8262e", emissive="#5a0c0f"),
        part("CrossH", "Box", (0, 9.5, 9.07), (4, 1.2, 0.1), "#d8262e", emissive="#5a0c0f"),
        part("Canopy", "Box", (-8, 3.2, 11), (10, 0.3, 4), "#e9eef2"),
    ]
    landmarks = [
        big_building("Hospital", 60, 60, 30, 18, 12, "#eef2f5", cross),
        big_building("FireHouse", -60, 60, 24, 16, 8, "#b8352e", [
            part("GateL", "Box", (-5, 2.5, 8.05), (6, 5, 0.1), "#e7e2d6"),
            part("GateR", "Box", (5, 2.5, 8.05), (6, 5, 0.1), "#e7e2d6"),
            part("Tower", "Box", (10, 9, -4), (4, 18, 4), "#9c2c26", solid=True),
        ]),
        big_building("Workshop", 60, -60, 26, 20, 9, "#7f8c99", [
            part("Door", "Box", (0, 3.5, 10.05), (10, 7, 0.1), "#cfd4d9"),
            part("Sign", "Box", (0, 8, 10.1), (8, 1.2, 0.1), "#f2b233", emissive="#4a360f"),
        ]),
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
        group("Farm", [
            part("Field", "Box", (0, 0.03, 10), (50, 0.06, 30), "#b59c4a", shadows=False),
            part("Barn", "Box", (-12, 4, -14), (14, 8, 10), "#9b2f24", solid=True),
            part("BarnRoof", "Wedge", (-12, 9.2, -11.5), (14.4, 2.4, 5.2), "#4a3b30"),
            part("BarnRoofBack", "Wedge", (-12, 9.2, -16.5), (14.4, 2.4, 5.2), "#4a3b30", rot=(0, 180, 0)),
            part("Silo", "Cylinder", (6, 6, -16), (5, 12, 5), "#c7c9c4", solid=True),
        ], (-160, 0, -160)),
        group("Shipyard", [
            part("Quay", "Box", (0, 0.4, 0), (120, 0.8, 20), "#7d7a73", solid=True),
            part("Water", "Plane", (0, -0.2, 60), (240, 1, 100), "#2f5f85", shadows=False, unlit=False),
            part("Bollard0", "Cylinder", (-30, 1.2, 9), (0.6, 0.8, 0.6), "#2b2b2b"),
            part("Bollard1", "Cylinder", (30, 1.2, 9), (0.6, 0.8, 0.6), "#2b2b2b"),
        ], (0, 0, 222)),
    ]
    nodes.append(group("Landmarks", landmarks))

    return {"name": "Town", "children": nodes}

