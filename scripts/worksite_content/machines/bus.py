"""The city bus of the bus-route level: a blue lower body with a yellow band, a row of tinted windows
with white pillars, a white roof with its air-conditioning box, folding doors on the right, bumpers,
head and tail lights, wheel arches and four wheels the driving controller turns. Inside, a few seats
and the passengers the bus brings (tag "BusStop", set down at the stop by BusStopDetector).
Forward is +Z; the doors face +X (the kerb side when driving on the right)."""
from ..nodes import CHROME, RUBBER, STEEL, VEHICLES, comp, group, instance, part
from ..props import person

PREFAB = "prefabs/machines/Bus.json"
DISPLAY_NAME = "bus"  # as the player knows it
FOLLOW_VIEW = (17, 3.4, 13)  # the play camera: distance, aim height, pitch (and side), tool in view
BLUE = "#2f6fb8"
WHITE = "#f4f4f0"
YELLOW = "#f2b61b"
GLASS = "#4a6a8099"
LENGTH, WIDTH = 11.0, 2.5
FLOOR = 0.55            # floor height inside, above the ground
WHEEL_R = 0.5
AXLES = (3.6, -3.1)     # front and rear axle positions along Z
PASSENGERS = "Passengers"
SHIRTS = ("#c0392b", "#27ae60", "#8e44ad", "#e67e22")


def wheel(name, x, z):
    """A wheel node without a rotation of its own, so the driving controller spins it about its X."""
    side = 1 if x > 0 else -1
    return group(name, [
        part("Tyre", "Cylinder", (0, 0, 0), (2 * WHEEL_R, 0.34, 2 * WHEEL_R), RUBBER, rot=(0, 0, 90)),
        part("Rim", "Cylinder", (side * 0.1, 0, 0), (0.62, 0.16, 0.62), CHROME, rot=(0, 0, 90)),
        part("Cap", "Cylinder", (side * 0.18, 0, 0), (0.22, 0.04, 0.22), STEEL, rot=(0, 0, 90)),
        part("Nut", "Box", (side * 0.19, 0.18, 0), (0.04, 0.08, 0.08), STEEL),
        part("Nut2", "Box", (side * 0.19, -0.18, 0), (0.04, 0.08, 0.08), STEEL),
    ], (x, WHEEL_R, z))


def windows():
    """The window band on both sides, the windscreen and the rear window, with pillars between."""
    kids = []
    zs = [-4.3 + 1.45 * i for i in range(7)]
    for side, x in (("L", -WIDTH / 2), ("R", WIDTH / 2)):
        kids.append(part(f"Glass{side}", "Box", (x, 1.85, -0.3), (0.04, 1.0, 9.6), GLASS, shadows=False))
        for i, z in enumerate(zs):
            if side == "R" and i in (0, 1, 5):  # the doors take these bays on the kerb side
                continue
            kids.append(part(f"Pillar{side}{i}", "Box", (x, 1.85, z + 0.72), (0.07, 1.02, 0.14), WHITE))
    kids += [
        part("Windscreen", "Box", (0, 1.75, LENGTH / 2 - 0.02), (2.3, 1.3, 0.05), GLASS, shadows=False),
        part("RearWindow", "Box", (0, 1.95, -LENGTH / 2 + 0.02), (2.1, 0.8, 0.05), GLASS, shadows=False),
        part("Destination", "Box", (0, 2.62, LENGTH / 2 + 0.01), (1.6, 0.28, 0.03), "#101418", emissive="#ff9d00"),
    ]
    return kids


