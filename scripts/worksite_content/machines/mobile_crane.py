"""The mobile crane: a four-axle carrier with outriggers set down on pads, a slewing superstructure
with the operator's cab and counterweight, a luffing boom with two telescopic sections and the hoist
rope at its head. MobileCrane slews ("bodycontroll"), luffs ("LBowRotation") and telescopes
("ArmEx"); the rope (RopeSim, RopeController, HoistControl on "Hoist", RopeLook) hangs from the
sheave. A level places it with `place` and names the hook the rope carries."""
import math

from ..nodes import CHROME, VEHICLES, comp, group, instance, part

PREFAB = "prefabs/machines/MobileCrane.json"
DISPLAY_NAME = "mobile crane"  # as the player knows it
FOLLOW_VIEW = (20, 5.0, 18)  # the play camera: distance, aim height, pitch (and side), tool in view
YELLOW = "#f2b61b"
YELLOW_DARK = "#c8920f"
DARK = "#3b3e44"
TYRE = "#222428"
GLASS = "#4a6a80"
ROPE = "#24262a"

# Where the boom's parts sit (the hook's first place is worked out from them).
BODY_AT = (0.0, 1.45, -2.2)       # slewing superstructure, on the chassis
BOOM_AT = (0.0, 1.3, -1.2)        # boom foot, on the superstructure
BOOM_PITCH = -40.0                # negative raises the boom
BASE_LENGTH = 8.0
TIP_AT = (0.0, -0.5, -1.1)        # rope sheave, in the sections' frame (which looks back along the boom)
ROPE_LINKS = 4
LINK = 0.5
SECTIONS = "Body/Boom/Sections"
TIP = f"{SECTIONS}/Arm2/Arm3/Tip"


def tip_local():
    """The rope's top in the crane's own space, boom as built (sections in)."""
    a = math.radians(BOOM_PITCH)
    y, z = TIP_AT[1], BASE_LENGTH - TIP_AT[2]
    return (BODY_AT[0] + BOOM_AT[0], BODY_AT[1] + BOOM_AT[1] + y * math.cos(a) - z * math.sin(a),
            BODY_AT[2] + BOOM_AT[2] + y * math.sin(a) + z * math.cos(a))


def wheel(name, x, y, z, d=1.1, w=0.45):
    return group(name, [
        part("Tyre", "Cylinder", (0, 0, 0), (d, w, d), TYRE, rot=(0, 0, 90)),
        part("Hub", "Cylinder", (math.copysign(w / 2, x), 0, 0), (d * 0.45, 0.04, d * 0.45), CHROME, rot=(0, 0, 90)),
    ], (x, y, z))


def boom():
    arm3 = group("Arm3", [
        part("Section", "Box", (0, 0, 2.2), (0.5, 0.55, 6.2), YELLOW),
        part("Head", "Box", (0, -0.15, -1.0), (0.55, 0.75, 0.5), YELLOW_DARK),
        part("Sheave", "Cylinder", (0, -0.45, -1.1), (0.6, 0.2, 0.6), DARK, rot=(0, 0, 90)),
        {"name": "Tip", "position": list(TIP_AT), "components": [
            comp("RopeSim", linkCount=ROPE_LINKS, minLinkCount=3, maxLinkCount=40, linkLength=LINK, linkMass=6,
                 mayResize=True, loadAnchor=[0, 1.05, 0]),
            comp("RopeController", minJointCount=3, maxSpeed=2.0, acceleration=3, dampening=6),
            comp("HoistControl", axis="Hoist"),
            comp("RopeLook", thickness=0.07, color=ROPE),
        ]},
    ])
    arm2 = group("Arm2", [
        part("Section", "Box", (0, 0, 3.0), (0.66, 0.68, 7.0), YELLOW),
        part("Band", "Box", (0, 0, -0.45), (0.7, 0.72, 0.12), YELLOW_DARK),
        arm3,
    ])
    # The sections' frame looks back along the boom, so a section running toward smaller local Z
    # (what "ArmEx" +1 does) runs out of the boom.
    return {"name": "Boom", "position": list(BOOM_AT), "rotation": [BOOM_PITCH, 0, 0], "children": [
        part("Base", "Box", (0, 0, 4.0), (0.82, 0.85, 8.0), YELLOW),
        part("BaseBand", "Box", (0, 0, 7.9), (0.86, 0.9, 0.14), YELLOW_DARK),
        part("Foot", "Cylinder", (0, 0, 0), (0.7, 1.0, 0.7), DARK, rot=(0, 0, 90)),
        part("Ram", "Cylinder", (0, -0.75, 2.2), (0.28, 3.0, 0.28), CHROME, rot=(70, 0, 0)),
        part("RamBody", "Cylinder", (0, -1.0, 1.4), (0.36, 1.6, 0.36), DARK, rot=(70, 0, 0)),
        {"name": "Sections", "position": [0, 0, BASE_LENGTH], "rotation": [0, 180, 0], "children": [arm2]},
    ]}


