"""A flatbed truck whose bed is a drop point: the "DropPoint" trigger on the bed, a minimap marker,
and its drop place, shown once something is picked up. The drop place lies on the bed floor behind
the cab, and the loads laid there (a tree, a street light) are longer than the bed: the sides are low
boards and the tailboard hangs open, so they rest on the bed and stick out over the back. Paths: "DropTruck/DropPoint",
"DropTruck/DropPlace"."""
from ..nodes import BUILDINGS, GLASS, RUBBER, STEEL, group, instance, marker, part, trigger_box
from . import drop_place

PREFAB = "prefabs/props/DropTruck.json"


def build():
    kids = [
        part("Chassis", "Box", (0, 0.85, -0.2), (1.5, 0.35, 6.6), STEEL),
        group("Cab", [
            part("Shell", "Box", (0, 1.0, 0), (2.3, 1.9, 1.7), "#2f5fb8"),
            part("Windscreen", "Box", (0, 1.35, 0.86), (2.0, 0.85, 0.03), GLASS, emissive="#10202a"),
        ], (0, 1.0, 2.3)),
        part("Bed", "Box", (0, 1.25, -1.2), (2.4, 0.2, 4.4), "#7d4a2a"),
        part("SideL", "Box", (-1.15, 1.6, -1.2), (0.1, 0.5, 4.4), "#b0562c"),
        part("SideR", "Box", (1.15, 1.6, -1.2), (0.1, 0.5, 4.4), "#b0562c"),
        part("Tail", "Box", (0, 1.1, -3.45), (2.4, 0.5, 0.1), "#b0562c"),
    ]
    for i, (x, z) in enumerate(((-1.05, 2.3), (1.05, 2.3), (-1.05, -1.6), (1.05, -1.6), (-1.05, -2.9), (1.05, -2.9))):
        kids.append(part(f"Wheel{i}", "Cylinder", (x, 0.5, z), (1.0, 0.4, 1.0), RUBBER, rot=(0, 0, 90)))
    kids.append({"name": "Solid", "layer": BUILDINGS, "position": [0, 1.2, -0.3],
                 "components": [{"type": "ContactVolume", "fields": {"shape": "Box", "size": [2.4, 2.0, 6.8]}}]})
    kids.append({"name": "DropPoint", "tag": "DropPoint", "position": [0, 2.0, -1.2],
                 "components": [trigger_box((3.4, 3.0, 4.6)), marker("#2f9bff")]})
    kids.append(drop_place.place((0, 1.35, -1.9)))
    return group("DropTruck", kids)


def place(pos, name=None, rot=None):
    return instance(PREFAB, name=name, pos=pos, rot=rot)
