"""The on-foot levels and what they share: the person on foot (prefabs/Person.json), the broken
hydrant (level 1) and the gas delivery round (level 10), the on-foot control panel and the screen
fader of the play scene. Written by scripts/make_content.py, which calls the functions here.

Coordinates: metres, Y up, Z forward (north). Level positions are local to the level's root.
"""
from make_content import BUILDINGS, GLASS, RUBBER, STEEL, comp, group, house, marker_fields, part, ui_rect

PERSON_LAYER = 10
VEHICLES = 9
HIGHLIGHT = "#ffd400"

SKIN = "#e0b48a"
HELMET = "#f2b61b"
VEST = "#f26b1b"
SHIRT = "#2c4a73"
TROUSERS = "#2b3440"
BOOTS = "#3a2a1e"
REFLECT = "#e8e4d0"
FIRE_RED = "#d62828"
CYLINDER_ORANGE = "#f26b1b"


# ---------------------------------------------------------------- the figure of a worker

def limb(name, pivot, length, thickness, color, end=None):
    """An arm or a leg hanging from its pivot (shoulder or hip); the pivot turns about X to swing."""
    kids = [part("Limb", "Capsule", (0, -length / 2, 0), (thickness, length / 2, thickness), color)]
    if end:
        kids.append(end(length))
    return {"name": name, "position": list(pivot), "children": kids}


def figure(name="Figure", vest=VEST, helmet=HELMET):
    """A worker 1.8 m tall standing on its origin: boots, trousers, a high-visibility vest with
    reflective bands over a work shirt, a head with a hard hat, arms and legs on pivots."""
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


def person():
    """The person the player walks: a capsule body on the person layer, walked by the stick or the
    keys, arms and legs swinging, with the picker in front of the chest (its trigger reaches about
    half a metre out). The carried object sits at the picker's fixed pose, which the picker's own
    turn lays across the arms."""
    return {
        "name": "Person",
        "tag": "Player",
        "layer": PERSON_LAYER,
        "components": [
            comp("PhysicsBody", mass=75, drag=0, angularDrag=5),
            {"type": "ContactVolume", "fields": {"shape": "Capsule", "radius": 0.3, "height": 1.8,
                                                "center": [0, 0.9, 0], "friction": 0}},
            comp("WalkController", walkSpeed=3.2, backSpeed=2, turnSpeed=220),
            comp("WalkCycle", leftArm="Person/Figure/ArmL", rightArm="Person/Figure/ArmR",
                 leftLeg="Person/Figure/LegL", rightLeg="Person/Figure/LegR", swingAngle=34, strideLength=1.6),
            {"type": "MinimapMarker", "fields": {"color": "#ffffff", "size": 1.1, "rotateWithNode": True,
                                                "followWhenShown": True}},
        ],
        "children": [
            figure(),
            {"name": "Picker", "position": [1.24, 1.12, 0.45], "rotation": [0, 0, -58],
             "components": [{"type": "ContactVolume", "fields": {
                 "shape": "Sphere", "radius": 0.55, "center": [-0.57, -1.1, 0.05], "isTrigger": True}},
                 comp("PickAndDrop")]},
        ],
    }


# ---------------------------------------------------------------- props

def hydrant_model(name="Model"):
    """A red fire hydrant 0.8 m tall standing on its origin: flange, barrel, collar, dome, nut and outlets."""
    return group(name, [
        part("Flange", "Cylinder", (0, 0.04, 0), (0.36, 0.08, 0.36), "#a51f1f"),
        part("Barrel", "Cylinder", (0, 0.36, 0), (0.26, 0.56, 0.26), FIRE_RED),
        part("Collar", "Cylinder", (0, 0.65, 0), (0.31, 0.06, 0.31), "#a51f1f"),
        part("Dome", "Sphere", (0, 0.69, 0), (0.27, 0.2, 0.27), FIRE_RED),
        part("Nut", "Cylinder", (0, 0.8, 0), (0.08, 0.06, 0.08), "#c9ccd1"),
        part("OutletL", "Cylinder", (-0.16, 0.45, 0), (0.1, 0.1, 0.1), "#f2b61b", rot=(0, 0, 90)),
        part("OutletR", "Cylinder", (0.16, 0.45, 0), (0.1, 0.1, 0.1), "#f2b61b", rot=(0, 0, 90)),
        part("Pumper", "Cylinder", (0, 0.4, 0.15), (0.13, 0.1, 0.13), "#f2b61b", rot=(90, 0, 0)),
    ])


