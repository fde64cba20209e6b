"""An arrow riding on a vehicle that turns toward the next target (LookAtTargetController); a
checkpoint chain or a mission points it. A flat arrow, a shaft and a wide head, so that it reads as a
direction from the follow camera above and behind."""
from ..nodes import HIGHLIGHT, HIGHLIGHT_GLOW, comp, instance, part

PREFAB = "prefabs/props/PointerArrow.json"


def build():
    return {"name": "Pointer", "components": [comp("LookAtTargetController", damping=6)], "children": [
        part("Shaft", "Box", (0, 0, -0.35), (0.38, 0.14, 1.1), HIGHLIGHT, emissive=HIGHLIGHT_GLOW, shadows=False),
        part("Arrow", "Cone", (0, 0, 0.65), (1.2, 0.9, 0.2), HIGHLIGHT, emissive=HIGHLIGHT_GLOW, shadows=False,
             rot=(90, 0, 0)),
    ]}


def place(pos, name=None):
    return instance(PREFAB, name=name, pos=pos)
