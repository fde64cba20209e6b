"""An arrow riding on a vehicle that turns toward the next target (LookAtTargetController); a
checkpoint chain or a mission points it."""
from ..nodes import HIGHLIGHT, HIGHLIGHT_GLOW, comp, instance, part

PREFAB = "prefabs/props/PointerArrow.json"


def build():
    return {"name": "Pointer", "components": [comp("LookAtTargetController", damping=6)], "children": [
        part("Arrow", "Cone", (0, 0, 0.4), (0.5, 1.2, 0.5), HIGHLIGHT, emissive=HIGHLIGHT_GLOW, shadows=False,
             rot=(90, 0, 0)),
    ]}


def place(pos, name=None):
    return instance(PREFAB, name=name, pos=pos)