def gas_cylinder_model(name="Model"):
    """An orange gas cylinder 1.17 m tall centred on its origin, with shoulder, collar and valve."""
    return group(name, [
        part("Body", "Cylinder", (0, -0.07, 0), (0.56, 0.9, 0.56), CYLINDER_ORANGE),
        part("Foot", "Cylinder", (0, -0.55, 0), (0.5, 0.07, 0.5), "#6b7078"),
        part("Shoulder", "Sphere", (0, 0.38, 0), (0.56, 0.3, 0.56), CYLINDER_ORANGE),
        part("Band", "Cylinder", (0, 0.1, 0), (0.57, 0.06, 0.57), "#f4f4f0"),
        part("Collar", "Cylinder", (0, 0.5, 0), (0.22, 0.1, 0.22), "#6b7078"),
        part("Valve", "Cylinder", (0, 0.56, 0), (0.08, 0.06, 0.08), "#c9a227"),
    ])


def bobbing_arrow(name, height, color=HIGHLIGHT, scale=1.0):
    """A warm pointer over something to act on, bobbing up and down."""
    return {"name": name, "position": [0, height, 0], "components": [
        {"type": "AnimationDriver", "animation": {"states": [{"name": "Bob", "length": 1.2, "loop": True, "tracks": [
            {"node": "Arrow", "property": "position", "keys": [[0, [0, 0, 0]], [0.6, [0, 0.3, 0]], [1.2, [0, 0, 0]]]}]}]}},
    ], "children": [dict(group("Arrow", [
        part("Shaft", "Cylinder", (0, 0.55, 0), (0.16, 0.5, 0.16), color, emissive="#806a00", shadows=False),
        part("Head", "Cone", (0, 0.1, 0), (0.42, 0.4, 0.42), color, emissive="#806a00", shadows=False, rot=(180, 0, 0)),
    ]), scale=[scale] * 3)]}


def drop_zone(name, tag, at, rot=(0, 0, 0), size=(1.8, 2.2, 1.8), active=False):
    """A drop volume: a trigger box with one child, its marker (a translucent column of light on a
    ground ring), and a minimap mark."""
    marker = group("Marker", [
        part("Ring", "Cylinder", (0, 0.02, 0), (1.7, 0.04, 1.7), HIGHLIGHT, emissive="#806a00", shadows=False, unlit=True),
        part("Column", "Cylinder", (0, 1.2, 0), (1.3, 2.4, 1.3), "#ffd40055", emissive="#332a00", shadows=False, unlit=True),
    ])
    node = {"name": name, "tag": tag, "position": list(at), "components": [
        {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, size[1] / 2, 0], "size": list(size),
                                            "isTrigger": True}},
        marker_fields("#ffd400", 1.3),
    ], "children": [marker]}
    if rot != (0, 0, 0):
        node["rotation"] = list(rot)
    if not active:
        node["active"] = False
    return node


def wheel(name, x, y, z, d=0.8, w=0.3):
    return group(name, [
        part("Tyre", "Cylinder", (0, 0, 0), (d, w, d), RUBBER, rot=(0, 0, 90)),
        part("Hub", "Cylinder", (0.02 if x > 0 else -0.02, 0, 0), (d * 0.5, w + 0.02, d * 0.5), "#c9ccd1", rot=(0, 0, 90)),
    ], (x, y, z))


