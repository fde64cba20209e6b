"""The compact excavator: small tracks with a push blade, a house with a canopied seat, and a boom,
stick and bucket that CompactExcavatorControl pitches about their local X. The bucket's floor, back
and sides are solid parts of the machine, so it scoops and carries what it gets under."""
from ..nodes import CHROME, GLASS, RUBBER, STEEL, comp, group, instance, joint, part
from .bulldozer import track
from .tipper import solid

PREFAB = "prefabs/machines/CompactExcavator.json"
DISPLAY_NAME = "digger"  # as the player knows it
FOLLOW_VIEW = (9, 1.6, 28, 1.5)  # the play camera: distance, aim height, pitch (and side), tool in view
PAINT = "#f2b61b"
PAINT_DARK = "#c28f10"
BOOM = "CompactExcavator/Boom"
STICK = "CompactExcavator/Boom/Stick"
BUCKET = "CompactExcavator/Boom/Stick/Bucket"
SHELL_TURN = 40  # the bucket shell's turn on its joint (degrees)


def build():
    """Joint frames: each joint's local +Z runs along its part; a positive angle about X lowers the
    part's end (the boom comes down, the stick folds in, the bucket curls)."""
    # A backhoe bucket: the spine runs on from the stick, the lip hangs from its end and the mouth faces
    # back toward the machine, so curling (a positive angle) sweeps the lip under a load and cups it.
    # The shell sits turned on the joint, so the joint's readable range (kept inside +-90 degrees) covers
    # a full backhoe curl: open past the stick's line for digging, and cupped past upright when the boom
    # is raised, so a load rides in the corner between spine and lip.
    bucket = joint("Bucket", (0, 0, 1.5), (20 - SHELL_TURN, 0, 0), [group("Shell", [
        solid("Spine", (0, 0.0, 0.4), (0.9, 0.06, 0.8), STEEL),
        solid("Lip", (0, -0.26, 0.77), (0.9, 0.52, 0.06), STEEL),
        solid("SideL", (-0.45, -0.2, 0.42), (0.05, 0.44, 0.76), STEEL),
        solid("SideR", (0.45, -0.2, 0.42), (0.05, 0.44, 0.76), STEEL),
        *[part(f"Tooth{i}", "Cone", (-0.3 + 0.2 * i, -0.56, 0.77), (0.08, 0.18, 0.08), CHROME, rot=(180, 0, 0))
          for i in range(4)],
    ], rot=(SHELL_TURN, 0, 0))])
    stick = joint("Stick", (0, 0, 2.2), (75, 0, 0), [
        part("Beam", "Box", (0, 0, 0.75), (0.26, 0.3, 1.6), PAINT),
        part("Ram", "Cylinder", (0, 0.25, 0.6), (0.1, 1.1, 0.1), CHROME, rot=(90, 0, 0)),
        bucket,
    ])
    boom = joint("Boom", (0, 1.45, 0.75), (-50, 0, 0), [
        part("Beam", "Box", (0, 0, 1.1), (0.32, 0.36, 2.4), PAINT),
        part("Heel", "Cylinder", (0, 0, 0), (0.4, 0.5, 0.4), STEEL, rot=(0, 0, 90)),
        part("Ram", "Cylinder", (0, -0.3, 0.7), (0.12, 1.2, 0.12), CHROME, rot=(90, 0, 0)),
        stick,
    ])
    tracks = [track(f"Track{side}", x, length=2.4, height=0.66, width=0.42) for side, x in (("L", -0.8), ("R", 0.8))]
    return {
        "name": "CompactExcavator",
        "tag": "Player",
        "layer": 9,
        "components": [
            comp("PhysicsBody", mass=3500, angularDrag=2.0, centerOfMass=[0, 0.35, -0.4]),
            {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, 0.75, -0.2], "size": [1.9, 1.0, 2.6]}},
            comp("DriveController", canControl=False, skidSteer=True, skidTurnRate=36,
                 wheelPositions=[[-0.8, 0.34, 0.9], [0.8, 0.34, 0.9], [-0.8, 0.34, -0.9], [0.8, 0.34, -0.9]],
                 steeringWheels=2, frontWheelDrive=True, rearWheelDrive=True, wheelRadius=0.34,
                 engineForce=18000, brakeForce=40000, idleBrake=0.6, maxSpeed=4, maxReverseSpeed=3),
            comp("CompactExcavatorControl", lBow=BOOM, arm=STICK, hand=BUCKET, minLBow=-55, maxLBow=8,
                 minArm=28, maxArm=88, minHand=-70, maxHand=85, value=[0.45, 0, 0]),
            {"type": "MinimapMarker", "fields": {"color": "#ffd000", "size": 1.1, "rotateWithNode": True}},
        ],
        "children": [
            group("Tracks", [*tracks, part("Frame", "Box", (0, 0.45, 0), (1.1, 0.3, 2.0), STEEL),
                             part("Blade", "Box", (0, 0.3, 1.45), (1.9, 0.42, 0.14), PAINT_DARK)]),
            group("House", [
                part("SlewRing", "Cylinder", (0, 0.68, -0.2), (1.3, 0.14, 1.3), STEEL),
                part("Deck", "Box", (0, 0.8, -0.3), (1.7, 0.12, 2.0), PAINT_DARK),
                part("Engine", "Box", (0, 1.15, -0.85), (1.6, 0.6, 0.9), PAINT),
                part("Counterweight", "Box", (0, 1.0, -1.3), (1.7, 0.55, 0.3), PAINT_DARK),
                part("Seat", "Box", (-0.3, 1.1, 0.05), (0.55, 0.4, 0.5), "#2a2b2e"),
                part("Backrest", "Box", (-0.3, 1.45, -0.2), (0.55, 0.55, 0.1), "#2a2b2e"),
                *[part(f"Post{i}", "Box", (x, 1.75, z), (0.07, 1.85, 0.07), STEEL)
                  for i, (x, z) in enumerate(((-0.75, 0.45), (0.15, 0.45), (-0.75, -0.45), (0.15, -0.45)))],
                part("Canopy", "Box", (-0.3, 2.7, 0), (1.1, 0.08, 1.1), PAINT_DARK),
                part("Screen", "Box", (-0.3, 2.0, 0.47), (0.85, 1.1, 0.03), GLASS),
                part("Exhaust", "Cylinder", (0.6, 1.7, -0.9), (0.08, 0.6, 0.08), STEEL),
                part("Beacon", "Sphere", (-0.3, 2.82, -0.3), (0.18, 0.18, 0.18), "#ff8a00", emissive="#ff6a00"),
            ]),
            boom,
        ],
    }


def place(name="CompactExcavator", pos=(0, 0.05, 0), rot=None):
    return instance(PREFAB, name=name, pos=pos, rot=rot)