def doors():
    kids = []
    for name, z in (("FrontDoor", 4.35), ("MidDoor", -0.45)):
        kids.append(group(name, [
            part("LeafA", "Box", (0, 0, -0.33), (0.05, 2.0, 0.62), GLASS, shadows=False),
            part("LeafB", "Box", (0, 0, 0.33), (0.05, 2.0, 0.62), GLASS, shadows=False),
            part("FrameA", "Box", (0.01, 0, -0.64), (0.06, 2.05, 0.06), "#2a2b2e"),
            part("FrameB", "Box", (0.01, 0, 0.64), (0.06, 2.05, 0.06), "#2a2b2e"),
            part("FrameMid", "Box", (0.01, 0, 0), (0.06, 2.05, 0.04), "#2a2b2e"),
            part("Step", "Box", (-0.1, -1.0, 0), (0.3, 0.06, 1.3), STEEL),
        ], (WIDTH / 2 + 0.01, FLOOR + 1.02, z)))
    return kids


def body():
    kids = [
        part("Skirt", "Box", (0, 0.82, 0), (WIDTH, 0.84, LENGTH), BLUE),
        part("Band", "Box", (0, 1.28, 0), (WIDTH + 0.02, 0.12, LENGTH + 0.02), YELLOW),
        part("Roof", "Box", (0, 2.5, 0), (WIDTH, 0.3, LENGTH), WHITE),
        part("RoofEdgeL", "Box", (-WIDTH / 2 + 0.05, 2.37, 0), (0.12, 0.06, LENGTH), "#d8d8d2"),
        part("RoofEdgeR", "Box", (WIDTH / 2 - 0.05, 2.37, 0), (0.12, 0.06, LENGTH), "#d8d8d2"),
        part("AirCon", "Box", (0, 2.78, -1.0), (1.6, 0.26, 2.6), "#d8d8d2"),
        part("FrontPillarL", "Box", (-1.19, 1.75, LENGTH / 2 - 0.01), (0.14, 1.3, 0.07), WHITE),
        part("FrontPillarR", "Box", (1.19, 1.75, LENGTH / 2 - 0.01), (0.14, 1.3, 0.07), WHITE),
        part("BackSill", "Box", (0, 1.45, -LENGTH / 2 - 0.01), (WIDTH, 0.2, 0.07), WHITE),
        part("BackPillarL", "Box", (-1.15, 1.95, -LENGTH / 2 - 0.01), (0.22, 0.85, 0.07), WHITE),
        part("BackPillarR", "Box", (1.15, 1.95, -LENGTH / 2 - 0.01), (0.22, 0.85, 0.07), WHITE),
        part("Grille", "Box", (0, 0.85, -LENGTH / 2 - 0.02), (1.4, 0.4, 0.03), "#2a2b2e"),
        part("RouteNumber", "Box", (0, 2.2, -LENGTH / 2 - 0.03), (0.5, 0.22, 0.02), "#101418", emissive="#ff9d00"),
        part("BumperF", "Box", (0, 0.42, LENGTH / 2 + 0.06), (WIDTH + 0.04, 0.26, 0.16), "#2a2b2e"),
        part("BumperR", "Box", (0, 0.42, -LENGTH / 2 - 0.06), (WIDTH + 0.04, 0.26, 0.16), "#2a2b2e"),
        part("HeadL", "Box", (-0.9, 0.72, LENGTH / 2 + 0.03), (0.36, 0.18, 0.05), "#fffbe0", emissive="#fff2b0"),
        part("HeadR", "Box", (0.9, 0.72, LENGTH / 2 + 0.03), (0.36, 0.18, 0.05), "#fffbe0", emissive="#fff2b0"),
        part("TailL", "Box", (-0.95, 0.9, -LENGTH / 2 - 0.03), (0.25, 0.35, 0.05), "#d62828", emissive="#801010"),
        part("TailR", "Box", (0.95, 0.9, -LENGTH / 2 - 0.03), (0.25, 0.35, 0.05), "#d62828", emissive="#801010"),
        part("MirrorL", "Box", (-1.45, 2.0, LENGTH / 2 - 0.2), (0.08, 0.35, 0.2), "#2a2b2e"),
        part("MirrorR", "Box", (1.45, 2.0, LENGTH / 2 - 0.2), (0.08, 0.35, 0.2), "#2a2b2e"),
        part("Floor", "Box", (0, FLOOR, 0), (WIDTH - 0.1, 0.06, LENGTH - 0.2), "#6b7078"),
    ]
    for i, z in enumerate(AXLES):
        for side, x in (("L", -WIDTH / 2), ("R", WIDTH / 2)):
            kids.append(part(f"Arch{i}{side}", "Cylinder", (x, WHEEL_R + 0.05, z), (1.25, 0.08, 1.25), "#1f2328",
                             rot=(0, 0, 90), shadows=False))
    for i in range(6):  # seats along the left side, seen through the windows
        z = -4.2 + 1.3 * i
        kids.append(part(f"Seat{i}", "Box", (-0.75, FLOOR + 0.45, z), (0.9, 0.12, 0.45), "#b03a2e"))
        kids.append(part(f"SeatBack{i}", "Box", (-0.75, FLOOR + 0.8, z - 0.2), (0.9, 0.6, 0.08), "#b03a2e"))
    kids.append(part("Driver", "Box", (-0.7, FLOOR + 0.45, 4.3), (0.6, 0.12, 0.5), "#2a2b2e"))
    kids.append(part("Wheel", "Cylinder", (-0.7, FLOOR + 1.0, 4.85), (0.45, 0.05, 0.45), "#2a2b2e", rot=(60, 0, 0)))
    return kids