def car():
    """A blue hatchback 4.2 m long that runs into the hydrant."""
    kids = [
        part("Body", "Box", (0, 0.55, 0), (1.8, 0.6, 4.1), "#2f6fb0"),
        part("Bonnet", "Box", (0, 0.8, 1.35), (1.7, 0.12, 1.3), "#2f6fb0"),
        part("Cabin", "Box", (0, 1.12, -0.35), (1.62, 0.62, 2.2), "#2f6fb0"),
        part("Windscreen", "Box", (0, 1.12, 0.77), (1.5, 0.5, 0.04), GLASS, rot=(-25, 0, 0)),
        part("RearWindow", "Box", (0, 1.12, -1.46), (1.45, 0.48, 0.04), GLASS),
        part("WindowL", "Box", (-0.82, 1.14, -0.35), (0.03, 0.42, 1.9), GLASS),
        part("WindowR", "Box", (0.82, 1.14, -0.35), (0.03, 0.42, 1.9), GLASS),
        part("BumperF", "Box", (0, 0.38, 2.08), (1.85, 0.22, 0.14), "#6b7078"),
        part("BumperR", "Box", (0, 0.38, -2.08), (1.85, 0.22, 0.14), "#6b7078"),
        part("LampL", "Box", (-0.62, 0.66, 2.06), (0.32, 0.14, 0.04), "#fff6d0", emissive="#fff2b0"),
        part("LampR", "Box", (0.62, 0.66, 2.06), (0.32, 0.14, 0.04), "#fff6d0", emissive="#fff2b0"),
        part("TailL", "Box", (-0.7, 0.7, -2.06), (0.26, 0.12, 0.04), FIRE_RED, emissive="#5a0c0f"),
        part("TailR", "Box", (0.7, 0.7, -2.06), (0.26, 0.12, 0.04), FIRE_RED, emissive="#5a0c0f"),
    ]
    for i, (x, z) in enumerate(((-0.85, 1.3), (0.85, 1.3), (-0.85, -1.3), (0.85, -1.3))):
        kids.append(wheel(f"Wheel{i}", x, 0.33, z, 0.66, 0.24))
    return kids


def utility_truck(name, pos, yaw, bed_children=()):
    """The city's utility truck: orange cab with a beacon, a flat bed with low sides, the tool box."""
    kids = [
        part("Chassis", "Box", (0, 0.7, -0.3), (1.6, 0.3, 6.2), STEEL),
        group("Cab", [
            part("Shell", "Box", (0, 1.05, 0), (2.2, 1.7, 1.8), "#f26b1b"),
            part("Roof", "Box", (0, 1.94, 0), (2.25, 0.08, 1.85), "#c9541a"),
            part("Windscreen", "Box", (0, 1.35, 0.91), (1.95, 0.75, 0.04), GLASS, emissive="#10202a"),
            part("WindowL", "Box", (-1.11, 1.35, 0.1), (0.04, 0.6, 1.0), GLASS),
            part("WindowR", "Box", (1.11, 1.35, 0.1), (0.04, 0.6, 1.0), GLASS),
            part("Stripe", "Box", (0, 0.7, 0.91), (2.21, 0.14, 0.05), "#f4f4f0"),
            part("Beacon", "Sphere", (0, 2.05, 0.3), (0.3, 0.22, 0.3), "#ffb000", emissive="#ff8a00"),
            part("LampL", "Box", (-0.75, 0.55, 0.92), (0.35, 0.18, 0.04), "#fff6d0", emissive="#fff2b0"),
            part("LampR", "Box", (0.75, 0.55, 0.92), (0.35, 0.18, 0.04), "#fff6d0", emissive="#fff2b0"),
            part("Bumper", "Box", (0, 0.35, 0.95), (2.25, 0.25, 0.15), "#6b7078"),
        ], (0, 0.2, 2.2)),
        group("Bed", [
            part("Floor", "Box", (0, 0, 0), (2.3, 0.12, 4.0), "#8d8a82"),
            part("SideL", "Box", (-1.12, 0.25, 0), (0.06, 0.4, 4.0), "#f26b1b"),
            part("SideR", "Box", (1.12, 0.25, 0), (0.06, 0.4, 4.0), "#f26b1b"),
            part("Tail", "Box", (0, 0.25, -1.98), (2.3, 0.4, 0.06), "#f26b1b"),
            part("ToolBox", "Box", (0, 0.35, 1.7), (2.2, 0.6, 0.5), "#6b7078"),
            part("Cone", "Cone", (0.7, 0.35, -1.3), (0.35, 0.6, 0.35), "#f26b1b"),
            *bed_children,
        ], (0, 1.0, -1.45)),
        {"name": "Solid", "layer": BUILDINGS, "position": [0, 1.1, -0.3], "components": [
            {"type": "ContactVolume", "fields": {"shape": "Box", "size": [2.3, 2.0, 6.4]}}]},
    ]
    for i, (x, z) in enumerate(((-1.0, 2.3), (1.0, 2.3), (-1.0, -2.2), (1.0, -2.2))):
        kids.append(wheel(f"Wheel{i}", x, 0.45, z, 0.9, 0.34))
    return group(name, kids, pos, (0, yaw, 0))


