"""A finish or drop zone: a glowing ground ring with a lighter disc inside, under a trigger.
The level adds the component that reacts to it (FinishPoint, a pick detector's drop point, ...)
and sets the tag it answers to."""
from ..nodes import instance, part, trigger_box

PREFAB = "prefabs/props/FinishVolume.json"
YELLOW = "#ffd400"


def build():
    return {"name": "FinishVolume", "components": [trigger_box((5, 4, 5), center=(0, 2, 0))], "children": [
        part("Ring", "Cylinder", (0, 0.03, 0), (5.4, 0.05, 5.4), YELLOW, emissive="#806a00", shadows=False),
        part("Disc", "Cylinder", (0, 0.05, 0), (4.6, 0.05, 4.6), "#fff1a6", emissive="#807850", shadows=False),
    ]}


def place(name, pos, tag=None, components=(), rot=None):
    node = instance(PREFAB, name=name, pos=pos, rot=rot, components=components)
    if tag is not None:
        node["tag"] = tag
    return node
