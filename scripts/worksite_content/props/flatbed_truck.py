"""A flatbed lorry: cab, long chassis, a flat bed with stake posts and six wheels. The bed and cab are
solid on the buildings layer, so loads rest on the bed. `BED_TOP` is the bed's height."""
from ..nodes import BUILDINGS, STEEL, group, instance, part

PREFAB = "prefabs/props/FlatbedTruck.json"
BED_TOP = 1.375
BED_Z = -1.3  # the bed's middle along the truck
GLASS = "#4a6a80"
TYRE = "#222428"


def wheel(name, x, z):
    return group(name, [
        part("Tyre", "Cylinder", (0, 0, 0), (1.0, 0.4, 1.0), TYRE, rot=(0, 0, 90)),
        part("Hub", "Cylinder", (0.2 if x > 0 else -0.2, 0, 0), (0.45, 0.04, 0.45), "#c9ccd1", rot=(0, 0, 90)),
    ], (x, 0.5, z))


def solid(name, pos, size):
    return {"name": name, "layer": BUILDINGS, "position": list(pos), "components": [
        {"type": "ContactVolume", "fields": {"shape": "Box", "size": list(size), "friction": 0.9}}]}


def build():
    kids = [
        part("Chassis", "Box", (0, 0.85, -0.4), (1.6, 0.35, 9.2), "#3b3e44"),
        part("Bed", "Box", (0, 1.25, BED_Z), (2.5, 0.25, 7.4), "#7d4a2a"),
        part("BedEdgeL", "Box", (-1.24, 1.27, BED_Z), (0.06, 0.3, 7.4), "#5a4a3a"),
        part("BedEdgeR", "Box", (1.24, 1.27, BED_Z), (0.06, 0.3, 7.4), "#5a4a3a"),
        part("Headboard", "Box", (0, 2.0, 2.45), (2.5, 1.3, 0.12), "#6b7078"),
        group("Cab", [
            part("Shell", "Box", (0, 1.05, 0), (2.45, 2.1, 1.8), "#2f6fb0"),
            part("Roof", "Box", (0, 2.15, 0), (2.5, 0.1, 1.85), "#245a92"),
            part("Windscreen", "Box", (0, 1.45, 0.91), (2.2, 0.9, 0.03), GLASS, emissive="#10202a"),
            part("Grille", "Box", (0, 0.55, 0.92), (1.6, 0.5, 0.04), STEEL),
            part("Bumper", "Box", (0, 0.25, 0.95), (2.5, 0.25, 0.18), STEEL),
            part("LightL", "Box", (-0.95, 0.6, 0.93), (0.3, 0.16, 0.04), "#fff4d0", emissive="#a09060"),
            part("LightR", "Box", (0.95, 0.6, 0.93), (0.3, 0.16, 0.04), "#fff4d0", emissive="#a09060"),
        ], (0, 0.6, 3.5)),
    ]
    for i, z in enumerate((3.5, -2.6, -3.9)):
        kids.append(wheel(f"Wheel{i}L", -1.1, z))
        kids.append(wheel(f"Wheel{i}R", 1.1, z))
    for i in range(4):
        for side in (-1, 1):
            kids.append(part(f"Stake{i}{'LR'[side > 0]}", "Box", (side * 1.31, 1.6, 1.8 - i * 2.4),
                             (0.08, 0.5, 0.08), "#6b7078"))
    kids.append(solid("Solid", (0, BED_TOP / 2, BED_Z), (2.5, BED_TOP, 7.4)))
    kids.append(solid("CabSolid", (0, 1.4, 3.5), (2.5, 2.8, 1.9)))
    return group("FlatbedTruck", kids)


def place(pos, name=None):
    return instance(PREFAB, name=name, pos=pos)
