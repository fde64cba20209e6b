"""The demolition excavator: the tracked excavator's undercarriage and turntable, painted orange, with
a boom and stick that carry a cutter head (a pair of steel jaws on a rotator) instead of a bucket.
ExcavatorCutterControl slews the turntable and pitches the boom and stick about their local Z. The
jaws are a solid part of the machine and hold a Hook: a steel girder (tag "PickAble") they touch is
gripped for good."""
from ..nodes import CHROME, STEEL, comp, instance, joint, part
from .excavator import turntable, undercarriage

PREFAB = "prefabs/machines/CutterExcavator.json"
DISPLAY_NAME = "cutter"  # as the player knows it
FOLLOW_VIEW = (12, 2.2, 28, 2.2)  # the play camera: distance, aim height, pitch (and side), tool in view
PAINT = "#f26b1b"
PAINT_DARK = "#b94f12"
BODY = "CutterExcavator/Body"
BOOM = "CutterExcavator/Body/BoomJoint"
STICK = "CutterExcavator/Body/BoomJoint/StickJoint"
JAWS = "CutterExcavator/Body/BoomJoint/StickJoint/Cutter/Jaws"


def build():
    """Joint frames as on the tracked excavator: local X along the arm, a positive angle about Z
    raises the part's end."""
    cutter = joint("Cutter", (2.5, 0, 0), (0, 0, -70), [
        part("Rotator", "Cylinder", (0.15, 0, 0), (0.5, 0.3, 0.5), STEEL, rot=(0, 0, 90)),
        part("Frame", "Box", (0.5, 0, 0), (0.5, 0.45, 0.55), PAINT_DARK),
        {"name": "Jaws", "position": [1.05, 0, 0], "components": [
            {"type": "ContactVolume", "fields": {"shape": "Box", "size": [0.9, 0.5, 0.7]}},
            comp("Hook"),
        ], "children": [
            part("JawUpper", "Wedge", (0.05, 0.18, 0), (0.35, 0.3, 0.9), STEEL, rot=(0, 90, 180)),
            part("JawLower", "Wedge", (0.05, -0.18, 0), (0.35, 0.3, 0.9), STEEL, rot=(0, 90, 0)),
            part("Blade", "Box", (0.3, 0, 0), (0.3, 0.05, 0.5), CHROME),
        ]},
    ])
    stick = joint("StickJoint", (3.6, 0, 0), (0, 0, -95), [
        part("Beam", "Box", (1.25, 0, 0), (2.7, 0.42, 0.34), PAINT),
        part("Pin", "Cylinder", (0, 0, 0), (0.36, 0.5, 0.36), CHROME, rot=(90, 0, 0)),
        part("CutterRam", "Cylinder", (1.0, 0.34, 0), (0.14, 1.8, 0.14), CHROME, rot=(0, 0, -90)),
        cutter,
    ])
    boom = joint("BoomJoint", (0.2, 0.75, 0.9), (0, -90, 40), [
        part("Beam", "Box", (1.8, 0, 0), (3.8, 0.55, 0.42), PAINT),
        part("Heel", "Cylinder", (0, 0, 0), (0.5, 0.55, 0.5), STEEL, rot=(90, 0, 0)),
        part("LiftRam", "Cylinder", (0.95, -0.47, 0), (0.22, 1.8, 0.22), CHROME, rot=(0, 0, -75)),
        part("StickRam", "Cylinder", (2.2, 0.44, 0), (0.17, 2.0, 0.17), CHROME, rot=(0, 0, -95)),
        stick,
    ])
    return {
        "name": "CutterExcavator",
        "tag": "Player",
        "layer": 9,
        "components": [
            comp("PhysicsBody", mass=10000, angularDrag=2.0, centerOfMass=[0, 0.4, 0]),
            {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, 0.75, 0], "size": [2.6, 0.9, 3.7]}},
            comp("DriveController", canControl=False, skidSteer=True, skidTurnRate=28,
                 wheelPositions=[[-1.05, 0.45, 1.3], [1.05, 0.45, 1.3], [-1.05, 0.45, -1.3], [1.05, 0.45, -1.3]],
                 steeringWheels=2, frontWheelDrive=True, rearWheelDrive=True, wheelRadius=0.45,
                 engineForce=36000, brakeForce=90000, idleBrake=0.6, maxSpeed=6, maxReverseSpeed=4),
            comp("ExcavatorCutterControl", body=BODY, lBow=BOOM, arm=STICK, minBody=-179, maxBody=179,
                 minLBow=-20, maxLBow=55, minArm=-150, maxArm=-35, value=[0, 0, 0.5], bodyvalue=[0, 0.6, 0]),
            {"type": "MinimapMarker", "fields": {"color": "#ff8a1b", "size": 1.3, "rotateWithNode": True}},
        ],
        "children": [undercarriage(), turntable(boom, PAINT, PAINT_DARK)],
    }


def place(name="CutterExcavator", pos=(0, 0.05, 0), rot=None):
    return instance(PREFAB, name=name, pos=pos, rot=rot)