def shoulder_camera(level, name="PlayerCamera"):
    return {"name": name, "active": False, "position": [0, 3, -4], "components": [
        comp("Camera", fieldOfView=58, depth=6, farClipPlane=500, nearClipPlane=0.15),
        comp("ShoulderCamera", target=f"{level}/Person", distance=4.2, height=1.7, shoulder=0.5, pitch=16,
             smooth=0.35, lineOfSightMask=[BUILDINGS, VEHICLES]),
    ]}


def person_instance(level, picker, at=(0, 0, 0), yaw=0):
    node = {"prefab": "prefabs/Person.json", "name": "Person", "active": False, "position": list(at),
            "overrides": {
                ".": {"components": [comp("WalkController", viewCamera=f"{level}/PlayerCamera")]},
                "Picker": {"components": [comp("PickAndDrop", **picker)]},
            }}
    if yaw:
        node["rotation"] = [0, yaw, 0]
    return node


# ---------------------------------------------------------------- level 1, the broken hydrant

# On the avenue's east sidewalk (kerb at x = 6, top at 0.12 m).
KERB_TOP = 0.12
HYDRANT_AT = (7.2, KERB_TOP, 0)


def fallen_worker():
    """The worker by the hydrant, who falls over backwards when the water hits him."""
    return {"name": "Worker", "position": [8.4, KERB_TOP, 1.6], "rotation": [0, 215, 0], "components": [
        {"type": "AnimationDriver", "animation": {
            "parameters": ["isFall"],
            "states": [
                {"name": "Stand", "length": 0},
                {"name": "Fall", "length": 0.7, "tracks": [
                    {"node": "Figure", "property": "rotation", "keys": [[0, [0, 0, 0]], [0.5, [-70, 0, 0]], [0.7, [-86, 0, 0]]]},
                    {"node": "Figure", "property": "position", "keys": [[0, [0, 0, 0]], [0.7, [0, 0.16, -0.1]]]},
                    {"node": "Figure/ArmL", "property": "rotation", "keys": [[0, [0, 0, 0]], [0.7, [-150, 0, -20]]]},
                    {"node": "Figure/ArmR", "property": "rotation", "keys": [[0, [0, 0, 0]], [0.7, [-150, 0, 20]]]},
                ]},
            ],
            "transitions": [{"from": "Stand", "to": "Fall", "when": {"isFall": True}}],
        }},
    ], "children": [figure()]}


def water_jet():
    """The jet from the broken main. At rest it points down into the kerb (its drops die at once under
    the standing hydrant); the knock turns it to (121.24, 180, 0), which points the jet up and out
    over the road at about 60 degrees."""
    return {"name": "Water", "position": [HYDRANT_AT[0], KERB_TOP + 0.05, HYDRANT_AT[2]], "children": [
        {"name": "Jet", "rotation": [119.4, 0, 0], "components": [
            comp("ParticleEmitter", rate=240, maxParticles=600, speed=8.5, spread=6, lifetime=1.6, gravity=1,
                 size=0.2, color="#d8f0ffe6", collide=True, collidesWith=[0, BUILDINGS], hitTriggers=False),
        ], "children": [
            part("Gush", "Cylinder", (0, 0, 0.6), (0.16, 1.2, 0.16), "#e8f6ffb0", rot=(90, 0, 0), shadows=False,
                 emissive="#7a9ab0", unlit=True),
        ]},
    ]}


