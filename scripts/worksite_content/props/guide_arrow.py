"""A floating arrow pointing down at what the player must act on. While it is shown it is a guide
target: the HUD's edge arrow points to it whenever it is off the screen."""
from ..nodes import HIGHLIGHT, HIGHLIGHT_GLOW, comp, group, instance, part

PREFAB = "prefabs/props/GuideArrow.json"


def build():
    node = group("GuideArrow", [
        part("Shaft", "Cylinder", (0, 1.0, 0), (0.35, 1.2, 0.35), HIGHLIGHT, emissive=HIGHLIGHT_GLOW, shadows=False),
        part("Head", "Cone", (0, 0.1, 0), (0.9, 0.8, 0.9), HIGHLIGHT, emissive=HIGHLIGHT_GLOW, shadows=False,
             rot=(180, 0, 0)),
    ])
    node["components"] = [comp("GuideTarget")]
    return node


def place(name, pos, active=None):
    return instance(PREFAB, name=name, pos=pos, active=active)
