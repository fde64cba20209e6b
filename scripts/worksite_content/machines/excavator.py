"""The tracked excavator: tracks driven by the driving controller, turntable, boom, stick and bucket
moved by ExcavatorControl, the bucket marker and the pick detector at the bucket. A level places it
with `place` and fills the pick detector's references to its own objects."""
from ..nodes import CHROME, GLASS, RUBBER, STEEL, comp, group, instance, joint, part

PREFAB = "prefabs/machines/Excavator.json"
DISPLAY_NAME = "excavator"  # as the player knows it
FOLLOW_VIEW = (11, 2.6, 24, 2.4)  # the play camera: distance, aim height, pitch (and side), tool in view
PAINT = "#f2b314"
PAINT_DARK = "#c28f10"
DETECTOR = "Body/BoomJoint/StickJoint/BucketJoint/PickDetector"


def track(name, x):
    kids = [part("Belt", "Box", (0, 0.45, 0), (0.6, 0.9, 3.7), RUBBER)]
    for i, z in enumerate((-1.5, -0.75, 0, 0.75, 1.5)):
        kids.append(part(f"Roller{i}", "Cylinder", (0, 0.45, z), (0.75, 0.64, 0.75), STEEL, rot=(0, 0, 90)))
    for i in range(9):
        kids.append(part(f"Shoe{i}", "Box", (0, 0.92, -1.6 + 0.4 * i), (0.62, 0.05, 0.2), "#2a2b2e"))
    return group(name, kids, (x, 0, 0))


def turntable(boom, paint=PAINT, dark=PAINT_DARK):
    """The slewing upper works: deck, engine house, counterweight, the cab on the left, and `boom`."""
    return joint("Body", (0, 1.05, 0), (0, 0, 0), [
        part("Deck", "Box", (0, 0.05, -0.5), (2.5, 0.14, 3.4), STEEL),
        part("House", "Box", (0.3, 0.6, -0.4), (1.9, 1.0, 2.6), paint),
        part("Counterweight", "Box", (0, 0.55, -1.9), (2.5, 0.95, 0.7), dark),
        part("Hood", "Box", (0.3, 1.15, -1.0), (1.7, 0.14, 1.3), dark),
        part("Exhaust", "Cylinder", (0.75, 1.5, -1.2), (0.1, 0.6, 0.1), STEEL),
        part("Beacon", "Sphere", (0.75, 1.3, -0.2), (0.22, 0.22, 0.22), "#ff8a00", emissive="#ff6a00"),
        group("Cab", [
            part("Shell", "Box", (0, 0.9, 0), (0.95, 1.75, 1.25), paint),
            part("Roof", "Box", (0, 1.8, 0), (1.0, 0.08, 1.32), dark),
            part("Windscreen", "Box", (0, 1.1, 0.63), (0.8, 1.1, 0.03), GLASS, emissive="#10202a"),
            part("SideWindowL", "Box", (-0.48, 1.15, 0.05), (0.03, 0.9, 0.95), GLASS),
            part("SideWindowR", "Box", (0.48, 1.15, 0.05), (0.03, 0.9, 0.95), GLASS),
        ], (-0.75, 0.1, 0.5)),
        boom,
    ])


def undercarriage():
    return group("Tracks", [
        track("TrackL", -1.05), track("TrackR", 1.05),
        part("Frame", "Box", (0, 0.6, 0), (1.5, 0.45, 2.2), STEEL),
        part("SlewRing", "Cylinder", (0, 0.95, 0), (1.5, 0.2, 1.5), STEEL),
        part("DozerBlade", "Box", (0, 0.35, 2.1), (2.6, 0.6, 0.18), PAINT_DARK),
    ])


