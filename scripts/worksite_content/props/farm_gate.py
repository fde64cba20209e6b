"""A farm gate in a post-and-rail fence: two stone pillars, the gate leaves standing open, and the
fence running off to both sides. The opening is where a level puts its finish volume."""
from ..nodes import group, instance, part

PREFAB = "prefabs/props/FarmGate.json"
WOOD = "#8a6a44"
STONE = "#b5b1a8"


def rails(name, x0, x1):
    length = abs(x1 - x0)
    cx = (x0 + x1) / 2
    kids = [part(f"Rail{i}", "Box", (0, 0.45 + 0.4 * i, 0), (length, 0.1, 0.06), WOOD) for i in range(3)]
    n = int(length // 2.5) + 1
    kids += [part(f"Post{i}", "Box", (-length / 2 + i * length / (n - 1), 0.65, 0), (0.14, 1.3, 0.14), "#6b4a2f")
             for i in range(n)]
    return group(name, kids, (cx, 0, 0))


def leaf(name, x, yaw):
    kids = [part(f"Bar{i}", "Box", (0, 0.4 + 0.3 * i, 1.25), (0.06, 0.08, 2.5), WOOD) for i in range(4)]
    kids += [part("Brace", "Box", (0, 0.85, 1.25), (0.06, 0.08, 2.7), WOOD, rot=(20, 0, 0)),
             part("Hinge", "Box", (0, 0.85, 0.02), (0.08, 1.0, 0.08), "#3b3e44")]
    return group(name, kids, (x, 0, 0), (0, yaw, 0))


def build():
    return group("FarmGate", [
        part("PillarL", "Box", (-3.2, 0.9, 0), (0.6, 1.8, 0.6), STONE, solid=True),
        part("PillarR", "Box", (3.2, 0.9, 0), (0.6, 1.8, 0.6), STONE, solid=True),
        part("CapL", "Box", (-3.2, 1.86, 0), (0.72, 0.12, 0.72), "#8f8b83"),
        part("CapR", "Box", (3.2, 1.86, 0), (0.72, 0.12, 0.72), "#8f8b83"),
        part("Sign", "Box", (-3.2, 1.2, 0.31), (0.5, 0.35, 0.02), "#f2b61b", emissive="#4a360f"),
        leaf("LeafL", -2.9, -60),
        leaf("LeafR", 2.9, 60),
        rails("FenceL", -14, -3.5),
        rails("FenceR", 3.5, 14),
    ])


def place(pos, name="FarmGate", rot=None):
    return instance(PREFAB, name=name, pos=pos, rot=rot)
