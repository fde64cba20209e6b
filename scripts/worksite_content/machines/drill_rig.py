"""The drill rig: a tracked carrier with an engine house, an open operator's seat under a canopy and a
drill mast on the front. Driller pitches the mast and, at the mast's limit, the drill head, and turns
the head left and right; the bit spins and throws dust while its tip is in a wall (DrillBit)."""
from ..nodes import CHROME, GLASS, RUBBER, STEEL, comp, group, instance, joint, part
from .bulldozer import track

PREFAB = "prefabs/machines/DrillRig.json"
DISPLAY_NAME = "drill rig"  # as the player knows it
FOLLOW_VIEW = (13, 3.5, 20)  # the play camera: distance, aim height, pitch (and side), tool in view
PAINT = "#d62828"
PAINT_DARK = "#a11d1d"
MAST = "DrillRig/Mast"
HEAD = "DrillRig/Mast/Head"
BIT = "DrillRig/Mast/Head/Bit"
TIP = "DrillRig/Mast/Head/Bit/Tip"
DUST = "DrillRig/Mast/Head/Bit/Tip/Dust"
ARM_AXIS = "DrillArm"
TURN_AXIS = "DrillTurn"


def build():
    """The mast pivots about its local X at the front of the house (a negative angle raises its end);
    the head at the mast's end pitches about X and turns about Y; the bit points forward along +Z."""
    bit = joint("Bit", (0, 0, 0.55), (0, 0, 0), [
        part("Rod", "Cylinder", (0, 0, 0.8), (0.12, 1.6, 0.12), CHROME, rot=(90, 0, 0)),
        part("Flute", "Box", (0, 0, 0.8), (0.2, 0.04, 1.5), STEEL),
        part("Point", "Cone", (0, 0, 1.7), (0.2, 0.25, 0.2), STEEL, rot=(90, 0, 0)),
        {"name": "Tip", "position": [0, 0, 1.65], "components": [
            {"type": "ContactVolume", "fields": {"shape": "Sphere", "radius": 0.3, "isTrigger": True}},
            comp("DrillBit", bit=BIT, rig="DrillRig", dust=DUST),
        ], "children": [
            # The dust blows back out of the hole, toward the rig, and settles.
            {"name": "Dust", "position": [0, 0, -0.7], "rotation": [0, 180, 0], "components": [
                comp("ParticleEmitter", rate=110, maxParticles=240, speed=2.0, spread=55, lifetime=1.3, gravity=0.5,
                     size=0.34, color="#c9bfa8", collide=False, emitting=False)]},
        ]},
    ])
    head = joint("Head", (0, 0, 2.9), (0, 0, 0), [
        part("Motor", "Box", (0, 0, 0.15), (0.55, 0.55, 0.7), PAINT_DARK),
        part("MotorCap", "Cylinder", (0, 0, 0.55), (0.4, 0.1, 0.4), STEEL, rot=(90, 0, 0)),
        part("Hose", "Cylinder", (0.2, 0.3, -0.4), (0.07, 0.9, 0.07), RUBBER, rot=(70, 0, 0)),
        bit,
    ])
    mast = joint("Mast", (0, 1.55, 0.9), (0, 0, 0), [
        part("Boom", "Box", (0, 0, 1.45), (0.36, 0.36, 3.0), PAINT),
        part("Rail", "Box", (0, 0.22, 1.45), (0.16, 0.08, 2.8), STEEL),
        part("Pivot", "Cylinder", (0, 0, 0), (0.5, 0.7, 0.5), STEEL, rot=(0, 0, 90)),
        part("Ram", "Cylinder", (0, -0.45, 0.6), (0.12, 1.3, 0.12), CHROME, rot=(70, 0, 0)),
        head,
    ])
    return {
        "name": "DrillRig",
        "tag": "Player",
        "layer": 9,
        "components": [
            comp("PhysicsBody", mass=9000, angularDrag=2.0, centerOfMass=[0, 0.4, -0.3]),
            {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, 0.8, -0.1], "size": [2.4, 1.0, 3.3]}},
            comp("DriveController", canControl=False, skidSteer=True, skidTurnRate=30,
                 wheelPositions=[[-1.0, 0.42, 1.2], [1.0, 0.42, 1.2], [-1.0, 0.42, -1.2], [1.0, 0.42, -1.2]],
                 steeringWheels=2, frontWheelDrive=True, rearWheelDrive=True, wheelRadius=0.42,
                 engineForce=40000, brakeForce=90000, idleBrake=0.6, maxSpeed=4, maxReverseSpeed=3),
            comp("Driller", arm=MAST, drill=HEAD, arm_min_limit=-24, arm_max_limit=16, drill_min_limit=-20,
                 drill_max_limit=20, movement_speed=0.5, arm_ver=ARM_AXIS, drill_hor=TURN_AXIS, canControll=False),
            {"type": "MinimapMarker", "fields": {"color": "#ffd000", "size": 1.3, "rotateWithNode": True}},
        ],
        "children": [
            group("Tracks", [track("TrackL", -1.0), track("TrackR", 1.0),
                             part("Frame", "Box", (0, 0.55, 0), (1.4, 0.4, 2.9), STEEL)]),
            group("House", [
                part("Engine", "Box", (0, 1.2, -0.7), (1.9, 0.9, 1.8), PAINT),
                part("Vent", "Box", (0, 1.66, -0.9), (1.2, 0.04, 1.0), "#2a2b2e"),
                part("Deck", "Box", (0, 0.82, 0), (2.2, 0.14, 3.1), PAINT_DARK),
                part("Exhaust", "Cylinder", (-0.7, 2.0, -1.3), (0.12, 0.8, 0.12), STEEL),
                part("Seat", "Box", (0.45, 1.15, 0.55), (0.6, 0.5, 0.6), "#2a2b2e"),
                part("Backrest", "Box", (0.45, 1.55, 0.28), (0.6, 0.6, 0.12), "#2a2b2e"),
                part("PostL", "Box", (0.05, 1.9, 0.2), (0.08, 1.5, 0.08), STEEL),
                part("PostR", "Box", (0.85, 1.9, 0.2), (0.08, 1.5, 0.08), STEEL),
                part("Canopy", "Box", (0.45, 2.68, 0.45), (1.1, 0.08, 1.2), PAINT_DARK),
                part("Screen", "Box", (0.45, 2.1, 1.04), (0.9, 1.0, 0.03), GLASS),
                part("Beacon", "Sphere", (0.45, 2.8, 0.1), (0.2, 0.2, 0.2), "#ff8a00", emissive="#ff6a00"),
            ]),
            mast,
        ],
    }


def place(name="DrillRig", pos=(0, 0.05, 0), rot=None):
    return instance(PREFAB, name=name, pos=pos, rot=rot)
