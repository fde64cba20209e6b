"""A red fire hydrant 0.8 m tall standing on its origin: flange, barrel, collar, dome, nut, outlets."""
from ..nodes import group, instance, part

PREFAB = "prefabs/props/Hydrant.json"
RED = "#d62828"
DARK_RED = "#a51f1f"
BRASS = "#f2b61b"


def build():
    return group("Hydrant", [
        part("Flange", "Cylinder", (0, 0.04, 0), (0.36, 0.08, 0.36), DARK_RED),
        part("Barrel", "Cylinder", (0, 0.36, 0), (0.26, 0.56, 0.26), RED),
        part("Collar", "Cylinder", (0, 0.65, 0), (0.31, 0.06, 0.31), DARK_RED),
        part("Dome", "Sphere", (0, 0.69, 0), (0.27, 0.2, 0.27), RED),
        part("Nut", "Cylinder", (0, 0.8, 0), (0.08, 0.06, 0.08), "#c9ccd1"),
        part("OutletL", "Cylinder", (-0.16, 0.45, 0), (0.1, 0.1, 0.1), BRASS, rot=(0, 0, 90)),
        part("OutletR", "Cylinder", (0.16, 0.45, 0), (0.1, 0.1, 0.1), BRASS, rot=(0, 0, 90)),
        part("Pumper", "Cylinder", (0, 0.4, 0.15), (0.13, 0.1, 0.13), BRASS, rot=(90, 0, 0)),
    ])


def place(name="Model", pos=None):
    return instance(PREFAB, name=name, pos=pos)
