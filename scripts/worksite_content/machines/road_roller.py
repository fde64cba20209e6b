"""The road roller: a big steel drum at the front in a yellow yoke, a yellow engine body on two rear
tyres, and an open operator's seat under a roof on four posts. The drum rolls with the ground speed
(a rolling node of the driving controller); the yoke and drum turn after the steering with a lag
(RoadRoller: the steered node Steer, the auxiliary Heading and the assembly FrontAssembly). The
trigger under the drum (Detector) carries the RoadRollerDetector that rolls a patch flat."""
from ..nodes import RUBBER, STEEL, VEHICLES, comp, group, instance, joint, part

PREFAB = "prefabs/machines/RoadRoller.json"
DISPLAY_NAME = "road roller"  # as the player knows it
FOLLOW_VIEW = (10, 2.2, 17)  # the play camera: distance, aim height, pitch (and side), tool in view
PAINT = "#f2b61b"
PAINT_DARK = "#c99412"
DRUM = "#8d939b"
DARK = "#2a2c30"
FRONT_Z = 1.45
REAR_Z = -1.55
RADIUS = 0.7
HUB = 0.6  # wheel attachment height: with the suspension settled the drum just meets the road


def drum():
    kids = [
        part("Shell", "Cylinder", (0, 0, 0), (1.4, 1.9, 1.4), DRUM, rot=(0, 0, 90)),
        part("RimL", "Cylinder", (-0.96, 0, 0), (1.44, 0.06, 1.44), STEEL, rot=(0, 0, 90)),
        part("RimR", "Cylinder", (0.96, 0, 0), (1.44, 0.06, 1.44), STEEL, rot=(0, 0, 90)),
    ]
    # Bolted spokes on the end plates, so the turning shows.
    for side, x in (("L", -1.0), ("R", 1.0)):
        for k in range(3):
            kids.append(part(f"Spoke{side}{k}", "Box", (x, 0, 0), (0.04, 1.2, 0.12), PAINT_DARK, rot=(k * 60, 0, 0),
                             shadows=False))
        kids.append(part(f"Hub{side}", "Cylinder", (x, 0, 0), (0.36, 0.08, 0.36), DARK, rot=(0, 0, 90)))
    return group("Drum", kids)


def front():
    return group("FrontAssembly", [
        drum(),
        part("YokeL", "Box", (-1.1, 0.25, 0), (0.12, 1.0, 1.0), PAINT),
        part("YokeR", "Box", (1.1, 0.25, 0), (0.12, 1.0, 1.0), PAINT),
        part("YokeTop", "Box", (0, 0.85, -0.1), (2.32, 0.22, 0.8), PAINT),
        part("Scraper", "Box", (0, -0.05, 0.78), (2.0, 0.08, 0.08), DARK),
        part("Pivot", "Cylinder", (0, 1.0, -0.35), (0.5, 0.3, 0.5), STEEL),
        part("LightL", "Box", (-0.8, 1.02, 0.3), (0.25, 0.16, 0.06), "#fff6d0", emissive="#b0a070"),
        part("LightR", "Box", (0.8, 1.02, 0.3), (0.25, 0.16, 0.06), "#fff6d0", emissive="#b0a070"),
    ], (0, RADIUS, FRONT_Z))


def rear_wheel(side):
    x = side * 0.98
    return joint(f"RearWheel{'L' if side < 0 else 'R'}", (x, RADIUS - 0.05, REAR_Z), (0, 0, 0), [
        part("Tyre", "Cylinder", (0, 0, 0), (1.3, 0.52, 1.3), RUBBER, rot=(0, 0, 90)),
        part("Hub", "Cylinder", (side * 0.25, 0, 0), (0.7, 0.06, 0.7), PAINT_DARK, rot=(0, 0, 90)),
        part("Tread", "Box", (0, 0.62, 0), (0.5, 0.08, 0.2), "#2e3034"),
    ])