def kerb(name, x, z0, z1):
    """The sidewalk's kerb as a solid step (the town's sidewalks are drawn, not solid): what the
    person steps up onto in the on-foot levels."""
    return {"name": name, "position": [x, KERB_TOP / 2, (z0 + z1) / 2], "components": [
        {"type": "ContactVolume", "fields": {"shape": "Box", "size": [3, KERB_TOP, abs(z1 - z0)]}}]}


def level1():
    hydrant = group("Hydrant", [hydrant_model()], HYDRANT_AT)
    hydrant["components"] = [
        comp("PhysicsBody", mass=90, isKinematic=True, drag=3, angularDrag=3, centerOfMass=[0, 0.62, 0]),
        {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, 0.42, 0], "size": [0.36, 0.84, 0.36],
                                            "friction": 1.0}},
    ]
    new_hydrant = {"name": "NewHydrant", "tag": "Hydrant", "active": False, "position": [0, 0.06, -1.0],
                   "components": [
                       {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, 0.4, 0], "size": [3.6, 2.6, 2.0],
                                                           "isTrigger": True}},
                       marker_fields("#ffd400", 1.2),
                   ],
                   "children": [bobbing_arrow("Marker", 1.4), hydrant_model()]}
    truck = utility_truck("UtilityTruck", (3.2, 0, 9.5), 180, [new_hydrant])
    base = group("NewBase", [
        part("Plate", "Cylinder", (0, 0.015, 0), (0.6, 0.03, 0.6), "#c9ccd1"),
        part("Bolts", "Cylinder", (0, 0.04, 0), (0.46, 0.03, 0.46), "#6b7078"),
    ], HYDRANT_AT)
    base["active"] = False
    picker = dict(DropPoint="Level1/HydrantDrop", Cylinder="Level1/Water")
    car_node = {"name": "Car", "position": [3, 0, -32], "layer": VEHICLES, "components": [
        comp("PhysicsBody", mass=1200, isKinematic=True),
        {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, 0.45, 0], "size": [1.8, 0.5, 4.2]}},
        comp("PathFollower", path="Level1/CarPath", speed=9.6, turnSpeed=140),
    ], "children": car()}
    car_path = group("CarPath", [
        {"name": "P0", "position": [3, 0, -32]},
        {"name": "P1", "position": [3, 0, -10]},
        {"name": "P2", "position": [4.8, 0, -5.5]},
        {"name": "P3", "position": [7.15, 0, 1.2]},
    ])
    intro = {"name": "Intro", "components": [comp(
        "Level1CutScene", Worker="Level1/Worker", Hydrant="Level1/Hydrant", waterfall="Level1/Water",
        Player="Level1/Person", CylnderBase="Level1/NewBase",
        PickAbleHydrant="Level1/UtilityTruck/Bed/NewHydrant", PlayerCamera="Level1/PlayerCamera")],
        "children": [{"name": "IntroCam", "position": [0.2, 2.6, -7.2], "rotation": [10, 42, 0], "components": [
            comp("Camera", fieldOfView=50, depth=5, farClipPlane=500)]}]}
    return {"name": "Level1", "children": [
        group("BrokenMain", [
            part("Stub", "Cylinder", (0, 0.05, 0), (0.24, 0.1, 0.24), "#50555c"),
            part("Puddle", "Cylinder", (0.3, 0.006, -0.2), (2.6, 0.01, 2.2), "#7fb3d6aa", shadows=False),
        ], (HYDRANT_AT[0], KERB_TOP, HYDRANT_AT[2])),
        kerb("Kerb", 7.5, -30, 30),
        hydrant,
        water_jet(),
        fallen_worker(),
        car_node,
        car_path,
        truck,
        base,
        drop_zone("HydrantDrop", "DropPoint", HYDRANT_AT, size=(1.6, 2.2, 1.6)),
        person_instance("Level1", picker, (5.4, 0.05, 7.4)),
        shoulder_camera("Level1"),
        intro,
    ]}


# ---------------------------------------------------------------- level 10, the gas delivery round

