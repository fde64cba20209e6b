#!/usr/bin/env python3
"""Writes the game's generated content: prefabs built from primitives.

  prefabs/Town.json          the one shared map every level plays in: roads, junctions, houses, the
                             hospital, the fire house, the dump, the farm, the workshop, the crane yard
                             and the shipyard quay. Buildings are solid on layer 8 (the follow camera's
                             line of sight treats it as blocking); the ground is a solid box on layer 0.
  prefabs/Excavator.json     the tracked excavator: tracks driven by the driving controller, turntable,
                             boom, stick and bucket moved by ExcavatorControl, the bucket marker and the
                             pick detector at the bucket.
  prefabs/levels/Level2.json the tree removal level; Level4.json the street light level.
  prefabs/Person.json, prefabs/levels/Level1.json, Level10.json
                             the person on foot and the on-foot levels (scripts/onfoot_levels.py).
  images/ui/shine.png        the soft light band that sweeps over the main menu's play button.

Coordinates: metres, Y up, Z forward (north). The output is deterministic: run it again after a change
(python3 scripts/make_content.py) and commit what it writes.
"""
import json
import math
import random
import struct
import sys
import zlib
from pathlib import Path

BUILDINGS = 8  # physics layer of solid scenery


def mat(color, emissive=None, unlit=False):
    fields = {"color": color}
    if emissive:
        fields["emissive"] = emissive
    if unlit:
        fields["unlit"] = True
    return {"type": "RenderMaterial", "fields": fields}


def part(name, mesh, pos, scale, color, rot=(0, 0, 0), solid=False, shadows=True, **extra):
    comps = [{"type": "MeshRenderer", "fields": {"mesh": mesh, "castShadows": shadows}}, mat(color, **extra)]
    node = {"name": name, "position": list(pos), "scale": list(scale), "components": comps}
    if rot != (0, 0, 0):
        node["rotation"] = list(rot)
    if solid:
        node["layer"] = BUILDINGS
        comps.append({"type": "ContactVolume", "fields": {"shape": "Box"}})
    return node


def group(name, children, pos=(0, 0, 0), rot=(0, 0, 0)):
    node = {"name": name, "position": list(pos), "children": children}
    if rot != (0, 0, 0):
        node["rotation"] = list(rot)
    return node


ROAD = "#3a3d42"
SIDEWALK = "#a7a39a"
MARK = "#e8e4d0"
GRASS = "#5f8f45"


