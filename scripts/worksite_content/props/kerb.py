"""A stretch of the sidewalk's kerb as a solid step (the town's sidewalks are drawn, not solid), so
a person on foot steps up onto the sidewalk where a level has one walking about."""
from ..nodes import instance

PREFAB = "prefabs/props/Kerb.json"
TOP = 0.12  # the town's sidewalk height


def build():
    return {"name": "Kerb", "position": [0, TOP / 2, 0], "components": [
        {"type": "ContactVolume", "fields": {"shape": "Box", "size": [3, TOP, 1]}}]}


def place(x, z0, z1, name="Kerb"):
    """The sidewalk along Z at `x` (its centre line), from z0 to z1."""
    node = instance(PREFAB, name=name, pos=(x, TOP / 2, (z0 + z1) / 2))
    node["scale"] = [1, 1, abs(z1 - z0)]
    return node