def delivery_truck(cylinders):
    """The gas delivery truck, driven along its route by its PathFollower: a white cab with the
    driver, a closed cargo box whose rear door (the back lid) swings up over the roof, the gas
    cylinders standing inside, and the "Loader" sensor at the front bumper that the stop zones see."""
    lid = {"name": "LidHinge", "position": [0, 2.95, -3.25], "rotation": [0, 90, 0], "children": [
        {"name": "Lid", "children": [
            part("Door", "Box", (0, -0.9, 0), (0.06, 1.8, 2.3), "#e9eef2"),
            part("Handle", "Box", (-0.05, -1.5, 0.6), (0.05, 0.08, 0.3), "#6b7078"),
            part("Stripe", "Box", (-0.04, -1.2, 0), (0.04, 0.18, 2.31), CYLINDER_ORANGE),
        ]}]}
    driver = figure("Driver", vest="#2f6fb0", helmet="#2f6fb0")
    driver["position"] = [-0.45, 0.25, 0.0]
    body = group("Body", [
        part("Chassis", "Box", (0, 0.7, -0.4), (1.7, 0.3, 6.6), STEEL),
        group("Cab", [
            part("Shell", "Box", (0, 1.1, 0), (2.3, 1.8, 1.9), "#f4f4f0"),
            part("Roof", "Box", (0, 2.04, 0), (2.35, 0.08, 1.95), "#d9dde2"),
            part("Windscreen", "Box", (0, 1.45, 0.96), (2.0, 0.75, 0.04), GLASS, emissive="#10202a"),
            part("WindowL", "Box", (-1.16, 1.45, 0.15), (0.04, 0.6, 1.0), GLASS),
            part("WindowR", "Box", (1.16, 1.45, 0.15), (0.04, 0.6, 1.0), GLASS),
            part("Stripe", "Box", (0, 0.8, 0.96), (2.31, 0.16, 0.05), CYLINDER_ORANGE),
            part("LampL", "Box", (-0.78, 0.55, 0.97), (0.35, 0.18, 0.04), "#fff6d0", emissive="#fff2b0"),
            part("LampR", "Box", (0.78, 0.55, 0.97), (0.35, 0.18, 0.04), "#fff6d0", emissive="#fff2b0"),
            part("Bumper", "Box", (0, 0.35, 1.0), (2.35, 0.25, 0.15), "#6b7078"),
            driver,
        ], (0, 0.2, 2.25)),
        group("Cargo", [
            part("Floor", "Box", (0, 1.05, -1.2), (2.4, 0.1, 4.1), "#8d8a82"),
            part("WallL", "Box", (-1.18, 2.0, -1.2), (0.05, 1.9, 4.1), "#f4f4f0"),
            part("WallR", "Box", (1.18, 2.0, -1.2), (0.05, 1.9, 4.1), "#f4f4f0"),
            part("WallF", "Box", (0, 2.0, 0.83), (2.4, 1.9, 0.05), "#f4f4f0"),
            part("Roof", "Box", (0, 2.97, -1.2), (2.45, 0.06, 4.15), "#d9dde2"),
            part("BandL", "Box", (-1.21, 1.6, -1.2), (0.02, 0.35, 4.1), CYLINDER_ORANGE),
            part("BandR", "Box", (1.21, 1.6, -1.2), (0.02, 0.35, 4.1), CYLINDER_ORANGE),
            part("FlameL", "Sphere", (-1.22, 2.35, -1.2), (0.04, 0.6, 0.45), FIRE_RED, emissive="#3a0808"),
            part("FlameR", "Sphere", (1.22, 2.35, -1.2), (0.04, 0.6, 0.45), FIRE_RED, emissive="#3a0808"),
        ]),
        lid,
        *cylinders,
        {"name": "Sensor", "tag": "Loader", "position": [0, 1.0, 3.4], "components": [
            {"type": "ContactVolume", "fields": {"shape": "Box", "size": [1.6, 1.0, 0.6], "isTrigger": True}}]},
    ])
    for i, (x, z) in enumerate(((-1.0, 2.3), (1.0, 2.3), (-1.0, -2.4), (1.0, -2.4))):
        body["children"].append(wheel(f"Wheel{i}", x, 0.45, z, 0.9, 0.34))
    return {"name": "Truck", "position": [-3, 0, 12], "rotation": [0, 180, 0], "layer": VEHICLES, "components": [
        comp("PhysicsBody", mass=6500, isKinematic=True),
        {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, 1.55, -0.2], "size": [2.45, 2.9, 6.9]}},
        comp("PathFollower", path="Level10/Route", speed=6, turnSpeed=90),
        {"type": "MinimapMarker", "fields": {"color": "#f4f4f0", "size": 1.4, "rotateWithNode": True}},
    ], "children": [body]}