def road(name, x0, z0, x1, z1, width=12):
    """A straight road from (x0, z0) to (x1, z1) along X or Z, with sidewalks and centre marks."""
    along_x = z0 == z1
    length = abs(x1 - x0) if along_x else abs(z1 - z0)
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    sx, sz = (length, width) if along_x else (width, length)
    kids = [part("Asphalt", "Box", (0, 0.02, 0), (sx, 0.04, sz), ROAD, shadows=False)]
    for side in (-1, 1):
        off = side * (width / 2 + 1.5)
        pos = (0, 0.06, off) if along_x else (off, 0.06, 0)
        ssz = (length, 0.12, 3) if along_x else (3, 0.12, length)
        kids.append(part("Sidewalk" + ("L" if side < 0 else "R"), "Box", pos, ssz, SIDEWALK, shadows=False))
    n = int(length // 8)
    for i in range(n):
        t = -length / 2 + 4 + i * 8
        pos = (t, 0.045, 0) if along_x else (0, 0.045, t)
        ssz = (3.5, 0.01, 0.25) if along_x else (0.25, 0.01, 3.5)
        kids.append(part(f"Mark{i}", "Box", pos, ssz, MARK, shadows=False))
    return group(name, kids, (cx, 0, cz))


def house(name, x, z, w, d, h, color, roof, rot=0):
    kids = [
        part("Walls", "Box", (0, h / 2, 0), (w, h, d), color, solid=True),
        part("Roof", "Wedge", (0, h + 0.9, d / 4), (w + 0.4, 1.8, d / 2 + 0.2), roof, rot=(0, 0, 0)),
        part("RoofBack", "Wedge", (0, h + 0.9, -d / 4), (w + 0.4, 1.8, d / 2 + 0.2), roof, rot=(0, 180, 0)),
        part("Door", "Box", (0, 1.1, d / 2 + 0.03), (1.1, 2.2, 0.08), "#6b4a2f"),
        part("WindowL", "Box", (-w / 4, h * 0.6, d / 2 + 0.03), (1.2, 1.0, 0.06), "#9fc6e0", emissive="#1c2a33"),
        part("WindowR", "Box", (w / 4, h * 0.6, d / 2 + 0.03), (1.2, 1.0, 0.06), "#9fc6e0", emissive="#1c2a33"),
    ]
    return group(name, kids, (x, 0, z), (0, rot, 0))


def tree(name, x, z, h=5.0):
    return group(name, [
        part("Trunk", "Cylinder", (0, h * 0.35, 0), (0.35, h * 0.7, 0.35), "#6b4a2f"),
        part("Crown", "Sphere", (0, h * 0.8, 0), (2.6, 2.8, 2.6), "#3f7a34"),
    ], (x, 0, z))


def lamp(name, x, z):
    return group(name, [
        part("Pole", "Cylinder", (0, 2.5, 0), (0.16, 5, 0.16), "#50555c"),
        part("Head", "Box", (0, 5.05, 0.35), (0.35, 0.15, 0.9), "#50555c"),
        part("Bulb", "Sphere", (0, 4.95, 0.6), (0.3, 0.2, 0.3), "#fff2c0", emissive="#a08a40"),
    ], (x, 0, z))


def big_building(name, x, z, w, d, h, color, extra=()):
    kids = [part("Walls", "Box", (0, h / 2, 0), (w, h, d), color, solid=True)]
    kids.extend(extra)
    return group(name, kids, (x, 0, z))


def town():
    rnd = random.Random(7)
    nodes = []
    ground = {
        "name": "Ground",
        "position": [0, -0.5, 0],
        "components": [{"type": "ContactVolume", "fields": {"shape": "Box", "size": [600, 1, 600]}}],
        "children": [part("Grass", "Plane", (0, 0.5, 0), (600, 1, 600), GRASS, shadows=False)],
    }
    nodes.append(ground)

    roads = [
        road("AvenueNS", 0, -210, 0, 210),
        road("StreetEW", -210, 0, 210, 0),
        road("RingNorth", -120, 120, 120, 120),
        road("RingSouth", -120, -120, 120, -120),
        road("RingEast", 120, -120, 120, 120),
        road("RingWest", -120, -120, -120, 120),
    ]
    nodes.append(group("Roads", roads))

    palette = ["#d9c8a9", "#c9d6df", "#e2b8a4", "#cfd8b0", "#e8e0cc", "#b9c4d6"]
    roofs = ["#8c3b2f", "#5b4636", "#3f4a5a", "#7a5230"]
    houses = []
    i = 0
    # Houses face the ring roads from the inside, leaving the landmark corners free.
    for z in range(-90, 100, 22):
        for x, rot in ((-102, 90), (102, -90)):
            if abs(z) < 20 or abs(z) > 85:
                continue
            houses.append(house(f"House{i}", x, z, rnd.uniform(7, 9), rnd.uniform(7, 9), rnd.uniform(3.5, 5),
                                rnd.choice(palette), rnd.choice(roofs), rot))
            i += 1
    for x in range(-80, 90, 24):
        for z, rot in ((102, 180), (-102, 0)):
            if abs(x) < 25:
                continue
            houses.append(house(f"House{i}", x, z, rnd.uniform(7, 9), rnd.uniform(7, 9), rnd.uniform(3.5, 5),
                                rnd.choice(palette), rnd.choice(roofs), rot))
            i += 1
    nodes.append(group("Houses", houses))

    trees, lamps = [], []
    for k, z in enumerate(range(-190, 200, 30)):
        if abs(z) < 15:
            continue
        trees.append(tree(f"Tree{k}", -10.5, z, 4.5 + (k % 3) * 0.6))
        lamps.append(lamp(f"Lamp{k}", 9.5, z + 12))
    nodes.append(group("Trees", trees))
    nodes.append(group("StreetLights", lamps))

    cross = [
        part("CrossV", "Box", (0, 9.5, 9.06), (1.2, 4, 0.1), "#d8262e", emissive="#5a0c0f"),
        part("CrossH", "Box", (0, 9.5, 9.07), (4, 1.2, 0.1), "#d8262e", emissive="#5a0c0f"),
        part("Canopy", "Box", (0, 3.2, 11), (10, 0.3, 4), "#e9eef2"),
    ]
    landmarks = [
        big_building("Hospital", 60, 60, 30, 18, 12, "#eef2f5", cross),
        big_building("FireHouse", -60, 60, 24, 16, 8, "#b8352e", [
            part("GateL", "Box", (-5, 2.5, 8.05), (6, 5, 0.1), "#e7e2d6"),
            part("GateR", "Box", (5, 2.5, 8.05), (6, 5, 0.1), "#e7e2d6"),
            part("Tower", "Box", (10, 9, -4), (4, 18, 4), "#9c2c26", solid=True),
        ]),
        big_building("Workshop", 60, -60, 26, 20, 9, "#7f8c99", [
            part("Door", "Box", (0, 3.5, 10.05), (10, 7, 0.1), "#cfd4d9"),
            part("Sign", "Box", (0, 8, 10.1), (8, 1.2, 0.1), "#f2b233", emissive="#4a360f"),
        ]),
        group("CraneYard", [
            part("Pad", "Box", (0, 0.05, 0), (40, 0.1, 30), "#8d8a82", shadows=False),
            part("ContainerA", "Box", (-12, 1.3, -8), (6, 2.6, 2.5), "#2f6fb0", solid=True),
            part("ContainerB", "Box", (-12, 3.9, -8), (6, 2.6, 2.5), "#c0432f", solid=True),
            part("ContainerC", "Box", (12, 1.3, 8), (6, 2.6, 2.5), "#3f8f4f", solid=True),
        ], (-60, 0, -60)),
        group("Dump", [
            part("Pad", "Box", (0, 0.05, 0), (40, 0.1, 40), "#6f5b44", shadows=False),
            part("MoundA", "Sphere", (-8, 0, -6), (14, 6, 12), "#7c6a4f", solid=True),
            part("MoundB", "Sphere", (8, 0, 6), (10, 4, 10), "#6e6048", solid=True),
            part("Fence", "Box", (0, 1, -20), (40, 2, 0.2), "#9a9a92", solid=True),
        ], (160, 0, -160)),
        group("Farm", [
            part("Field", "Box", (0, 0.03, 10), (50, 0.06, 30), "#b59c4a", shadows=False),
            part("Barn", "Box", (-12, 4, -14), (14, 8, 10), "#9b2f24", solid=True),
            part("BarnRoof", "Wedge", (-12, 9.2, -11.5), (14.4, 2.4, 5.2), "#4a3b30"),
            part("BarnRoofBack", "Wedge", (-12, 9.2, -16.5), (14.4, 2.4, 5.2), "#4a3b30", rot=(0, 180, 0)),
            part("Silo", "Cylinder", (6, 6, -16), (5, 12, 5), "#c7c9c4", solid=True),
        ], (-160, 0, -160)),
        group("Shipyard", [
            part("Quay", "Box", (0, 0.4, 0), (120, 0.8, 20), "#7d7a73", solid=True),
            part("Water", "Plane", (0, -0.2, 60), (240, 1, 100), "#2f5f85", shadows=False, unlit=False),
            part("Bollard0", "Cylinder", (-30, 1.2, 9), (0.6, 0.8, 0.6), "#2b2b2b"),
            part("Bollard1", "Cylinder", (30, 1.2, 9), (0.6, 0.8, 0.6), "#2b2b2b"),
        ], (0, 0, 222)),
    ]
    nodes.append(group("Landmarks", landmarks))

    return {"name": "Town", "children": nodes}


# ---------------------------------------------------------------- the tracked excavator

PAINT = "#f2b314"
PAINT_DARK = "#c28f10"
STEEL = "#3b3e44"
RUBBER = "#1d1e20"
GLASS = "#86b4cf"
CHROME = "#c9ccd1"


def comp(type_, **fields):
    return {"type": type_, "fields": fields}


def joint(name, pos, rot, children, components=()):
    node = {"name": name, "position": list(pos), "rotation": list(rot), "children": children}
    if components:
        node["components"] = list(components)
    return node


def track(name, x):
    kids = [part("Belt", "Box", (0, 0.45, 0), (0.6, 0.9, 3.7), RUBBER)]
    for i, z in enumerate((-1.5, -0.75, 0, 0.75, 1.5)):
        kids.append(part(f"Roller{i}", "Cylinder", (0, 0.45, z), (0.75, 0.64, 0.75), STEEL, rot=(0, 0, 90)))
    for i in range(9):
        kids.append(part(f"Shoe{i}", "Box", (0, 0.92, -1.6 + 0.4 * i), (0.62, 0.05, 0.2), "#2a2b2e"))
    return group(name, kids, (x, 0, 0))


def excavator():
    """Joint frames: the boom, stick and bucket joints have their local X along the arm and pitch
    about their local Z (positive raises the tip), which is what ExcavatorControl tests."""
    bucket = joint("BucketJoint", (2.4, 0, 0), (0, 0, -30), [
        part("Shell", "Box", (0.35, -0.25, 0), (0.7, 0.5, 0.95), STEEL),
        part("Lip", "Wedge", (0.75, -0.45, 0), (0.95, 0.2, 0.4), STEEL, rot=(0, 90, 0)),
        part("Hinge", "Cylinder", (0, 0, 0), (0.34, 1.0, 0.34), CHROME, rot=(90, 0, 0)),
        *[part(f"Tooth{i}", "Cone", (0.95, -0.5, -0.36 + 0.18 * i), (0.1, 0.25, 0.1), CHROME, rot=(0, 0, -90))
          for i in range(5)],
        {"name": "Tip", "position": [0.8, -0.45, 0]},
        {"name": "PickDetector", "position": [0.5, -0.3, 0], "components": [
            {"type": "ContactVolume", "fields": {"shape": "Sphere", "radius": 0.75, "isTrigger": True}},
            comp("ExcPickDetector", Arm="Excavator/Body/BoomJoint/StickJoint/BucketJoint/Shell"),
        ]},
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
    body = joint("Body", (0, 1.05, 0), (0, 0, 0), [
        part("Deck", "Box", (0, 0.05, -0.5), (2.5, 0.14, 3.4), STEEL),
        part("House", "Box", (0.3, 0.6, -0.4), (1.9, 1.0, 2.6), PAINT),
        part("Counterweight", "Box", (0, 0.55, -1.9), (2.5, 0.95, 0.7), PAINT_DARK),
        part("Hood", "Box", (0.3, 1.15, -1.0), (1.7, 0.14, 1.3), PAINT_DARK),
        part("Exhaust", "Cylinder", (0.75, 1.5, -1.2), (0.1, 0.6, 0.1), STEEL),
        part("Beacon", "Sphere", (0.75, 1.3, -0.2), (0.22, 0.22, 0.22), "#ff8a00", emissive="#ff6a00"),
        group("Cab", [
            part("Shell", "Box", (0, 0.9, 0), (0.95, 1.75, 1.25), PAINT),
            part("Roof", "Box", (0, 1.8, 0), (1.0, 0.08, 1.32), PAINT_DARK),
            part("Windscreen", "Box", (0, 1.1, 0.63), (0.8, 1.1, 0.03), GLASS, emissive="#10202a"),
            part("SideWindowL", "Box", (-0.48, 1.15, 0.05), (0.03, 0.9, 0.95), GLASS),
            part("SideWindowR", "Box", (0.48, 1.15, 0.05), (0.03, 0.9, 0.95), GLASS),
        ], (-0.75, 0.1, 0.5)),
        boom,
    ])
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
            group("Tracks", [
                track("TrackL", -1.05), track("TrackR", 1.05),
                part("Frame", "Box", (0, 0.6, 0), (1.5, 0.45, 2.2), STEEL),
                part("SlewRing", "Cylinder", (0, 0.95, 0), (1.5, 0.2, 1.5), STEEL),
                part("DozerBlade", "Box", (0, 0.35, 2.1), (2.6, 0.6, 0.18), PAINT_DARK),
            ]),
            body,
            part("BucketMarker", "Cylinder", (0, 0, 6), (0.9, 0.03, 0.9), "#ff3b30", shadows=False,
                 emissive="#ff3b30", unlit=True),
        ],
    }
    return root


# ---------------------------------------------------------------- levels 2 and 4

def marker_fields(color, size=1.2):
    return {"type": "MinimapMarker", "fields": {"color": color, "size": size}}


def truck(name, pos, yaw):
    kids = [
        part("Chassis", "Box", (0, 0.85, -0.2), (1.5, 0.35, 6.6), STEEL),
        group("Cab", [
            part("Shell", "Box", (0, 1.0, 0), (2.3, 1.9, 1.7), "#2f5fb8"),
            part("Windscreen", "Box", (0, 1.35, 0.86), (2.0, 0.85, 0.03), GLASS, emissive="#10202a"),
        ], (0, 1.0, 2.3)),
        part("Bed", "Box", (0, 1.25, -1.2), (2.4, 0.2, 4.4), "#7d4a2a"),
        part("SideL", "Box", (-1.15, 1.7, -1.2), (0.1, 0.8, 4.4), "#b0562c"),
        part("SideR", "Box", (1.15, 1.7, -1.2), (0.1, 0.8, 4.4), "#b0562c"),
        part("Tail", "Box", (0, 1.7, -3.35), (2.4, 0.8, 0.1), "#b0562c"),
    ]
    for i, (x, z) in enumerate(((-1.05, 2.3), (1.05, 2.3), (-1.05, -1.6), (1.05, -1.6), (-1.05, -2.9), (1.05, -2.9))):
        kids.append(part(f"Wheel{i}", "Cylinder", (x, 0.5, z), (1.0, 0.4, 1.0), RUBBER, rot=(0, 0, 90)))
    kids.append({"name": "Solid", "layer": BUILDINGS, "position": [0, 1.2, -0.3],
                 "components": [{"type": "ContactVolume", "fields": {"shape": "Box", "size": [2.4, 2.0, 6.8]}}]})
    return group(name, kids, pos, (0, yaw, 0))


def guide_arrow(name, pos, active=True):
    node = group(name, [
        part("Shaft", "Cylinder", (0, 1.0, 0), (0.35, 1.2, 0.35), "#ffcc00", emissive="#806600", shadows=False),
        part("Head", "Cone", (0, 0.1, 0), (0.9, 0.8, 0.9), "#ffcc00", emissive="#806600", shadows=False,
             rot=(180, 0, 0)),
    ], pos)
    if not active:
        node["active"] = False
    return node


def drop_place(name, pos):
    return {"name": name, "active": False, "position": list(pos), "children": [
        part("Ring", "Cylinder", (0, 0.02, 0), (2.2, 0.04, 2.2), "#4fbf7a", emissive="#184d2c", shadows=False),
    ]}


def level_camera(level):
    return {"name": "ExcCam", "active": False, "position": [0, 6, -9], "components": [
        comp("Camera", fieldOfView=55, depth=5, farClipPlane=600),
        comp("FollowCamera", target=f"{level}/Excavator", distance=10, height=2.5, Angle=24, smooth=0.4,
             lineOfSightMask=[BUILDINGS],
             cameraSwitchView=[f"{level}/Views/Overhead", f"{level}/Views/Side"]),
    ]}


def views(target):
    tx, tz = target
    return group("Views", [
        {"name": "Overhead", "position": [tx, 22, tz - 12], "rotation": [60, 0, 0]},
        {"name": "Side", "position": [tx + 14, 5, tz], "rotation": [12, -90, 0]},
    ])


def drop_truck(pos, place):
    """The truck whose bed is the level's drop point, with the place shown once something is picked."""
    drop = {"name": "DropPoint", "tag": "DropPoint", "position": [0, 2.0, -1.2],
            "components": [
                {"type": "ContactVolume", "fields": {"shape": "Box", "size": [3.4, 3.0, 4.6], "isTrigger": True}},
                marker_fields("#2f9bff"),
            ]}
    t = truck("DropTruck", pos, 0)
    t["children"].append(drop)
    t["children"].append(drop_place(place, (0, 1.4, -1.2)))
    return t


def excavator_instance(detector, children=()):
    """The level's excavator; `detector` fills the pick detector's references to the level's objects."""
    node = {"prefab": "prefabs/Excavator.json", "name": "Excavator", "position": [0, 0.05, 0],
            "overrides": {"Body/BoomJoint/StickJoint/BucketJoint/PickDetector": {"components": [
                comp("ExcPickDetector", **detector)]}}}
    if children:
        node["children"] = list(children)
    return node


def level2():
    tree_node = {
        "name": "Tree", "tag": "Tree", "position": [0, 0, 7.5],
        "components": [
            {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, 1.6, 0], "size": [1.3, 3.2, 1.3]}},
            marker_fields("#3ddc84"),
        ],
        "children": [
            part("Trunk", "Cylinder", (0, 1.6, 0), (0.45, 3.2, 0.45), "#6b4a2f"),
            part("Crown", "Sphere", (0, 3.9, 0), (2.6, 2.8, 2.6), "#3f7a34"),
            part("CrownTop", "Sphere", (0.3, 4.9, -0.2), (1.6, 1.6, 1.6), "#4b8a3c"),
            part("Roots", "Cone", (0, 0.15, 0), (1.0, 0.3, 1.0), "#5a3e27"),
        ],
    }
    root = {
        "name": "Level2",
        "children": [
            excavator_instance(dict(tree="Level2/Tree", treeDropPoint="Level2/DropTruck/TreeDropPlace",
                                    arrow_sign="Level2/TreeArrow")),
            tree_node,
            guide_arrow("TreeArrow", (0, 6.4, 7.5)),
            drop_truck((-6.5, 0, 1.0), "TreeDropPlace"),
            level_camera("Level2"),
            views((0, 3)),
            {"name": "Setup", "components": [comp("Level2and4AI", Vehicle="Level2/Excavator", Vehiclecam="Level2/ExcCam")]},
        ],
    }
    return root


