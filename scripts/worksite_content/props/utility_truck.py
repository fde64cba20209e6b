"""The city's utility truck: an orange cab with a beacon, a flat bed with low sides and a tool box,
solid to people and cameras. What it carries is placed on the bed (its floor is BED_TOP high,
from BED_FRONT to BED_REAR along the truck)."""
from ..nodes import BUILDINGS, GLASS, STEEL, group, instance, part
from .car import wheel

PREFAB = "prefabs/props/UtilityTruck.json"
BED_TOP = 1.06
BED_REAR = -3.45
ORANGE = "#f26b1b"


def build():
    kids = [
        part("Chassis", "Box", (0, 0.7, -0.3), (1.6, 0.3, 6.2), STEEL),
        group("Cab", [
            part("Shell", "Box", (0, 1.05, 0), (2.2, 1.7, 1.8), ORANGE),
            part("Roof", "Box", (0, 1.94, 0), (2.25, 0.08, 1.85), "#c9541a"),
            part("Windscreen", "Box", (0, 1.35, 0.91), (1.95, 0.75, 0.04), GLASS, emissive="#10202a"),
            part("WindowL", "Box", (-1.11, 1.35, 0.1), (0.04, 0.6, 1.0), GLASS),
            part("WindowR", "Box", (1.11, 1.35, 0.1), (0.04, 0.6, 1.0), GLASS),
            part("Stripe", "Box", (0, 0.7, 0.91), (2.21, 0.14, 0.05), "#f4f4f0"),
            part("Beacon", "Sphere", (0, 2.05, 0.3), (0.3, 0.22, 0.3), "#ffb000", emissive="#ff8a00"),
            part("LampL", "Box", (-0.75, 0.55, 0.92), (0.35, 0.18, 0.04), "#fff6d0", emissive="#fff2b0"),
            part("LampR", "Box", (0.75, 0.55, 0.92), (0.35, 0.18, 0.04), "#fff6d0", emissive="#fff2b0"),
            part("Bumper", "Box", (0, 0.35, 0.95), (2.25, 0.25, 0.15), "#6b7078"),
        ], (0, 0.2, 2.2)),
        group("Bed", [
            part("Floor", "Box", (0, 0, 0), (2.3, 0.12, 4.0), "#8d8a82"),
            part("SideL", "Box", (-1.12, 0.25, 0), (0.06, 0.4, 4.0), ORANGE),
            part("SideR", "Box", (1.12, 0.25, 0), (0.06, 0.4, 4.0), ORANGE),
            part("Tail", "Box", (0, 0.25, -1.98), (2.3, 0.4, 0.06), ORANGE),
            part("ToolBox", "Box", (0, 0.35, 1.7), (2.2, 0.6, 0.5), "#6b7078"),
            part("Cone", "Cone", (0.7, 0.35, -1.3), (0.35, 0.6, 0.35), ORANGE),
        ], (0, 1.0, -1.45)),
        {"name": "Solid", "layer": BUILDINGS, "position": [0, 1.1, -0.3], "components": [
            {"type": "ContactVolume", "fields": {"shape": "Box", "size": [2.3, 2.0, 6.4]}}]},
    ]
    for i, (x, z) in enumerate(((-1.0, 2.3), (1.0, 2.3), (-1.0, -2.2), (1.0, -2.2))):
        kids.append(wheel(f"Wheel{i}", x, 0.45, z, 0.9, 0.34))
    return group("UtilityTruck", kids)


def place(name, pos, yaw, load=()):
    """`load`: nodes on the bed, in the truck's frame."""
    return instance(PREFAB, name=name, pos=pos, rot=(0, yaw, 0), children=load)