# The stops along the avenue's southbound lane, with the house each one serves (on the west side,
# its door toward the road).
STOPS = [(-14.0, "CylDropPoint"), (-42.0, "CylDropPoint"), (-70.0, "DropPoint")]
CARGO_SLOTS = [(0.45, -0.4), (-0.45, -1.2), (0.45, -2.0)]


def level10():
    cylinders = []
    for i, (x, z) in enumerate(CARGO_SLOTS):
        cylinders.append({"name": f"Cylinder{i + 1}", "tag": "Hydrant", "position": [x, 1.69, z], "components": [
            {"type": "ContactVolume", "enabled": False, "fields": {"shape": "Box", "size": [2.0, 2.4, 2.0],
                                                                   "isTrigger": True}},
        ], "children": [bobbing_arrow("Marker", 0.72, scale=0.7), gas_cylinder_model()]})
    stops, houses, drops = [], [], []
    colors = [("#d9c8a9", "#8c3b2f"), ("#c9d6df", "#3f4a5a"), ("#e2b8a4", "#5b4636")]
    for i, (z, tag) in enumerate(STOPS):
        n = i + 1
        drop_name = "FinalDrop" if tag == "DropPoint" else f"Drop{n}"
        stops.append({"name": f"Stop{n}", "position": [-3, 1, z], "components": [
            {"type": "ContactVolume", "fields": {"shape": "Box", "size": [4, 2, 1.2], "isTrigger": True}},
            comp("Stoper", BacLid="Level10/Truck/Body/LidHinge/Lid", Cylinder=f"Level10/Truck/Body/Cylinder{n}",
                 Player="Level10/Person", PlayerPoint=f"Level10/Stops/Stop{n}/PlayerPoint",
                 TruckCam="Level10/TruckCam", PlayerCam="Level10/PlayerCamera",
                 LoaderMan="Level10/Truck/Body/Cab/Driver", DropPoint=f"Level10/Deliveries/{drop_name}"),
        ], "children": [{"name": "PlayerPoint", "position": [-2.4, -0.95, 11.2], "rotation": [0, 160, 0]}]})
        wall, roof = colors[i]
        houses.append(house(f"House{n}", -18.5, z + 6, 8, 7.5, 4.2, wall, roof, 90))
        houses.append(group(f"Path{n}", [
            part("Slabs", "Box", (0, 0.03, 0), (4.6, 0.06, 1.4), "#b5b1a8", shadows=False)], (-12.2, 0, z + 6)))
        drops.append(drop_zone(drop_name, tag, (-12.4, 0.06, z + 6), size=(2.0, 2.2, 2.0)))
    route = group("Route", [{"name": f"W{i}", "position": [-3, 0, z]} for i, z in enumerate((12, 6, -95))])
    picker = dict(DropPoint="Level10/Deliveries", Cylinder="Level10/Truck/Body/Cylinder3", Player="Level10/Person",
                  PlayerCamera="Level10/PlayerCamera", Loader="Level10/Truck", LoaderCamera="Level10/TruckCam",
                  LoaderMan="Level10/Truck/Body/Cab/Driver", BacLid="Level10/Truck/Body/LidHinge/Lid")
    deliveries = group("Deliveries", drops)
    deliveries["active"] = False
    return {"name": "Level10", "children": [
        delivery_truck(cylinders),
        kerb("Kerb", -7.5, 20, -90),
        route,
        group("Stops", stops),
        group("Houses", houses),
        deliveries,
        person_instance("Level10", picker),
        shoulder_camera("Level10"),
        {"name": "TruckCam", "position": [0, 6, 20], "components": [
            comp("Camera", fieldOfView=55, depth=5, farClipPlane=600),
            comp("FollowCamera", target="Level10/Truck", distance=11, height=3.0, Angle=20, smooth=0.5,
                 lineOfSightMask=[BUILDINGS]),
        ]},
    ]}