def level4():
    light = {
        "name": "StreetLight", "tag": "StreetLight", "position": [0, 0, 27.2],
        "components": [
            {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, 1.5, 0], "size": [0.9, 3.0, 0.9]}},
            marker_fields("#ffd84a"),
        ],
        "children": [
            part("Base", "Cylinder", (0, 0.2, 0), (0.6, 0.4, 0.6), "#50555c"),
            part("Pole", "Cylinder", (0, 2.6, 0), (0.2, 5.2, 0.2), "#50555c"),
            part("Arm", "Box", (0, 5.1, 0.5), (0.16, 0.12, 1.1), "#50555c"),
            part("Lamp", "Box", (0, 5.0, 1.0), (0.45, 0.18, 0.7), "#e8e2c8", emissive="#8a7a40"),
            part("Bent", "Box", (0, 0.02, 0.9), (0.8, 0.04, 1.4), "#7a6a58", shadows=False),
        ],
    }
    checkpoints = []
    for i, z in enumerate((8, 15)):
        checkpoints.append({"name": f"CP{i}", "position": [0, 1.5, z], "components": [
            {"type": "ContactVolume", "fields": {"shape": "Box", "size": [6, 3, 1.5], "isTrigger": True}},
            comp("Checkpoint"),
        ], "children": [
            part("GateL", "Cylinder", (-3, 0.5, 0), (0.3, 4, 0.3), "#ff7a00", emissive="#803d00"),
            part("GateR", "Cylinder", (3, 0.5, 0), (0.3, 4, 0.3), "#ff7a00", emissive="#803d00"),
            part("Banner", "Box", (0, 2.4, 0), (6.3, 0.4, 0.1), "#ff7a00", emissive="#803d00"),
        ]})
    root = {
        "name": "Level4",
        "children": [
            excavator_instance(
                dict(Lamp="Level4/StreetLight", LampDropPoint="Level4/DropTruck/LampDropPlace",
                     arrow_sign_2="Level4/LightArrow"),
                [{"name": "Pointer", "position": [0, 4.4, 0], "components": [
                    comp("LookAtTargetController", damping=6)], "children": [
                    part("Arrow", "Cone", (0, 0, 0.4), (0.5, 1.2, 0.5), "#ffcc00", emissive="#806600", shadows=False,
                         rot=(90, 0, 0)),
                ]}]),
            light,
            guide_arrow("LightArrow", (0, 7.0, 27.2)),
            drop_truck((-6.5, 0, 22.0), "LampDropPlace"),
            group("Route", checkpoints),
            {"name": "Chain", "components": [comp("CheckpointController",
                                                  CheckpointsList=["Level4/Route/CP0", "Level4/Route/CP1"],
                                                  Arrow="Level4/Excavator/Pointer")]},
            level_camera("Level4"),
            views((0, 20)),
            {"name": "Setup", "components": [comp("Level2and4AI", Vehicle="Level4/Excavator", Vehiclecam="Level4/ExcCam")]},
        ],
    }
    return root