def cabin():
    posts = [part(f"Post{i}", "Cylinder", (x, 2.55, z), (0.09, 1.7, 0.09), DARK)
             for i, (x, z) in enumerate(((-0.85, 0.25), (0.85, 0.25), (-0.85, -1.05), (0.85, -1.05)))]
    return group("Cabin", [
        part("Platform", "Box", (0, 1.68, -0.4), (1.9, 0.1, 1.5), DARK),
        part("Seat", "Box", (0, 1.95, -0.65), (0.55, 0.18, 0.5), "#303338"),
        part("SeatBack", "Box", (0, 2.25, -0.9), (0.55, 0.55, 0.12), "#303338"),
        part("Console", "Box", (0, 1.95, 0.05), (0.6, 0.45, 0.2), DARK),
        part("SteeringWheel", "Cylinder", (0, 2.25, -0.05), (0.42, 0.04, 0.42), DARK, rot=(-30, 0, 0)),
        *posts,
        part("Roof", "Box", (0, 3.42, -0.4), (2.0, 0.1, 1.7), PAINT_DARK),
        part("Beacon", "Sphere", (0.6, 3.55, -0.9), (0.2, 0.16, 0.2), "#ff8a00", emissive="#ff6a00"),
    ])


def build():
    body = group("Body", [
        part("Engine", "Box", (0, 1.3, -1.45), (1.8, 1.0, 1.9), PAINT),
        part("EngineTop", "Box", (0, 1.84, -1.45), (1.6, 0.1, 1.7), PAINT_DARK),
        part("Grille", "Box", (0, 1.3, -2.41), (1.3, 0.6, 0.04), DARK),
        part("Neck", "Box", (0, 1.2, 0.25), (1.1, 0.5, 1.4), PAINT),
        part("Frame", "Box", (0, 0.85, -0.6), (1.4, 0.3, 2.6), STEEL),
        part("Exhaust", "Cylinder", (0.65, 2.2, -2.0), (0.1, 0.8, 0.1), STEEL),
        part("Step", "Box", (-0.95, 1.1, -0.4), (0.3, 0.06, 0.4), DARK),
        part("TailLamps", "Box", (0, 1.55, -2.42), (1.6, 0.12, 0.04), "#d62828", emissive="#6a1010"),
    ])
    detector = {"name": "Detector", "position": [0, 0.45, FRONT_Z], "components": [
        {"type": "ContactVolume", "fields": {"shape": "Box", "size": [1.9, 0.9, 1.5], "isTrigger": True}},
        comp("RoadRollerDetector"),
    ]}
    return {
        "name": "RoadRoller", "layer": VEHICLES,
        "components": [
            comp("PhysicsBody", mass=7000, angularDrag=2.0, centerOfMass=[0, 0.6, -0.3]),
            {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, 1.35, -0.35], "size": [2.2, 1.9, 4.6]}},
            comp("DriveController", canControl=False,
                 wheelPositions=[[-0.8, HUB, FRONT_Z], [0.8, HUB, FRONT_Z], [-0.98, HUB, REAR_Z], [0.98, HUB, REAR_Z]],
                 steeringWheels=2, frontWheelDrive=False, rearWheelDrive=True, wheelRadius=RADIUS,
                 engineForce=30000, brakeForce=70000, idleBrake=0.4, maxSpeed=14, maxReverseSpeed=8, maxSteerAngle=28,
                 steeredNodes=["RoadRoller/Steer"],
                 rollingNodes=["RoadRoller/FrontAssembly/Drum", "RoadRoller/RearWheelL", "RoadRoller/RearWheelR"]),
            comp("RoadRoller", wheel="RoadRoller/Steer", roller="RoadRoller/FrontAssembly", other="RoadRoller/Heading"),
            {"type": "MinimapMarker", "fields": {"color": "#ffd000", "size": 1.3, "rotateWithNode": True}},
            {"type": "SoundSource", "fields": {"clip": "sounds/engine.wav", "loop": True, "volume": 0.3,
                                                "playOnAwake": True, "spatialBlend": 1}},
        ],
        "children": [
            {"name": "Steer", "position": [0, RADIUS, FRONT_Z]},
            {"name": "Heading"},
            front(), body, cabin(), rear_wheel(-1), rear_wheel(1), detector,
        ],
    }


def place(detector, name="RoadRoller", pos=(0, 0.05, 0), rot=None):
    """The level's roller; `detector` fills the RoadRollerDetector (the broken and the repaired road)."""
    return instance(PREFAB, name=name, pos=pos, rot=rot,
                    overrides={"Detector": {"components": [comp("RoadRollerDetector", **detector)]}})