# ---------------------------------------------------------------- the play scene's shared on-foot parts

def onfoot_controls():
    """The on-foot panel: the thumb stick where the left thumb rests, the Hold switch on the right
    (shown only where it can act; Space or the gamepad's A flips it too)."""
    label = lambda text, size=24, color="#ffffff": {"name": "Label", "components": [
        {"type": "UiText", "fields": {"text": text, "fontSize": size, "color": color}}]}
    return {"name": "OnFoot", "active": False, "components": [
        ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0])], "children": [
        {"name": "Stick", "components": [
            ui_rect(anchorMin=[0, 0], anchorMax=[0, 0], pivot=[0, 0], size=[230, 230], offset=[40, 36]),
            {"type": "UiImage", "fields": {"color": "#00000000"}},
            comp("OnScreenJoystick", radius=95, deadZone=0.12),
        ]},
        {"name": "Hold", "active": False, "components": [
            ui_rect(anchorMin=[1, 0], anchorMax=[1, 0], pivot=[1, 0], size=[200, 120], offset=[-48, 56]),
            {"type": "UiImage", "fields": {"color": "#1c2532d9"}},
            {"type": "UiToggle", "fields": {"checkmark": "Canvas/Controls/OnFoot/Hold/On"}},
            comp("KeyToggle", key="Space"),
        ], "children": [
            {"name": "On", "components": [
                ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[-12, -12]),
                {"type": "UiImage", "fields": {"color": "#3f9a4ae6"}},
            ]},
            {"name": "Label", "components": [
                ui_rect(anchorMin=[0, 0.45], anchorMax=[1, 1], size=[0, 0]),
                {"type": "UiText", "fields": {"text": "HOLD", "fontSize": 34, "color": "#f2b61b"}}]},
            {"name": "Hint", "components": [
                ui_rect(anchorMin=[0, 0], anchorMax=[1, 0.45], size=[0, 0]),
                {"type": "UiText", "fields": {"text": "on: carry  off: put down", "fontSize": 18,
                                              "color": "#ffffff"}}]},
        ]},
    ]}


def fader():
    """A black screen over the world that the intros fade in ("FadeIN") and out ("FadeOut")."""
    return {"name": "Fader", "components": [
        ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0]),
        {"type": "UiImage", "fields": {"color": "#000000", "raycastTarget": False}},
        {"type": "UiGroup", "fields": {"alpha": 0}},
        {"type": "AnimationDriver", "animation": {
            "parameters": ["FadeIN", "FadeOut"],
            "states": [
                {"name": "Clear", "length": 0, "tracks": [{"property": "alpha", "keys": [[0, 0]]}]},
                {"name": "In", "length": 1, "tracks": [{"property": "alpha", "keys": [[0, 0], [1, 1]]}]},
                {"name": "Out", "length": 1, "tracks": [{"property": "alpha", "keys": [[0, 1], [1, 0]]}]},
            ],
            "transitions": [
                {"to": "In", "when": {"FadeIN": True}},
                {"to": "Out", "when": {"FadeOut": True}},
            ],
        }},
    ]}


def level_instance(n, site):
    """The level placed in the play scene, with its references to the scene's shared parts."""
    hold = {"Person/Picker": {"components": [comp("PickAndDrop", Hold="Canvas/Controls/OnFoot/Hold")]}}
    if n == 1:
        hold["Intro"] = {"components": [comp("Level1CutScene", fader="Canvas/Fader", Map="Minimap",
                                             crane_vehicle="Town/ParkedCrane",
                                             PlayerControls="Canvas/Controls/OnFoot")]}
    else:
        for i in range(len(STOPS)):
            hold[f"Stops/Stop{i + 1}"] = {"components": [comp("Stoper", PlayerControls="Canvas/Controls/OnFoot")]}
    return {"prefab": f"prefabs/levels/Level{n}.json", "name": f"Level{n}", "active": False,
            "position": list(site), "overrides": hold}


SITES = {1: (0, 0, 40), 10: (0, 0, -30)}


def outputs():
    return {
        "prefabs/Person.json": person(),
        "prefabs/levels/Level1.json": level1(),
        "prefabs/levels/Level10.json": level10(),
    }
