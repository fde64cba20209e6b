"""A checkpoint gate: two orange posts and a banner over a trigger the vehicle drives through.
A CheckpointController lists the gates of a chain in order and shows only the next one; each gate
carries its Ponit marker, and the shown gate is a guide target for the HUD's edge arrow."""
from ..nodes import comp, instance, part, trigger_box

PREFAB = "prefabs/props/Checkpoint.json"
ORANGE, GLOW = "#ff7a00", "#803d00"


def build():
    return {"name": "Checkpoint", "components": [trigger_box((6, 3, 1.5)), comp("Checkpoint"), comp("Ponit"),
                                                 comp("GuideTarget")], "children": [
        part("GateL", "Cylinder", (-3, 0.5, 0), (0.3, 4, 0.3), ORANGE, emissive=GLOW),
        part("GateR", "Cylinder", (3, 0.5, 0), (0.3, 4, 0.3), ORANGE, emissive=GLOW),
        part("Banner", "Box", (0, 2.4, 0), (6.3, 0.4, 0.1), ORANGE, emissive=GLOW),
    ]}


def place(name, pos, rot=None):
    """A gate whose centre is `pos` (the trigger is 3 m high, so y = 1.5 stands it on the ground)."""
    return instance(PREFAB, name=name, pos=pos, rot=rot)
