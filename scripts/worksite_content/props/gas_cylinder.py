"""An orange gas cylinder 1.17 m tall, centred on its origin, with shoulder, band, collar and valve."""
from ..nodes import group, instance, part

PREFAB = "prefabs/props/GasCylinder.json"
ORANGE = "#f26b1b"


def build():
    return group("GasCylinder", [
        part("Body", "Cylinder", (0, -0.07, 0), (0.56, 0.9, 0.56), ORANGE),
        part("Foot", "Cylinder", (0, -0.55, 0), (0.5, 0.07, 0.5), "#6b7078"),
        part("Shoulder", "Sphere", (0, 0.38, 0), (0.56, 0.3, 0.56), ORANGE),
        part("Band", "Cylinder", (0, 0.1, 0), (0.57, 0.06, 0.57), "#f4f4f0"),
        part("Collar", "Cylinder", (0, 0.5, 0), (0.22, 0.1, 0.22), "#6b7078"),
        part("Valve", "Cylinder", (0, 0.56, 0), (0.08, 0.06, 0.08), "#c9a227"),
    ])


def place(name="Model", pos=None):
    return instance(PREFAB, name=name, pos=pos)
