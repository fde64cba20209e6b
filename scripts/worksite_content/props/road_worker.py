"""A road worker: safety helmet, orange high-visibility vest with reflective bands, arms and legs on
joints (Torso, Torso/ArmL, Torso/ArmR, LegL, LegR) that a level's AnimationDriver can swing. The
right hand (Torso/ArmR/Hand) is a small "Hand" volume that can take a tool."""
from ..nodes import comp, instance, joint, part

PREFAB = "prefabs/props/RoadWorker.json"
VEST = "#f26b1b"
BAND = "#e8e4d0"
HELMET = "#f2b61b"
SKIN = "#e0b48c"
TROUSERS = "#2f3e5a"
BOOTS = "#3a2a1e"


def leg(name, x):
    return joint(name, (x, 0.9, 0), (0, 0, 0), [
        part("Thigh", "Capsule", (0, -0.42, 0), (0.19, 0.45, 0.19), TROUSERS),
        part("Boot", "Box", (0, -0.86, 0.05), (0.17, 0.1, 0.28), BOOTS),
    ])


def arm(name, x, hand=False):
    kids = [
        part("Sleeve", "Capsule", (0, -0.3, 0), (0.15, 0.34, 0.15), VEST),
        part("Fist", "Sphere", (0, -0.62, 0), (0.12, 0.12, 0.12), SKIN),
    ]
    if hand:
        kids.append({"name": "Hand", "tag": "Hand", "position": [0, -0.62, 0], "components": [
            comp("PhysicsBody", isKinematic=True),
            {"type": "ContactVolume", "fields": {"shape": "Sphere", "radius": 0.1, "isTrigger": True}}]})
    return joint(name, (x, 0.5, 0), (0, 0, 0), kids)


def build():
    torso = joint("Torso", (0, 0.9, 0), (0, 0, 0), [
        part("Vest", "Box", (0, 0.28, 0), (0.48, 0.58, 0.28), VEST),
        part("BandA", "Box", (0, 0.2, 0), (0.5, 0.05, 0.3), BAND, emissive="#403f38"),
        part("BandB", "Box", (0, 0.36, 0), (0.5, 0.05, 0.3), BAND, emissive="#403f38"),
        part("Neck", "Cylinder", (0, 0.6, 0), (0.12, 0.08, 0.12), SKIN),
        part("Head", "Sphere", (0, 0.74, 0), (0.24, 0.26, 0.24), SKIN),
        part("Helmet", "Sphere", (0, 0.82, 0), (0.29, 0.2, 0.3), HELMET),
        part("Brim", "Cylinder", (0, 0.8, 0.03), (0.33, 0.02, 0.36), HELMET),
        arm("ArmL", -0.31), arm("ArmR", 0.31, hand=True),
    ])
    return {"name": "RoadWorker", "children": [leg("LegL", -0.12), leg("LegR", 0.12), torso]}


def place(name, pos, rot=None, components=()):
    return instance(PREFAB, name=name, pos=pos, rot=rot, components=components)
