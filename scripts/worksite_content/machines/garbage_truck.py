"""The garbage truck: an orange cab and body on four wheels, a steel hopper at the back with a lifter
that raises a bin over it and tips it, a lid over the hopper, and a body that tips up to empty the
load. `parking` on the root plays the two stops; its animation states are "truckload 1" (the bin goes
up and is emptied), "truckloadback" (it comes down again) and "garbagedrop" (the body tips the load
out behind the truck). The side camera (CamRig/SideCam) is on while the animations play; parking
turns CamRig to the side view. The pointer on the roof aims at the bin until the bin is emptied, then
the dump pointer takes over."""
from ..nodes import CHROME, GLASS, STEEL, comp, group, instance, part
from ..road_vehicle import bumpers, cab, lights, vehicle, mudguard

PREFAB = "prefabs/machines/GarbageTruck.json"
DISPLAY_NAME = "garbage truck"  # as the player knows it
FOLLOW_VIEW = (15, 3.0, 14)  # the play camera: distance, aim height, pitch (and side), tool in view
ORANGE = "#f26b1b"
ORANGE_DARK = "#c9541a"
BIN = "#2f7a3a"
BAGS = ("#2b2d30", "#3c5a3a", "#44474c")
HIGHLIGHT = "#ffcc00"
HIGHLIGHT_GLOW = "#806600"

HOPPER_LOAD = [0, 2.15, -3.65]
DUMPED = [0, 0.35, -7.2]


def wheelie_bin(name, pos=(0, 0, 0), active=True):
    node = group(name, [
        part("Tub", "Box", (0, 0.55, 0), (0.75, 1.1, 0.8), BIN),
        part("Lid", "Box", (0, 1.13, -0.03), (0.8, 0.07, 0.86), "#255f2e"),
        part("Handle", "Box", (0, 1.05, -0.45), (0.6, 0.06, 0.06), STEEL),
        part("WheelL", "Cylinder", (-0.3, 0.1, -0.35), (0.2, 0.06, 0.2), "#1d1e20", rot=(0, 0, 90)),
        part("WheelR", "Cylinder", (0.3, 0.1, -0.35), (0.2, 0.06, 0.2), "#1d1e20", rot=(0, 0, 90)),
    ], pos)
    if not active:
        node["active"] = False
    return node


def bags(name, active=False):
    kids = [part(f"Bag{i}", "Sphere", (x, y, z), (s, s * 0.85, s), BAGS[i % 3])
            for i, (x, y, z, s) in enumerate(((-0.5, 0, 0.1, 0.8), (0.4, 0.05, -0.1, 0.9), (0, 0.3, 0.2, 0.7),
                                               (0.1, 0, -0.45, 0.75), (-0.3, 0.25, -0.3, 0.6)))]
    node = group(name, kids, HOPPER_LOAD)
    if not active:
        node["active"] = False
    return node


def pointer(name, component, active=True):
    node = {"name": name, "position": [0, 4.6, 1.0], "components": [component], "children": [
        part("Arrow", "Cone", (0, 0, 0.5), (0.6, 1.4, 0.6), HIGHLIGHT, emissive=HIGHLIGHT_GLOW, shadows=False,
             rot=(90, 0, 0)),
        part("Tail", "Box", (0, 0, -0.35), (0.25, 0.18, 0.7), HIGHLIGHT, emissive=HIGHLIGHT_GLOW, shadows=False),
    ]}
    if not active:
        node["active"] = False
    return node


def animation():
    def rot(path, keys):
        return {"node": path, "property": "rotation", "keys": [[t, list(v)] for t, v in keys]}

    def pos(path, keys):
        return {"node": path, "property": "position", "keys": [[t, list(v)] for t, v in keys]}

    def scale(path, keys):
        return {"node": path, "property": "scale", "keys": [[t, [v, v, v]] for t, v in keys]}

    def active(path, keys):
        return {"node": path, "property": "active", "keys": [[t, v] for t, v in keys]}

    lifted = (170, 0, 0)  # up from behind and over the hopper, tipped
    return {
        "default": "drive",
        "states": [
            {"name": "drive", "length": 0},
            {"name": "truckload 1", "length": 4, "tracks": [
                active("CamRig/SideCam", [(0, True)]),
                rot("Lifter", [(0, (0, 0, 0)), (0.4, (0, 0, 0)), (2.4, lifted), (4, lifted)]),
                pos("Garbage", [(0, HOPPER_LOAD)]),
                scale("Garbage", [(0, 0.01), (1.9, 0.01), (2.8, 1.0)]),
            ]},
            {"name": "truckloadback", "length": 4, "tracks": [
                active("CamRig/SideCam", [(0, True), (3.95, False)]),
                rot("Lifter", [(0, lifted), (0.5, lifted), (2.8, (0, 0, 0))]),
                active("BinPointer", [(0, True), (3.9, False)]),
                active("DumpPointer", [(0, False), (3.9, True)]),
            ]},
            {"name": "garbagedrop", "length": 6, "tracks": [
                active("CamRig/SideCam", [(0, True)]),
                active("DumpPointer", [(0, False)]),
                rot("Body", [(0, (0, 0, 0)), (2.5, (-38, 0, 0)), (6, (-38, 0, 0))]),
                rot("Hopper/Gate", [(0, (0, 0, 0)), (1.5, (0, 0, 0)), (2.5, (-70, 0, 0))]),
                pos("Garbage", [(0, HOPPER_LOAD), (2.0, HOPPER_LOAD), (3.2, DUMPED)]),
                scale("Garbage", [(0, 0.6), (2.0, 0.6), (3.2, 1.7)]),
            ]},
        ],
    }