# ---------------------------------------------------------------- the play scene's shared parts

def ui_rect(**fields):
    return {"type": "UiRect", "fields": fields}


def hold_button(name, label, axis, value, offset, color="#2b3a4d"):
    return {"name": name, "components": [
        ui_rect(anchorMin=[1, 0], anchorMax=[1, 0], pivot=[1, 0], size=[118, 76], offset=offset),
        {"type": "UiImage", "fields": {"color": color + "d0"}},
        {"type": "UiButton", "fields": {}},
        comp("OnScreenHoldButton", axis=axis, value=value),
    ], "children": [{"name": "Label", "components": [
        {"type": "UiText", "fields": {"text": label, "fontSize": 22, "color": "#ffffff"}}]}]}


def excavator_controls():
    rows = [("Bucket", "ExcvatorHand"), ("Stick", "ExcvatorForeArm"), ("Boom", "ExcvatorArm"), ("Swing", "ExcvatorBody")]
    kids = []
    for r, (label, axis) in enumerate(rows):
        y = 24 + r * 88
        kids.append(hold_button(f"{label}Up", f"{label} +", axis, 1, [-24, y], "#3b6e3b"))
        kids.append(hold_button(f"{label}Down", f"{label} -", axis, -1, [-154, y], "#6e3b3b"))
    kids.append({"name": "Camera", "components": [
        ui_rect(anchorMin=[1, 1], anchorMax=[1, 1], pivot=[1, 1], size=[96, 64], offset=[-260, -20]),
        {"type": "UiImage", "fields": {"color": "#3a4a5ee0"}},
        {"type": "UiButton", "fields": {"onClick": [
            {"node": "Levels/Level2/ExcCam", "type": "FollowCamera", "method": "CameraSwitch"},
            {"node": "Levels/Level4/ExcCam", "type": "FollowCamera", "method": "CameraSwitch"},
        ]}},
    ], "children": [{"name": "Label", "components": [
        {"type": "UiText", "fields": {"text": "CAM", "fontSize": 22, "color": "#ffffff"}}]}]})
    return {"name": "Excavator", "active": False, "components": [
        ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0])], "children": kids}


