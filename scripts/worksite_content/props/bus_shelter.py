"""A bus shelter for the pavement: a glazed back wall, a roof on two posts, a bench, the stop's sign
on its pole and a timetable. It faces +Z (the road in front of it)."""
from ..nodes import STEEL, group, instance, part

PREFAB = "prefabs/props/BusShelter.json"
GLASS = "#8fb6cc88"


def build():
    return group("BusShelter", [
        part("Back", "Box", (0, 1.25, -0.7), (3.6, 2.1, 0.05), GLASS, shadows=False),
        part("SideL", "Box", (-1.8, 1.25, -0.2), (0.05, 2.1, 1.0), GLASS, shadows=False),
        part("Roof", "Box", (0, 2.45, -0.15), (4.0, 0.12, 1.6), "#e8e4d0"),
        part("PostL", "Box", (-1.8, 1.2, -0.72), (0.1, 2.4, 0.1), STEEL),
        part("PostR", "Box", (1.8, 1.2, -0.72), (0.1, 2.4, 0.1), STEEL),
        part("Bench", "Box", (0, 0.48, -0.45), (2.6, 0.08, 0.4), "#a9543a"),
        part("BenchLegL", "Box", (-1.1, 0.23, -0.45), (0.08, 0.46, 0.35), STEEL),
        part("BenchLegR", "Box", (1.1, 0.23, -0.45), (0.08, 0.46, 0.35), STEEL),
        part("Timetable", "Box", (1.2, 1.5, -0.66), (0.7, 0.9, 0.04), "#f4f4f0", emissive="#303030"),
        part("SignPole", "Cylinder", (2.6, 1.5, 0.4), (0.09, 3.0, 0.09), STEEL),
        part("Sign", "Cylinder", (2.6, 3.0, 0.4), (0.7, 0.06, 0.7), "#f2b61b", rot=(90, 0, 0), emissive="#4a3608"),
        part("SignBus", "Box", (2.6, 3.0, 0.44), (0.4, 0.22, 0.02), "#2f6fb8"),
        part("SignBusWindow", "Box", (2.6, 3.04, 0.455), (0.3, 0.07, 0.01), "#e8f0f5"),
        part("SignBusWheelL", "Cylinder", (2.48, 2.88, 0.45), (0.07, 0.02, 0.07), "#1d1e20", rot=(90, 0, 0)),
        part("SignBusWheelR", "Cylinder", (2.72, 2.88, 0.45), (0.07, 0.02, 0.07), "#1d1e20", rot=(90, 0, 0)),
    ])


def place(name, pos, yaw=0):
    return instance(PREFAB, name=name, pos=pos, rot=(0, yaw, 0) if yaw else None)
