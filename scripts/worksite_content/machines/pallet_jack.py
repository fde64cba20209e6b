"""The ride-on pallet stacker of the workshop level: a yellow drive unit with the operator standing on
its rear platform, a mast with the fork carriage (the lifter PalletJack moves along its local Y) and
two forks pointing forward (+Z). The "Hand" volume on the forks lifts a load's LifterDetection.
A small vehicle rather than a walking operator: it is driven with the same steering and pedals as
every other machine, and the forks stay in front of the camera."""
from ..nodes import CHROME, RUBBER, STEEL, VEHICLES, comp, group, instance, part
from ..props import person

PREFAB = "prefabs/machines/PalletJack.json"
DISPLAY_NAME = "pallet stacker"  # as the player knows it
FOLLOW_VIEW = (6, 1.6, 22)  # the play camera: distance, aim height, pitch (and side), tool in view
PAINT = "#f2b61b"
PAINT_DARK = "#c28f10"
ORANGE = "#f26b1b"
LIFTER = "Mast/Lifter"
# The lifter's rest height is the forks' top face just above the floor.
FORK_TOP = 0.12
# Limits of the forks on the "PalletHand" axis (the hold buttons go from -0.2 to 2.2).
MIN_HAND, MAX_HAND = 0.0, 1.6


def wheel(name, x, z, r, width):
    """A wheel node without a rotation of its own, so the driving controller spins it about its X axis."""
    return group(name, [
        part("Tyre", "Cylinder", (0, 0, 0), (2 * r, width, 2 * r), RUBBER, rot=(0, 0, 90)),
        part("Hub", "Cylinder", (0, 0, 0), (r, width + 0.02, r), CHROME, rot=(0, 0, 90)),
        part("Spoke", "Box", (0, 0, 0), (width + 0.04, 0.05, 1.6 * r), STEEL),
    ], (x, r, z))


def lifter():
    """The fork carriage: back plate, load guard and two forks; the "Hand" volume spans the forks."""
    forks = [part(f"Fork{s}", "Box", (x, -0.03, 0.62), (0.15, 0.06, 1.15), STEEL) for s, x in (("L", -0.28), ("R", 0.28))]
    tips = [part(f"Tip{s}", "Wedge", (x, -0.03, 1.25), (0.15, 0.06, 0.12), STEEL) for s, x in (("L", -0.28), ("R", 0.28))]
    return group("Lifter", [
        part("Plate", "Box", (0, 0.3, 0.02), (0.86, 0.62, 0.06), STEEL),
        part("GuardTop", "Box", (0, 0.95, 0.02), (0.86, 0.06, 0.05), PAINT_DARK),
        part("GuardL", "Box", (-0.4, 0.63, 0.02), (0.05, 0.7, 0.05), PAINT_DARK),
        part("GuardR", "Box", (0.4, 0.63, 0.02), (0.05, 0.7, 0.05), PAINT_DARK),
        part("GuardMid", "Box", (0, 0.63, 0.02), (0.05, 0.7, 0.05), PAINT_DARK),
        *forks, *tips,
        {"name": "Hand", "tag": "Hand", "position": [0, 0.03, 0.15], "components": [
            {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, -0.06, 0.5], "size": [0.8, 0.12, 0.9],
                                                "isTrigger": True}}]},
    ], (0, FORK_TOP, 0.06))


def mast():
    return group("Mast", [
        part("RailL", "Box", (-0.42, 1.2, 0), (0.09, 2.4, 0.12), STEEL),
        part("RailR", "Box", (0.42, 1.2, 0), (0.09, 2.4, 0.12), STEEL),
        part("Top", "Box", (0, 2.37, 0), (0.93, 0.08, 0.12), STEEL),
        part("Cross", "Box", (0, 1.2, -0.03), (0.85, 0.07, 0.06), STEEL),
        part("Ram", "Cylinder", (0, 1.0, -0.07), (0.1, 1.9, 0.1), CHROME),
        part("Chain", "Box", (0.2, 1.3, -0.07), (0.03, 2.1, 0.03), "#2a2b2e"),
        lifter(),
    ], (0, 0, 0.12))


