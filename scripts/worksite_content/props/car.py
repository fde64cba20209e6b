"""A blue hatchback 4.2 m long (the car that knocks the hydrant over), and the road wheel the
city's vehicles share."""
from ..nodes import GLASS, RUBBER, group, instance, part

PREFAB = "prefabs/props/Car.json"
BLUE = "#2f6fb0"
GREY = "#6b7078"
RED = "#d62828"


def wheel(name, x, y, z, d=0.8, w=0.3):
    """A tyre with its hub, turned to roll along Z."""
    return group(name, [
        part("Tyre", "Cylinder", (0, 0, 0), (d, w, d), RUBBER, rot=(0, 0, 90)),
        part("Hub", "Cylinder", (0.02 if x > 0 else -0.02, 0, 0), (d * 0.5, w + 0.02, d * 0.5), "#c9ccd1", rot=(0, 0, 90)),
    ], (x, y, z))


def body(colour=BLUE):
    """The hatchback's parts in a paint colour (the town parks a few of these along its streets)."""
    kids = [
        part("Body", "Box", (0, 0.55, 0), (1.8, 0.6, 4.1), colour),
        part("Bonnet", "Box", (0, 0.8, 1.35), (1.7, 0.12, 1.3), colour),
        part("Cabin", "Box", (0, 1.12, -0.35), (1.62, 0.62, 2.2), colour),
        part("Windscreen", "Box", (0, 1.12, 0.77), (1.5, 0.5, 0.04), GLASS, rot=(-25, 0, 0)),
        part("RearWindow", "Box", (0, 1.12, -1.46), (1.45, 0.48, 0.04), GLASS),
        part("WindowL", "Box", (-0.82, 1.14, -0.35), (0.03, 0.42, 1.9), GLASS),
        part("WindowR", "Box", (0.82, 1.14, -0.35), (0.03, 0.42, 1.9), GLASS),
        part("BumperF", "Box", (0, 0.38, 2.08), (1.85, 0.22, 0.14), GREY),
        part("BumperR", "Box", (0, 0.38, -2.08), (1.85, 0.22, 0.14), GREY),
        part("LampL", "Box", (-0.62, 0.66, 2.06), (0.32, 0.14, 0.04), "#fff6d0", emissive="#fff2b0"),
        part("LampR", "Box", (0.62, 0.66, 2.06), (0.32, 0.14, 0.04), "#fff6d0", emissive="#fff2b0"),
        part("TailL", "Box", (-0.7, 0.7, -2.06), (0.26, 0.12, 0.04), RED, emissive="#5a0c0f"),
        part("TailR", "Box", (0.7, 0.7, -2.06), (0.26, 0.12, 0.04), RED, emissive="#5a0c0f"),
    ]
    for i, (x, z) in enumerate(((-0.85, 1.3), (0.85, 1.3), (-0.85, -1.3), (0.85, -1.3))):
        kids.append(wheel(f"Wheel{i}", x, 0.33, z, 0.66, 0.24))
    return kids


def build():
    return group("Car", body())


def place(name="Model"):
    return instance(PREFAB, name=name)