def driving_controls():
    def pedal(name, label, axis, value, offset, color, key=None):
        fields = {"axis": axis, "value": value}
        if key:
            fields["key"] = key
        return {"name": name, "components": [
            ui_rect(anchorMin=[0, 0], anchorMax=[0, 0], pivot=[0, 0], size=[96, 120], offset=offset),
            {"type": "UiImage", "fields": {"color": color + "d0"}},
            {"type": "UiButton", "fields": {}},
            {"type": "OnScreenPedal", "fields": fields},
        ], "children": [{"name": "Label", "components": [
            {"type": "UiText", "fields": {"text": label, "fontSize": 22, "color": "#ffffff"}}]}]}
    return {"name": "Driving", "active": False, "components": [
        ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0])], "children": [
        {"name": "Steering", "components": [
            ui_rect(anchorMin=[0, 0], anchorMax=[0, 0], pivot=[0, 0], size=[220, 120], offset=[24, 24]),
            {"type": "UiImage", "fields": {"color": "#1f2a38c0"}},
            comp("OnScreenSteering", axis="Horizontal", dragRange=110),
        ], "children": [{"name": "Label", "components": [
            {"type": "UiText", "fields": {"text": "<  steer  >", "fontSize": 22, "color": "#ffffff"}}]}]},
        pedal("Reverse", "REV", "Vertical", -1, [264, 24], "#6e5a3b"),
        pedal("Brake", "BRAKE", "Brake", 1, [372, 24], "#6e3b3b", key="Space"),
        pedal("Gas", "GAS", "Vertical", 1, [480, 24], "#3b6e3b"),
    ]}


