"""The place where a carried load is laid: a green ring, hidden until the load is picked up."""
from ..nodes import instance, part

PREFAB = "prefabs/props/DropPlace.json"


def build():
    return {"name": "DropPlace", "active": False, "children": [
        part("Ring", "Cylinder", (0, 0.02, 0), (2.2, 0.04, 2.2), "#4fbf7a", emissive="#184d2c", shadows=False),
    ]}


def place(pos, name=None):
    return instance(PREFAB, name=name, pos=pos)
