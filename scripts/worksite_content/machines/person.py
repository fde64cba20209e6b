"""The person on foot (levels 1 and 10): a worker 1.8 m tall on a capsule body, walked by the thumb
stick, the keys or a gamepad stick, with arms and legs that swing, and the picker (PickAndDrop) in
front of the chest. `figure()` is the worker's look, also used for the people standing about."""
from ..nodes import comp, group, instance, part

PREFAB = "prefabs/machines/Person.json"
LAYER = 10  # the person's own physics layer: cameras looking past it never hit it

SKIN = "#e0b48a"
HELMET = "#f2b61b"
VEST = "#f26b1b"
SHIRT = "#2c4a73"
TROUSERS = "#2b3440"
BOOTS = "#3a2a1e"
REFLECT = "#e8e4d0"


def limb(name, pivot, length, thickness, color, end=None):
    """An arm or a leg hanging from its pivot (shoulder or hip); the pivot turns about X to swing."""
    kids = [part("Limb", "Capsule", (0, -length / 2, 0), (thickness, length / 2, thickness), color)]
    if end:
        kids.append(end(length))
    return {"name": name, "position": list(pivot), "children": kids}


def figure(name="Figure", vest=VEST, helmet=HELMET):
    """A worker standing on its origin: boots, trousers, a high-visibility vest with reflective bands
    over a work shirt, a head with a hard hat, arms and legs on pivots (ArmL, ArmR, LegL, LegR)."""
    boot = lambda length: part("Boot", "Box", (0, -length - 0.02, 0.05), (0.15, 0.1, 0.28), BOOTS)
    hand = lambda length: part("Hand", "Sphere", (0, -length - 0.03, 0), (0.11, 0.12, 0.11), SKIN)
    return group(name, [
        limb("LegL", (-0.11, 0.9, 0), 0.82, 0.17, TROUSERS, boot),
        limb("LegR", (0.11, 0.9, 0), 0.82, 0.17, TROUSERS, boot),
        part("Hips", "Box", (0, 0.95, 0), (0.38, 0.18, 0.24), TROUSERS),
        part("Torso", "Capsule", (0, 1.24, 0), (0.4, 0.24, 0.25), SHIRT),
        part("Vest", "Box", (0, 1.24, 0), (0.44, 0.46, 0.29), vest),
        part("BandLow", "Box", (0, 1.1, 0), (0.45, 0.05, 0.3), REFLECT, emissive="#5a5850"),
        part("BandHigh", "Box", (0, 1.3, 0), (0.45, 0.05, 0.3), REFLECT, emissive="#5a5850"),
        part("Neck", "Cylinder", (0, 1.5, 0), (0.12, 0.08, 0.12), SKIN),
        part("Head", "Sphere", (0, 1.63, 0), (0.24, 0.26, 0.24), SKIN),
        part("Nose", "Sphere", (0, 1.62, 0.12), (0.05, 0.06, 0.05), "#d19c72"),
        part("Helmet", "Sphere", (0, 1.71, 0), (0.28, 0.2, 0.3), helmet),
        part("Brim", "Cylinder", (0, 1.68, 0.03), (0.33, 0.025, 0.37), helmet),
        limb("ArmL", (-0.27, 1.44, 0), 0.6, 0.12, SHIRT, hand),
        limb("ArmR", (0.27, 1.44, 0), 0.6, 0.12, SHIRT, hand),
    ])


def build():
    """The picker's trigger reaches about half a metre out in front of the chest; the picker's own
    turn lays what it carries (at the picker's fixed carry pose) across the arms."""
    return {
        "name": "Person",
        "tag": "Player",
        "layer": LAYER,
        "components": [
            comp("PhysicsBody", mass=75, drag=0, angularDrag=5),
            {"type": "ContactVolume", "fields": {"shape": "Capsule", "radius": 0.3, "height": 1.8,
                                                "center": [0, 0.9, 0], "friction": 0}},
            comp("WalkController", walkSpeed=3.2, backSpeed=2, turnSpeed=220),
            comp("WalkCycle", leftArm="Person/Figure/ArmL", rightArm="Person/Figure/ArmR",
                 leftLeg="Person/Figure/LegL", rightLeg="Person/Figure/LegR", swingAngle=34, strideLength=1.6,
                 carrier="Person/Picker", carryAngle=-62),
            {"type": "MinimapMarker", "fields": {"color": "#ffffff", "size": 1.1, "rotateWithNode": True,
                                                "followWhenShown": True}},
        ],
        "children": [
            figure(),
            {"name": "Picker", "position": [1.24, 1.12, 0.45], "rotation": [0, 0, -58], "components": [
                {"type": "ContactVolume", "fields": {"shape": "Sphere", "radius": 0.55, "center": [-0.57, -1.1, 0.05],
                                                    "isTrigger": True}},
                comp("PickAndDrop"),
            ]},
        ],
    }


def place(L, picker, camera, pos=(0, 0, 0), yaw=0):
    """The person in level `L`, switched off until the level hands it over; `picker` fills the
    PickAndDrop's references, `camera` is the path of its shoulder camera."""
    return instance(PREFAB, name="Person", active=False, pos=pos, rot=(0, yaw, 0) if yaw else None, overrides={
        ".": {"components": [comp("WalkController", viewCamera=camera)]},
        "Picker": {"components": [comp("PickAndDrop", **picker)]},
    })