def world_parts():
    return [
        {"name": "Sun", "position": [0, 80, 0], "rotation": [50, -35, 0], "components": [
            comp("LightSource", type="Directional", color="#fff4e0", intensity=1.1, shadows=True),
            comp("RenderSettings", skyColor="#6fa8dc", horizonColor="#cfe3f2", groundColor="#5f7f45",
                 ambientColor="#b8c8d8", ambientIntensity=0.55, fog=True, fogColor="#cfe3f2",
                 fogStart=120, fogEnd=420, shadowDistance=90),
        ]},
        {"name": "PlayCamera", "position": [0, 40, -60], "rotation": [30, 0, 0], "components": [
            comp("Camera", fieldOfView=55, depth=0, farClipPlane=600),
            comp("FollowCamera", distance=5, lineOfSightMask=[BUILDINGS]),
        ]},
        {"name": "Minimap", "components": [comp("MinimapView", range=60)]},
    ]


def level_instance(n, spawn):
    setup = {"VehicleControls": "Canvas/Controls/Driving", "ExcControls": "Canvas/Controls/Excavator",
             "Map": "Minimap", "ambulance": "Town/ParkedAmbulance", "firetruck": "Town/ParkedFireTruck"}
    return {"prefab": f"prefabs/levels/Level{n}.json", "name": f"Level{n}", "active": False,
            "position": list(spawn), "overrides": {"Setup": {"components": [comp("Level2and4AI", **setup)]}}}


