"""A standing person made of primitives: legs, body, arms, head and hair, feet at the node's origin,
facing +Z. Passengers, waiting people and machine operators are instances of it; `place` gives each
its own shirt, trousers and pose."""
from ..nodes import group, instance, part

PREFAB = "prefabs/props/Person.json"
SKIN = "#e0b48f"


def build():
    return group("Person", [
        part("LegL", "Box", (-0.1, 0.43, 0), (0.16, 0.86, 0.18), "#34405a"),
        part("LegR", "Box", (0.1, 0.43, 0), (0.16, 0.86, 0.18), "#34405a"),
        part("Body", "Box", (0, 1.17, 0), (0.44, 0.62, 0.26), "#c0392b"),
        part("ArmL", "Box", (-0.29, 1.15, 0), (0.11, 0.6, 0.12), "#c0392b"),
        part("ArmR", "Box", (0.29, 1.15, 0), (0.11, 0.6, 0.12), "#c0392b"),
        part("Neck", "Cylinder", (0, 1.5, 0), (0.12, 0.08, 0.12), SKIN),
        part("Head", "Sphere", (0, 1.64, 0), (0.25, 0.27, 0.25), SKIN),
        part("Hair", "Sphere", (0, 1.7, -0.02), (0.26, 0.18, 0.26), "#3b2a1e"),
    ])


def _color(c):
    return {"components": [{"type": "RenderMaterial", "fields": {"color": c}}]}


def place(name, pos, yaw=0, shirt="#c0392b", trousers="#34405a", hair="#3b2a1e", arms_forward=False):
    """A person at `pos` turned `yaw` degrees; `arms_forward` holds both arms out in front (hands on a
    handle or a rail)."""
    o = {"Body": _color(shirt), "ArmL": _color(shirt), "ArmR": _color(shirt), "LegL": _color(trousers),
         "LegR": _color(trousers), "Hair": _color(hair)}
    if arms_forward:
        for arm, x in (("ArmL", -0.25), ("ArmR", 0.25)):
            o[arm]["position"] = [x, 1.28, 0.22]
            o[arm]["rotation"] = [-70, 0, 0]
    return instance(PREFAB, name=name, pos=pos, rot=(0, yaw, 0) if yaw else None, overrides=o)


def worker_vest():
    """The high-visibility vest and helmet of a worker, as children to add to a placed person."""
    return [
        part("Vest", "Box", (0, 1.2, 0), (0.47, 0.46, 0.29), "#d8f000", emissive="#3a4200"),
        part("VestBand", "Box", (0, 1.1, 0), (0.48, 0.05, 0.3), "#e8e8e0", emissive="#505050"),
        part("Helmet", "Sphere", (0, 1.73, 0), (0.3, 0.2, 0.3), "#f2b61b"),
        part("Brim", "Cylinder", (0, 1.69, 0.03), (0.33, 0.02, 0.35), "#f2b61b"),
    ]


