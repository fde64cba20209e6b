"""The bulldozer: low tracks driven by the driving controller, a cab at the back with an exhaust stack,
and a wide curved blade on push arms in front. BullDozerControls lifts the push arms and tilts the
blade; the blade is a solid part of the machine's body, so it pushes what it meets."""
from ..nodes import GLASS, RUBBER, STEEL, CHROME, comp, group, instance, joint, part

PREFAB = "prefabs/machines/Bulldozer.json"
DISPLAY_NAME = "bulldozer"  # as the player knows it
FOLLOW_VIEW = (11, 2.6, 22)  # the play camera: distance, aim height, pitch (and side), tool in view
PAINT = "#f2b61b"
PAINT_DARK = "#c28f10"
ARM = "Bulldozer/PushArms"
BLADE = "Bulldozer/PushArms/Blade"


def track(name, x, length=3.3, height=0.84, width=0.62):
    """A crawler track: the belt, idler wheels at both ends, rollers, the sprocket and the grousers."""
    r = height / 2
    kids = [part("Belt", "Box", (0, r, 0), (width, height, length), RUBBER)]
    for i, z in enumerate((-(length / 2 - r * 0.8), length / 2 - r * 0.8)):
        kids.append(part(f"Wheel{i}", "Cylinder", (0, r, round(z, 3)), (height, width + 0.04, height), STEEL, rot=(0, 0, 90)))
    for i, z in enumerate((-length / 4, 0, length / 4)):
        kids.append(part(f"Roller{i}", "Cylinder", (0, round(r * 0.67, 3), round(z, 3)), (r, width + 0.04, r), STEEL,
                         rot=(0, 0, 90)))
    kids.append(part("Sprocket", "Cylinder", (0, round(r * 1.48, 3), round(-(length / 2 - r * 0.95), 3)),
                     (height * 0.83, width + 0.08, height * 0.83), "#5a5e66", rot=(0, 0, 90)))
    n = 8
    for i in range(n):
        z = -length / 2 + length * (i + 0.5) / n
        kids.append(part(f"Grouser{i}", "Box", (0, round(height + 0.02, 3), round(z, 3)), (width + 0.02, 0.05, 0.14), "#2a2b2e"))
    return group(name, kids, (x, 0, 0))


def build():
    """The push arms pivot about their local X at the track frames (a negative angle lifts the blade);
    the blade tilts about its own X at the arms' ends (a positive angle tips its top forward)."""
    blade = joint("Blade", (0, -0.5, 2.05), (0, 0, 0), [
        # A curved mouldboard from three strips, the cutting edge at the bottom.
        part("Lower", "Box", (0, 0.28, 0.12), (3.3, 0.42, 0.14), PAINT, rot=(-20, 0, 0)),
        part("Middle", "Box", (0, 0.68, 0.0), (3.3, 0.42, 0.14), PAINT),
        part("Upper", "Box", (0, 1.06, 0.08), (3.3, 0.40, 0.14), PAINT, rot=(18, 0, 0)),
        part("Edge", "Box", (0, 0.06, 0.22), (3.34, 0.1, 0.12), CHROME),
        part("EndL", "Box", (-1.66, 0.62, 0.02), (0.08, 1.1, 0.5), PAINT_DARK),
        part("EndR", "Box", (1.66, 0.62, 0.02), (0.08, 1.1, 0.5), PAINT_DARK),
        {"name": "Push", "position": [0, 0.62, 0.05], "components": [
            {"type": "ContactVolume", "fields": {"shape": "Box", "size": [3.3, 1.2, 0.36]}}]},
    ])
    arms = joint("PushArms", (0, 0.55, 0.15), (0, 0, 0), [
        part("ArmL", "Box", (-1.45, 0, 1.0), (0.16, 0.22, 2.1), PAINT_DARK),
        part("ArmR", "Box", (1.45, 0, 1.0), (0.16, 0.22, 2.1), PAINT_DARK),
        part("RamL", "Cylinder", (-0.75, 0.55, 1.25), (0.12, 1.2, 0.12), CHROME, rot=(62, 0, 0)),
        part("RamR", "Cylinder", (0.75, 0.55, 1.25), (0.12, 1.2, 0.12), CHROME, rot=(62, 0, 0)),
        blade,
    ])
    return {
        "name": "Bulldozer",
        "tag": "Player",
        "layer": 9,
        "components": [
            comp("PhysicsBody", mass=12000, angularDrag=2.0, centerOfMass=[0, 0.4, 0]),
            {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, 0.8, -0.1], "size": [2.6, 1.0, 3.3]}},
            comp("DriveController", canControl=False, skidSteer=True, skidTurnRate=30,
                 wheelPositions=[[-1.1, 0.42, 1.2], [1.1, 0.42, 1.2], [-1.1, 0.42, -1.2], [1.1, 0.42, -1.2]],
                 steeringWheels=2, frontWheelDrive=True, rearWheelDrive=True, wheelRadius=0.42,
                 engineForce=60000, brakeForce=120000, idleBrake=0.6, maxSpeed=5, maxReverseSpeed=4),
            comp("BullDozerControls", arm=ARM, hand=BLADE, minArm=-14, maxArm=3, minHand=-10, maxHand=14,
                 value=[0.3, 0, 0]),
            {"type": "MinimapMarker", "fields": {"color": "#ffd000", "size": 1.3, "rotateWithNode": True}},
        ],
        "children": [
            group("Tracks", [track("TrackL", -1.1), track("TrackR", 1.1),
                             part("Frame", "Box", (0, 0.55, 0), (1.5, 0.4, 2.9), STEEL)]),
            group("Body", [
                part("Engine", "Box", (0, 1.2, 0.55), (1.7, 0.9, 1.9), PAINT),
                part("Grille", "Box", (0, 1.2, 1.51), (1.4, 0.7, 0.04), "#2a2b2e"),
                part("Deck", "Box", (0, 0.82, -0.3), (2.4, 0.14, 3.0), PAINT_DARK),
                part("Exhaust", "Cylinder", (0.55, 2.0, 0.9), (0.14, 0.9, 0.14), STEEL),
                part("ExhaustCap", "Cylinder", (0.55, 2.47, 0.9), (0.18, 0.06, 0.18), "#2a2b2e"),
                part("Ripper", "Box", (0, 0.55, -1.85), (1.2, 0.25, 0.25), PAINT_DARK),
                part("RipperTooth", "Box", (0, 0.3, -1.95), (0.14, 0.55, 0.14), STEEL),
                group("Cab", [
                    part("Post", "Box", (0, 0.75, 0), (1.5, 1.5, 1.4), PAINT),
                    part("Roof", "Box", (0, 1.56, 0), (1.66, 0.12, 1.56), PAINT_DARK),
                    part("Front", "Box", (0, 0.9, 0.71), (1.3, 0.95, 0.03), GLASS, emissive="#10202a"),
                    part("Back", "Box", (0, 0.9, -0.71), (1.3, 0.95, 0.03), GLASS),
                    part("SideL", "Box", (-0.76, 0.9, 0), (0.03, 0.95, 1.2), GLASS),
                    part("SideR", "Box", (0.76, 0.9, 0), (0.03, 0.95, 1.2), GLASS),
                    part("Beacon", "Sphere", (0.5, 1.72, -0.4), (0.2, 0.2, 0.2), "#ff8a00", emissive="#ff6a00"),
                ], (0, 0.9, -0.85)),
            ]),
            arms,
        ],
    }


def place(name="Bulldozer", pos=(0, 0.05, 0), rot=None):
    return instance(PREFAB, name=name, pos=pos, rot=rot)