LEVEL_SITES = {2: (45, 0, 28), 4: (-40, 0, 10)}


def patch_gameplay(content):
    """Puts the shared town, sun, cameras, minimap and controls and the generated levels into the play
    scene; the rest of the scene (managers, panels, briefings) is written by hand and kept as it is."""
    path = content / "scenes/GamePlay.json"
    scene = json.loads(path.read_text())
    nodes = scene["nodes"]
    by_name = {n.get("name"): n for n in nodes}
    levels = by_name["Levels"]["children"]
    for n, site in LEVEL_SITES.items():
        levels[n - 1] = level_instance(n, site)
    for n, site in onfoot_levels.SITES.items():
        levels[n - 1] = onfoot_levels.level_instance(n, site)
    town_root = by_name["Town"]
    town_root["children"] = [c for c in town_root["children"] if c.get("name") != "Streets"]
    town_root["children"].insert(0, {"prefab": "prefabs/Town.json", "name": "Streets"})
    for spawn in by_name["Spawns"]["children"]:
        k = int(spawn["name"][5:])
        if k in LEVEL_SITES:
            spawn["position"] = list(LEVEL_SITES[k])
        if k in onfoot_levels.SITES:
            spawn["position"] = list(onfoot_levels.SITES[k])
    for part_node in world_parts():
        if part_node["name"] in by_name:
            nodes[nodes.index(by_name[part_node["name"]])] = part_node
        else:
            nodes.insert(nodes.index(by_name["Canvas"]), part_node)
    canvas = by_name["Canvas"]
    canvas["children"] = [c for c in canvas["children"] if c.get("name") != "Controls"]
    canvas["children"].insert(1, {"name": "Controls", "components": [
        ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0])],
        "children": [excavator_controls(), driving_controls(), onfoot_levels.onfoot_controls()]})
    canvas["children"] = [c for c in canvas["children"] if c.get("name") != "Fader"]
    canvas["children"].insert(2, onfoot_levels.fader())
    path.write_text(json.dumps(scene, indent=1) + "\n")
    print(f"patched {path.relative_to(content.parent)}")