def arm(detector=True):
    """The boom with its stick and bucket. Joint frames: the boom, stick and bucket joints have their
    local X along the arm and pitch about their local Z (positive raises the tip), which is what
    ExcavatorControl tests. Without `detector` the bucket has no pick detector (a machine on show)."""
    bucket = joint("BucketJoint", (2.4, 0, 0), (0, 0, -30), [
        part("Shell", "Box", (0.35, -0.25, 0), (0.7, 0.5, 0.95), STEEL),
        part("Lip", "Wedge", (0.75, -0.45, 0), (0.95, 0.2, 0.4), STEEL, rot=(0, 90, 0)),
        part("Hinge", "Cylinder", (0, 0, 0), (0.34, 1.0, 0.34), CHROME, rot=(90, 0, 0)),
        *[part(f"Tooth{i}", "Cone", (0.95, -0.5, -0.36 + 0.18 * i), (0.1, 0.25, 0.1), CHROME, rot=(0, 0, -90))
          for i in range(5)],
        {"name": "Tip", "position": [0.8, -0.45, 0]},
        *([{"name": "PickDetector", "position": [0.5, -0.3, 0], "components": [
            {"type": "ContactVolume", "fields": {"shape": "Sphere", "radius": 0.75, "isTrigger": True}},
            comp("ExcPickDetector", Arm="Excavator/Body/BoomJoint/StickJoint/BucketJoint/Shell"),
        ]}] if detector else []),
    ])
    stick = joint("StickJoint", (3.3, 0, 0), (0, 0, -100), [
        part("Beam", "Box", (1.2, 0, 0), (2.6, 0.4, 0.32), PAINT),
        part("Pin", "Cylinder", (0, 0, 0), (0.36, 0.5, 0.36), CHROME, rot=(90, 0, 0)),
        part("BucketRam", "Cylinder", (1.0, 0.32, 0), (0.14, 1.8, 0.14), CHROME, rot=(0, 0, -90)),
        bucket,
    ])
    boom = joint("BoomJoint", (0.2, 0.75, 0.9), (0, -90, 35), [
        part("Beam", "Box", (1.65, 0, 0), (3.5, 0.52, 0.4), PAINT),
        part("Heel", "Cylinder", (0, 0, 0), (0.48, 0.52, 0.48), STEEL, rot=(90, 0, 0)),
        part("LiftRam", "Cylinder", (0.9, -0.45, 0), (0.2, 1.7, 0.2), CHROME, rot=(0, 0, -75)),
        part("StickRam", "Cylinder", (2.0, 0.42, 0), (0.16, 1.9, 0.16), CHROME, rot=(0, 0, -95)),
        stick,
    ])
    return boom


def build():
    boom = arm()
    body = turntable(boom)
    root = {
        "name": "Excavator",
        "tag": "Player",
        "layer": 9,
        "components": [
            comp("PhysicsBody", mass=9000, angularDrag=2.0, centerOfMass=[0, 0.4, 0]),
            {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, 0.75, 0], "size": [2.6, 0.9, 3.7]}},
            comp("DriveController", canControl=False, skidSteer=True, skidTurnRate=28,
                 wheelPositions=[[-1.05, 0.45, 1.3], [1.05, 0.45, 1.3], [-1.05, 0.45, -1.3], [1.05, 0.45, -1.3]],
                 steeringWheels=2, frontWheelDrive=True, rearWheelDrive=True, wheelRadius=0.45,
                 engineForce=36000, brakeForce=90000, idleBrake=0.6, maxSpeed=7, maxReverseSpeed=4),
            comp("ExcavatorControl",
                 body="Excavator/Body", lBow="Excavator/Body/BoomJoint",
                 arm="Excavator/Body/BoomJoint/StickJoint",
                 hand="Excavator/Body/BoomJoint/StickJoint/BucketJoint",
                 minBody=-179, maxBody=179, minLBow=-20, maxLBow=50, minArm=-150, maxArm=-35,
                 minHand=-120, maxHand=25,
                 projector="Excavator/BucketMarker",
                 pos="Excavator/Body/BoomJoint/StickJoint/BucketJoint/Tip",
                 value=[0, 0, 0.5], bodyvalue=[0, 0.6, 0]),
            {"type": "MinimapMarker", "fields": {"color": "#ffd000", "size": 1.3, "rotateWithNode": True}},
            {"type": "SoundSource", "fields": {"clip": "sounds/engine.wav", "loop": True, "volume": 0.35,
                                                "playOnAwake": True, "spatialBlend": 1}},
        ],
        "children": [
            undercarriage(),
            body,
            part("BucketMarker", "Cylinder", (0, 0, 6), (0.9, 0.03, 0.9), "#ff3b30", shadows=False,
                 emissive="#ff3b30", unlit=True),
        ],
    }
    return root


def place(detector, children=(), name="Excavator", pos=(0, 0.05, 0)):
    """The level's excavator; `detector` fills the pick detector's references to the level's objects."""
    return instance(PREFAB, name=name, pos=pos, overrides={DETECTOR: {"components": [comp("ExcPickDetector", **detector)]}},
                    children=children)
