"""A floating arrow pointing down at what the player must act on."""
from ..nodes import HIGHLIGHT, HIGHLIGHT_GLOW, group, instance, part

PREFAB = "prefabs/props/GuideArrow.json"


def build():
    return group("GuideArrow", [
        part("Shaft", "Cylinder", (0, 1.0, 0), (0.35, 1.2, 0.35), HIGHLIGHT, emissive=HIGHLIGHT_GLOW, shadows=False),
        part("Head", "Cone", (0, 0.1, 0), (0.9, 0.8, 0.9), HIGHLIGHT, emissive=HIGHLIGHT_GLOW, shadows=False,
             rot=(180, 0, 0)),
    ])


def place(name, pos, active=None):
    return instance(PREFAB, name=name, pos=pos, active=active)