def write_png(path, width, height, pixel):
    """A plain RGBA PNG; pixel(x, y) gives (r, g, b, a) in 0..255."""
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(png)


def shine(x, y, width=128, height=32):
    """A slanted band of light in the middle of a transparent strip, soft at its edges."""
    centre = width / 2 + (y - height / 2) * 0.6
    d = abs(x - centre) / (width * 0.12)
    a = max(0.0, 1.0 - d * d)
    return (255, 255, 255, int(255 * a * math.sin(math.pi * (y + 0.5) / height) ** 0.5))


def main():
    root = Path(__file__).resolve().parent.parent / "content"
    outputs = {
        "prefabs/Town.json": town(),
        "prefabs/Excavator.json": excavator(),
        "prefabs/levels/Level2.json": level2(),
        "prefabs/levels/Level4.json": level4(),
    }
    for rel, data in outputs.items():
        out = root / rel
        out.parent.mkdir(parents=True, exist_ok=True)
        out.write_text(json.dumps(data, indent=1) + "\n")
        print(f"wrote {out.relative_to(root.parent)}")
    for rel, data in onfoot_levels.outputs().items():
        out = root / rel
        out.write_text(json.dumps(data, indent=1) + "\n")
        print(f"wrote {out.relative_to(root.parent)}")
    write_png(root / "images/ui/shine.png", 128, 32, shine)
    print("wrote content/images/ui/shine.png")
    patch_gameplay(root)


if __name__ == "__main__":
    import onfoot_levels  # the on-foot levels use the helpers above
    main()
