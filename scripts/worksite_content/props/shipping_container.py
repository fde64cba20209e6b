"""A 20-foot shipping container with ribbed walls, doors and corner castings. Its node sits in the
middle of its roof, where a hook takes it; its first child is the highlight frame that a loading
counter hides while the container is loaded."""
from ..nodes import comp, instance, marker, part

PREFAB = "prefabs/props/ShippingContainer.json"
ORANGE = "#f26b1b"
HIGHLIGHT = "#ffd400"
W, H, L = 2.44, 2.6, 6.06


def build():
    glow = dict(shadows=False, emissive="#806a00")
    kids = [
        {"name": "Marker", "children": [
            part("FrameL", "Box", (-W / 2 + 0.06, 0.06, 0), (0.12, 0.06, L), HIGHLIGHT, **glow),
            part("FrameR", "Box", (W / 2 - 0.06, 0.06, 0), (0.12, 0.06, L), HIGHLIGHT, **glow),
            part("FrameF", "Box", (0, 0.06, L / 2 - 0.06), (W, 0.06, 0.12), HIGHLIGHT, **glow),
            part("FrameB", "Box", (0, 0.06, -L / 2 + 0.06), (W, 0.06, 0.12), HIGHLIGHT, **glow),
        ]},
        part("Shell", "Box", (0, -H / 2, 0), (W, H, L), ORANGE),
        part("Doors", "Box", (0, -H / 2, -L / 2 - 0.02), (W - 0.2, H - 0.2, 0.04), "#c9561a"),
        part("DoorBarL", "Box", (-0.4, -H / 2, -L / 2 - 0.05), (0.06, H - 0.3, 0.04), "#c9ccd1"),
        part("DoorBarR", "Box", (0.4, -H / 2, -L / 2 - 0.05), (0.06, H - 0.3, 0.04), "#c9ccd1"),
    ]
    for i in range(9):
        z = -L / 2 + 0.45 + i * (L - 0.9) / 8
        for side in (-1, 1):
            kids.append(part(f"Rib{i}{'LR'[side > 0]}", "Box", (side * (W / 2 + 0.03), -H / 2, z),
                             (0.06, H - 0.25, 0.14), ORANGE))
    for cx in (-1, 1):
        for cz in (-1, 1):
            for cy, nm in ((-0.1, "Top"), (-H + 0.1, "Bottom")):
                kids.append(part(f"Corner{nm}{'LR'[cx > 0]}{'BF'[cz > 0]}", "Box",
                                 (cx * (W / 2 - 0.08), cy, cz * (L / 2 - 0.08)), (0.2, 0.2, 0.2), "#3a3d42"))
    return {
        "name": "Container", "tag": "Container",
        "components": [
            comp("PhysicsBody", mass=2200, angularDrag=0.5, centerOfMass=[0, -H / 2, 0]),
            {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, -H / 2, 0], "size": [W, H, L],
                                                  "friction": 0.8}},
            marker("#ff8a1f", 1.4, kind="pickup"),
        ],
        "children": kids,
    }


def place(pos, name=None):
    """The container standing on the ground at `pos` (its roof at the container's height)."""
    return instance(PREFAB, name=name, pos=(pos[0], pos[1] + H, pos[2]))
