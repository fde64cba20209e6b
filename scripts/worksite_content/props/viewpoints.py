"""The fixed viewpoints a level camera's camera button switches to: one from above, one from the side
of the spot they are placed at (the work site)."""
from ..nodes import group, instance

PREFAB = "prefabs/props/Viewpoints.json"


def build():
    return group("Views", [
        {"name": "Overhead", "position": [0, 22, -12], "rotation": [60, 0, 0]},
        {"name": "Side", "position": [14, 5, 0], "rotation": [12, -90, 0]},
    ])


def place(x, z, name=None):
    return instance(PREFAB, name=name, pos=(x, 0, z))