def passengers():
    """The passengers riding to the stop, standing by the middle door; their group carries the
    "BusStop" volume and is what the stop sets down at its marker."""
    people = []
    spots = ((0.1, 0.5), (-0.5, -0.2), (0.35, -0.9), (-0.25, 0.9))
    for i, (x, z) in enumerate(spots):
        people.append(person.place(f"Passenger{i}", (x, 0, z), yaw=90 - 25 * i, shirt=SHIRTS[i],
                                   hair=("#3b2a1e", "#d9b36a", "#1e1e1e", "#7a4a2a")[i]))
    return {"name": PASSENGERS, "tag": "BusStop", "position": [0.3, FLOOR + 0.03, -0.45], "components": [
        {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0.4, 1.0, 0], "size": [1.6, 2.0, 3.0],
                                            "isTrigger": True}},
    ], "children": people}


def build():
    wheels = [wheel("WheelFL", -1.05, AXLES[0]), wheel("WheelFR", 1.05, AXLES[0]),
              wheel("WheelRL", -1.05, AXLES[1]), wheel("WheelRR", 1.05, AXLES[1])]
    return {
        "name": "Bus", "tag": "Player", "layer": VEHICLES,
        "components": [
            comp("PhysicsBody", mass=11000, angularDrag=2.0, centerOfMass=[0, 0.6, 0]),
            {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, 1.6, 0], "size": [WIDTH, 2.3, LENGTH]}},
            comp("DriveController", canControl=False, wheels=[f"Bus/{w['name']}" for w in wheels], steeringWheels=2,
                 wheelRadius=WHEEL_R, suspensionRestLength=0.3, engineForce=36000, brakeForce=80000, idleBrake=0.3,
                 maxSteerAngle=32, steerSpeed=90, maxSpeed=36, maxReverseSpeed=12),
            comp("Brake"),
            {"type": "MinimapMarker", "fields": {"color": "#ffd000", "size": 1.6, "rotateWithNode": True}},
            {"type": "SoundSource", "fields": {"clip": "sounds/engine.wav", "loop": True, "volume": 0.35,
                                                "playOnAwake": True, "spatialBlend": 1}},
        ],
        "children": [*body(), *windows(), *doors(), *wheels, passengers()],
    }


def place(name="Bus", pos=(0, 0.05, 0), rot=None, children=()):
    return instance(PREFAB, name=name, pos=pos, rot=rot, children=children)