def operator():
    """The driver standing on the rear platform, hands on the tiller."""
    driver = person.place("Operator", (0, 0.2, -0.95), shirt="#2f5fb8", trousers="#2b2f3a", arms_forward=True)
    driver["children"] = person.worker_vest()
    return driver


def build():
    body = [
        part("Chassis", "Box", (0, 0.28, -0.35), (0.95, 0.3, 0.95), STEEL),
        part("Unit", "Box", (0, 0.78, -0.35), (0.95, 0.75, 0.8), PAINT),
        part("Cover", "Box", (0, 1.18, -0.38), (0.9, 0.06, 0.74), PAINT_DARK),
        part("Stripe", "Box", (0, 0.6, 0.06), (0.97, 0.1, 0.02), ORANGE),
        part("Bumper", "Box", (0, 0.22, -0.78), (0.97, 0.16, 0.08), RUBBER),
        part("Platform", "Box", (0, 0.14, -1.02), (0.8, 0.06, 0.5), "#50555c"),
        part("Rail", "Box", (0, 1.05, -1.26), (0.8, 0.05, 0.05), STEEL),
        part("RailPostL", "Box", (-0.38, 0.62, -1.26), (0.05, 0.9, 0.05), STEEL),
        part("RailPostR", "Box", (0.38, 0.62, -1.26), (0.05, 0.9, 0.05), STEEL),
        part("Tiller", "Cylinder", (0, 1.3, -0.72), (0.06, 0.55, 0.06), STEEL, rot=(-35, 0, 0)),
        part("TillerHead", "Box", (0, 1.52, -0.86), (0.42, 0.08, 0.12), "#2a2b2e"),
        part("Beacon", "Sphere", (0.32, 1.27, -0.55), (0.14, 0.14, 0.14), ORANGE, emissive="#c04000"),
        part("Display", "Box", (-0.2, 1.23, -0.66), (0.22, 0.05, 0.14), "#10202a", emissive="#1e6a8a"),
    ]
    # The castors under the mast steer; the drive wheels under the unit push.
    wheels = [wheel("WheelFL", -0.4, 0.1, 0.16, 0.09), wheel("WheelFR", 0.4, 0.1, 0.16, 0.09),
              wheel("WheelRL", -0.4, -0.62, 0.16, 0.12), wheel("WheelRR", 0.4, -0.62, 0.16, 0.12)]
    wheel_paths = [f"PalletJack/{w['name']}" for w in wheels]
    return {
        "name": "PalletJack", "tag": "Player", "layer": VEHICLES,
        "components": [
            comp("PhysicsBody", mass=900, angularDrag=3.0, centerOfMass=[0, 0.1, -0.3]),
            {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, 0.65, -0.45], "size": [0.98, 1.0, 1.25]}},
            comp("DriveController", canControl=False, wheels=wheel_paths, steeringWheels=2, frontWheelDrive=False,
                 rearWheelDrive=True, wheelRadius=0.16, suspensionRestLength=0.12, suspensionStiffness=80, suspensionDamping=8, engineForce=3200, brakeForce=9000,
                 idleBrake=0.6, maxSteerAngle=35, maxSpeed=9, maxReverseSpeed=5),
            comp("PalletJack", lifter=f"PalletJack/{LIFTER}", moveSpeed=0.5, minHand=MIN_HAND, maxHand=MAX_HAND),
            {"type": "MinimapMarker", "fields": {"color": "#ffd000", "size": 1.0, "rotateWithNode": True}},
            {"type": "SoundSource", "fields": {"clip": "sounds/hydraulics.wav", "loop": True, "volume": 0.2,
                                                "playOnAwake": True, "spatialBlend": 1}},
        ],
        "children": [*body, *wheels, mast(), operator()],
    }


def place(name="PalletJack", pos=(0, 0.05, 0), rot=None, children=()):
    return instance(PREFAB, name=name, pos=pos, rot=rot, children=children)
