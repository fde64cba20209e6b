"""The guide arrow over something to pick up, bobbing so it catches the eye."""
from ..nodes import instance
from . import guide_arrow

PREFAB = "prefabs/props/BobbingArrow.json"


def build():
    arrow = guide_arrow.place("Arrow", (0, 0, 0))
    arrow["scale"] = [0.45, 0.45, 0.45]
    return {"name": "BobbingArrow", "components": [
        {"type": "AnimationDriver", "animation": {"states": [{"name": "Bob", "length": 1.2, "loop": True, "tracks": [
            {"node": "Arrow", "property": "position", "keys": [[0, [0, 0, 0]], [0.6, [0, 0.3, 0]], [1.2, [0, 0, 0]]]}]}]}},
    ], "children": [arrow]}


def place(name, height, scale=1.0):
    node = instance(PREFAB, name=name, pos=(0, height, 0))
    if scale != 1.0:
        node["scale"] = [scale] * 3
    return node