def superstructure():
    return {"name": "Body", "position": list(BODY_AT), "children": [
        part("Turntable", "Cylinder", (0, 0.1, 0), (2.3, 0.25, 2.3), DARK),
        part("Deck", "Box", (0, 0.5, -0.5), (2.4, 0.55, 4.2), YELLOW),
        part("Counterweight", "Box", (0, 1.0, -2.3), (2.45, 1.1, 0.9), YELLOW_DARK),
        part("Engine", "Box", (0.65, 1.1, -1.1), (1.0, 0.8, 1.6), YELLOW),
        part("Exhaust", "Cylinder", (0.95, 1.8, -1.4), (0.12, 0.7, 0.12), DARK),
        part("Beacon", "Sphere", (0.65, 1.6, -0.5), (0.22, 0.22, 0.22), "#ff8a00", emissive="#ff6a00"),
        group("Cab", [
            part("Shell", "Box", (0, 0.85, 0), (0.95, 1.6, 1.7), YELLOW),
            part("Roof", "Box", (0, 1.68, -0.05), (1.0, 0.08, 1.8), YELLOW_DARK),
            part("Windscreen", "Box", (0, 1.05, 0.86), (0.8, 1.0, 0.03), GLASS, emissive="#10202a"),
            part("SideWindow", "Box", (-0.48, 1.05, 0.1), (0.03, 0.9, 1.2), GLASS, emissive="#10202a"),
        ], (-0.8, 0.25, 0.8)),
        boom(),
        # What the level camera follows: the ground under the hook's working reach, turned a third of
        # a right angle to the right, so the camera stands behind the crane's left shoulder and looks
        # across the boom at the hook and its load instead of along the boom (which would hide them).
        {"name": "CameraTarget", "position": [0.0, 0, 8.0], "rotation": [0, 32, 0]},
    ]}


def carrier():
    kids = [
        part("Chassis", "Box", (0, 1.0, -0.3), (2.5, 0.55, 10.2), DARK),
        part("Deck", "Box", (0, 1.33, -1.0), (2.55, 0.12, 7.0), YELLOW_DARK),
        group("Cab", [
            part("Shell", "Box", (0, 1.05, 0), (2.55, 1.9, 1.7), YELLOW),
            part("Roof", "Box", (0, 2.05, -0.05), (2.6, 0.1, 1.8), YELLOW_DARK),
            part("Windscreen", "Box", (0, 1.35, 0.86), (2.3, 0.9, 0.03), GLASS, emissive="#10202a"),
            part("SideL", "Box", (-1.28, 1.35, 0.1), (0.03, 0.8, 1.1), GLASS),
            part("SideR", "Box", (1.28, 1.35, 0.1), (0.03, 0.8, 1.1), GLASS),
            part("Bumper", "Box", (0, 0.35, 0.9), (2.6, 0.3, 0.2), DARK),
            part("LightL", "Box", (-0.95, 0.65, 0.87), (0.35, 0.18, 0.04), "#fff4d0", emissive="#a09060"),
            part("LightR", "Box", (0.95, 0.65, 0.87), (0.35, 0.18, 0.04), "#fff4d0", emissive="#a09060"),
        ], (0, 0.55, 4.2)),
    ]
    for i, z in enumerate((3.0, 1.7, -2.4, -3.7)):
        for side, x in (("L", -1.15), ("R", 1.15)):
            kids.append(wheel(f"Wheel{i}{side}", x, 0.55, z))
        kids.append(part(f"Fender{i}", "Box", (0, 1.18, z), (2.7, 0.08, 1.3), YELLOW_DARK))
    # Outriggers set down: beams out to the sides, jacks and round pads on the ground.
    for name, z in (("Front", 2.35), ("Rear", -4.5)):
        for side, x in (("L", -1), ("R", 1)):
            kids.append(group(f"Outrigger{name}{side}", [
                part("Beam", "Box", (x * 0.7, 0, 0), (1.4, 0.3, 0.35), YELLOW_DARK),
                part("Jack", "Cylinder", (x * 1.35, -0.4, 0), (0.24, 0.9, 0.24), CHROME),
                part("Pad", "Cylinder", (x * 1.35, -0.86, 0), (0.75, 0.08, 0.75), DARK),
            ], (x * 1.25, 0.9, z)))
    return kids


def build():
    root = "MobileCrane"
    return {
        "name": root, "tag": "Player", "layer": VEHICLES,
        "components": [
            comp("PhysicsBody", mass=24000, angularDrag=2.0, centerOfMass=[0, 0.8, 0]),
            {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, 1.25, -0.3], "size": [2.6, 1.6, 10.4]}},
            comp("DriveController", canControl=False,
                 wheelPositions=[[-1.15, 0.55, 3.0], [1.15, 0.55, 3.0], [-1.15, 0.55, -3.7], [1.15, 0.55, -3.7]],
                 steeringWheels=2, frontWheelDrive=True, rearWheelDrive=True, wheelRadius=0.55,
                 engineForce=60000, brakeForce=200000, idleBrake=0.8, maxSpeed=6, maxReverseSpeed=3),
            comp("MobileCrane", body=f"{root}/Body", lBow=f"{root}/Body/Boom", arm2=f"{root}/{SECTIONS}/Arm2",
                 arm3=f"{root}/{SECTIONS}/Arm2/Arm3", Rope=f"{root}/{TIP}",
                 minBody=-170, maxBody=170, minLBow=-62, maxLBow=-8, maxArmEx=-5, minArmEx=0,
                 speedY=[0, 0.4, 0], speedX=[0.25, 0, 0], armspeed=[0, 0, 0.02]),
            {"type": "MinimapMarker", "fields": {"color": "#ffd000", "size": 1.5, "rotateWithNode": True}},
            {"type": "SoundSource", "fields": {"clip": "sounds/engine.wav", "loop": True, "volume": 0.3,
                                                "playOnAwake": True, "spatialBlend": 1}},
        ],
        "children": carrier() + [superstructure()],
    }


def place(hook, pos, name="Crane"):
    """The crane at `pos` with its rope carrying the body at `hook` (a path of the placing file)."""
    return instance(PREFAB, name=name, pos=pos, overrides={TIP: {"components": [comp("RopeSim", load=hook)]}})