def build():
    body = group("Body", [
        part("Box", "Box", (0, 1.25, 2.3), (2.5, 2.5, 4.6), ORANGE),
        part("Roof", "Box", (0, 2.54, 2.3), (2.3, 0.08, 4.4), ORANGE_DARK),
        part("Band", "Box", (0, 0.55, 2.3), (2.54, 0.18, 4.6), "#f4f4f0"),
        *[part(f"Rib{i}", "Box", (0, 1.25, 0.6 + i * 0.85), (2.56, 2.3, 0.1), ORANGE_DARK) for i in range(5)],
    ], (0, 1.2, -3.2))
    hopper = group("Hopper", [
        part("Tub", "Box", (0, 1.55, -3.65), (2.4, 1.1, 0.9), STEEL),
        part("Lip", "Box", (0, 2.12, -4.12), (2.4, 0.1, 0.1), CHROME),
        group("Gate", [part("Plate", "Box", (0, -0.6, -0.05), (2.3, 1.2, 0.08), "#50555c")], (0, 2.1, -4.15)),
    ])
    lifter = group("Lifter", [
        part("ArmL", "Box", (-0.75, -0.6, -0.3), (0.12, 1.3, 0.12), CHROME, rot=(-25, 0, 0)),
        part("ArmR", "Box", (0.75, -0.6, -0.3), (0.12, 1.3, 0.12), CHROME, rot=(-25, 0, 0)),
        part("Shaft", "Cylinder", (0, 0, 0), (0.16, 1.7, 0.16), STEEL, rot=(0, 0, 90)),
        part("Cradle", "Box", (0, -1.15, -0.62), (1.0, 0.12, 0.12), STEEL),
        wheelie_bin("BinOnLifter", (0, -1.2, -1.05), active=False),
    ], (0, 2.25, -4.2))
    cam_rig = group("CamRig", [{"name": "SideCam", "active": False, "position": [-1.5, 3.8, 13.5], "rotation": [10, 180, 0],
                                "components": [comp("Camera", fieldOfView=55, depth=5, farClipPlane=600)]}])
    kids = [
        part("Chassis", "Box", (0, 0.85, -0.3), (1.6, 0.35, 7.8), STEEL),
        cab((0, 1.05, 2.95), 2.5, 2.05, 1.9, ORANGE, ORANGE_DARK),
        *bumpers(4.0, -4.25, 2.5),
        *lights(3.92, -4.22, 2.5, 1.35, 0.95),
        part("Beacon", "Sphere", (0.8, 3.15, 2.7), (0.25, 0.2, 0.25), "#ff8a00", emissive="#ff6a00"),
        *[mudguard(f"Guard{i}", x, z) for i, (x, z) in enumerate(((-1.05, 2.9), (1.05, 2.9), (-1.05, -1.7), (1.05, -1.7)))],
        body, hopper, lifter, bags("Garbage"),
        part_node("Cover", [part("Lid", "Box", (0, 2.2, -3.65), (2.45, 0.1, 0.95), ORANGE_DARK)], active=False),
        cam_rig,
        pointer("BinPointer", comp("smoothfollow", damping=6)),
        pointer("DumpPointer", comp("LookAtTargetController", damping=6), active=False),
    ]
    root = vehicle("GarbageTruck", "Player", 9000, (2.5, 2.4, 8.3), (0, 1.9, -0.1),
                   [("FL", (-1.05, 0.5, 2.9)), ("FR", (1.05, 0.5, 2.9)), ("RL", (-1.05, 0.5, -1.7)),
                    ("RR", (1.05, 0.5, -1.7))], kids, "#f26b1b", max_speed=45)
    root["components"].append({"type": "AnimationDriver", "animation": animation()})
    root["components"].append(comp("parking", animator="GarbageTruck", drumtruck="GarbageTruck/Lifter/BinOnLifter",
                                   garbage="GarbageTruck/Garbage", cam="GarbageTruck/CamRig",
                                   cover="GarbageTruck/Cover"))
    return root


def part_node(name, children, active=True):
    node = group(name, children)
    if not active:
        node["active"] = False
    return node


def place(pos, stops, dump_target, rot=None, name=None):
    """The truck at `pos`; `stops` fills parking's references to the level's objects (P2, the
    instruction panel, the dirt), `dump_target` is what the dump pointer aims at (paths of the level)."""
    return instance(PREFAB, name=name, pos=pos, rot=rot, overrides={
        ".": {"components": [comp("parking", **stops)]},
        "DumpPointer": {"components": [comp("LookAtTargetController", Target=dump_target)]}})
