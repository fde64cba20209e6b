"""The farm's bulk bin on its pallet: a loose body the tractor's forks slide under (the pallet stands
on three runners, leaving two pockets) and lift. Its volumes are tagged "Loader", which is what the
farm gate's finish point answers to."""
from ..nodes import comp, instance, marker, part

PREFAB = "prefabs/props/FarmBin.json"
GREEN = "#3f8f4f"


def box(center, size):
    return {"type": "ContactVolume", "fields": {"shape": "Box", "center": list(center), "size": list(size),
                                                "friction": 1.0}}


def build():
    runners = [(x, 0.12, 0) for x in (-0.62, 0, 0.62)]
    return {"name": "FarmBin", "tag": "Loader", "components": [
        comp("PhysicsBody", mass=90, angularDrag=1.0, centerOfMass=[0, 0.45, 0]),
        *[box(c, (0.14, 0.24, 1.1)) for c in runners],
        box((0, 0.27, 0), (1.36, 0.06, 1.1)),
        box((0, 0.78, 0), (1.1, 0.96, 0.95)),
        marker("#3ddc84", 1.1, kind="pickup"),
    ], "children": [
        *[part(f"Runner{i}", "Box", c, (0.14, 0.24, 1.1), "#9a7040") for i, c in enumerate(runners)],
        part("Deck", "Box", (0, 0.27, 0), (1.36, 0.06, 1.1), "#b58850"),
        part("Body", "Box", (0, 0.78, 0), (1.1, 0.96, 0.95), GREEN),
        part("Rim", "Box", (0, 1.27, 0), (1.16, 0.06, 1.0), "#2f6f3c"),
        part("Lid", "Box", (0, 1.32, -0.02), (1.12, 0.05, 0.96), "#e8e4d0"),
        part("BandFront", "Box", (0, 0.78, 0.48), (1.0, 0.12, 0.02), "#f2b61b"),
        part("BandBack", "Box", (0, 0.78, -0.48), (1.0, 0.12, 0.02), "#f2b61b"),
    ]}


def place(pos, name="FarmBin", rot=None):
    return instance(PREFAB, name=name, pos=pos, rot=rot)
