"""The warm ring that marks something the player must act on; place it under the object."""
from ..nodes import instance, part

PREFAB = "prefabs/props/HighlightRing.json"


def build():
    return {"name": "Highlight", "children": [
        part("Ring", "Cylinder", (0, 0.03, 0), (2.0, 0.04, 2.0), "#ffd400", emissive="#806a00", shadows=False),
    ]}


def place(pos, name=None, size=None):
    """A ring `size` metres across (2 m unless given)."""
    node = instance(PREFAB, name=name, pos=pos)
    if size is not None:
        node["scale"] = [size / 2.0, 1, size / 2.0]
    return node
