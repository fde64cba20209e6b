"""The farm tractor: big rear wheels and small steered front wheels turned by the driving controller,
a bonnet with its grille and exhaust, a glazed cab whose doors and side windows open (Cabin) and a
turning beacon on its roof, the front loader (FrontArrow) with three front tools on its tool plate
and the rear implement (RearArron) with two rear tools. A level places it with `place` and fills in
what the tools' controls are.

Frames: the loader arm pitches about its local X (a lower stored angle raises it); the tool plate
and the carrier hang level at the arm's tip. The backhoe at the rear looks backwards: its local +Z
points away from the tractor, and its members pitch about their local X (a lower angle lifts).

Front tools, by id: 0 the pallet forks (FrontLift slides the tines apart and together), 1 the grab
bucket (FrontBucket opens and closes the grab), 2 the bale spear (Ticks folds the spear). Rear tools:
0 the rotary tiller (its rotor spins on a WheelMover), fitted at the start because it keeps the view
over the tractor clear, 1 the backhoe (RearArron's members).
"""
from ..nodes import CHROME, GLASS, RUBBER, STEEL, VEHICLES, comp, group, instance, joint, part

PREFAB = "prefabs/machines/Tractor.json"
DISPLAY_NAME = "tractor"  # as the player knows it
FOLLOW_VIEW = (10, 2.2, 17)  # the play camera: distance, aim height, pitch (and side), tool in view
NAME = "Tractor"
RED = "#d62828"
RED_DARK = "#a81e1e"
YELLOW = "#f2b61b"
GREY = "#6b7078"
TYRE = "#222428"
CAB_GLASS = "#4a6a80"

# Key codes of the tools; the on-screen buttons emulate them and the keyboard reaches them directly.
KEYS = {
    "LiftUp": "r", "LiftDown": "f", "TiltUp": "t", "TiltDown": "g",
    "ToolPlus": "c", "ToolMinus": "v", "TineROut": "z", "TineRIn": "x",
    "HitchLUp": "Alpha5", "HitchLDown": "Alpha6", "HitchRUp": "-", "HitchRDown": "=",
    "TeleOut": "o", "TeleIn": "l",
    "SlideKeys": ("e", "q"), "UpperKeys": ("y", "h"), "LowerKeys": ("u", "j"), "HandKeys": ("i", "k"),
    "DoorL": "Alpha1", "DoorR": "Alpha2", "WindowL": "Alpha3", "WindowR": "Alpha4",
}

LOADER = f"{NAME}/Loader"
ARM = f"{LOADER}/Arm"
PLATE = f"{ARM}/Plate"
REAR = f"{NAME}/Rear"
HOE = f"{REAR}/Backhoe/Carriage/SwingPost"


def p(path):
    return f"{NAME}/{path}"


def wheel(name, pos, radius, width, rim):
    """A tyre with its rim and hub. The driving controller spins `Roll` with the ground speed and, on a
    steered wheel, turns the knuckle (`name`) with the steering."""
    d = radius * 2
    side = 1 if pos[0] > 0 else -1
    tyre = [
        part("Tyre", "Cylinder", (0, 0, 0), (d, width, d), TYRE, rot=(0, 0, 90)),
        part("Tread", "Cylinder", (0, 0, 0), (d * 0.94, width * 1.04, d * 0.94), "#2c2e33", rot=(0, 0, 90)),
        part("Rim", "Cylinder", (side * 0.02, 0, 0), (d * 0.62, width * 1.06, d * 0.62), rim, rot=(0, 0, 90)),
        part("Hub", "Cylinder", (side * width * 0.5, 0, 0), (d * 0.22, 0.08, d * 0.22), CHROME, rot=(0, 0, 90)),
    ]
    for i in range(4):  # lugs show the wheel turning
        tyre.append(part(f"Lug{i}", "Box", (side * width * 0.52, 0, 0), (0.04, d * 0.5, 0.08), GREY,
                         rot=(45 * i, 0, 0)))
    return group(name, [group("Roll", tyre)], pos)


def cylinder_pair(prefix, barrel_pos, rod_pos, length, radius=0.07):
    """The two halves of a hydraulic cylinder, placed where they are pinned; both face +Z until the
    owning controller turns them to face each other."""
    barrel = {"name": f"{prefix}Barrel", "position": list(barrel_pos), "children": [
        part("Tube", "Cylinder", (0, 0, length / 2), (radius * 2, length, radius * 2), GREY, rot=(90, 0, 0))]}
    rod = {"name": f"{prefix}Rod", "position": list(rod_pos), "children": [
        part("Rod", "Cylinder", (0, 0, length / 2), (radius, length, radius), CHROME, rot=(90, 0, 0))]}
    return barrel, rod


# ---------------------------------------------------------------- the body and cab

def cab():
    """Corner posts, roof, windscreen and rear glass; the doors (hinged at the middle posts, opening
    forward-out) and the rear side windows (hinged there too, opening backward-out)."""
    kids = []
    for i, (x, z) in enumerate(((-0.66, 0.45), (0.66, 0.45), (-0.66, -1.1), (0.66, -1.1), (-0.66, -0.5), (0.66, -0.5))):
        kids.append(part(f"Post{i}", "Box", (x, 0.8, z), (0.07, 1.6, 0.07), "#2b2d31"))
    kids += [
        part("Roof", "Box", (0, 1.65, -0.32), (1.5, 0.12, 1.8), RED),
        part("RoofCap", "Box", (0, 1.74, -0.32), (1.3, 0.08, 1.55), RED_DARK),
        part("Windscreen", "Box", (0, 0.85, 0.46), (1.28, 1.45, 0.03), CAB_GLASS),
        part("RearGlass", "Box", (0, 0.95, -1.12), (1.28, 1.25, 0.03), CAB_GLASS),
        part("Floor", "Box", (0, 0.02, -0.32), (1.36, 0.06, 1.6), "#2b2d31"),
        part("Seat", "Box", (0, 0.35, -0.65), (0.5, 0.12, 0.5), "#1c1c1c"),
        part("SeatBack", "Box", (0, 0.65, -0.88), (0.5, 0.55, 0.1), "#1c1c1c"),
        part("Column", "Cylinder", (0, 0.5, 0.1), (0.07, 0.6, 0.07), "#1c1c1c", rot=(-30, 0, 0)),
        part("SteeringWheel", "Cylinder", (0, 0.78, -0.02), (0.4, 0.04, 0.4), "#1c1c1c", rot=(-30, 0, 0)),
    ]
    for side, x in (("Left", -0.67), ("Right", 0.67)):
        s = -1 if side == "Left" else 1
        kids.append({"name": f"Door{side}", "position": [x, 0.05, -0.5], "children": [
            part("Glass", "Box", (0, 0.85, 0.47), (0.03, 1.45, 0.88), CAB_GLASS),
            part("Frame", "Box", (0, 0.12, 0.47), (0.05, 0.2, 0.9), RED),
            part("Handle", "Box", (s * 0.04, 0.8, 0.82), (0.04, 0.05, 0.14), CHROME),
        ]})
        kids.append({"name": f"Window{side}", "position": [x, 0.45, -0.5], "children": [
            part("Glass", "Box", (0, 0.5, -0.3), (0.03, 1.0, 0.55), CAB_GLASS),
        ]})
    kids.append({"name": "Beacon", "position": [0.45, 1.82, 0.2], "children": [
        part("Base", "Cylinder", (0, 0, 0), (0.2, 0.08, 0.2), "#2b2d31"),
        part("Dome", "Sphere", (0, 0.1, 0), (0.2, 0.2, 0.2), "#ff9a1a", emissive="#a04a00"),
        {"name": "Reflector", "position": [0, 0.1, 0], "components": [comp("RotatableObject", angleY=6.0)],
         "children": [part("Mirror", "Box", (0, 0, 0.04), (0.12, 0.1, 0.02), "#fff0c0", emissive="#ffb000",
                           shadows=False)]},
    ]})
    return group("Cab", kids, (0, 1.3, 0))


def body():
    kids = [
        part("Chassis", "Box", (0, 0.85, 0.6), (0.8, 0.5, 3.4), "#3a3d42"),
        part("Bonnet", "Box", (0, 1.3, 1.35), (1.0, 0.62, 1.9), RED),
        part("BonnetTop", "Capsule", (0, 1.6, 1.35), (0.96, 1.9, 0.22), RED, rot=(90, 0, 0)),
        part("Grille", "Box", (0, 1.25, 2.31), (0.86, 0.52, 0.04), "#2b2d31"),
        part("GrilleBars", "Box", (0, 1.25, 2.33), (0.78, 0.05, 0.02), CHROME),
        part("LampL", "Cylinder", (-0.36, 1.5, 2.32), (0.16, 0.04, 0.16), "#fff6d0", emissive="#b0a070", rot=(90, 0, 0)),
        part("LampR", "Cylinder", (0.36, 1.5, 2.32), (0.16, 0.04, 0.16), "#fff6d0", emissive="#b0a070", rot=(90, 0, 0)),
        part("Weights", "Box", (0, 0.75, 2.55), (0.9, 0.4, 0.32), "#2b2d31"),
        part("Axle", "Box", (0, 0.55, 2.0), (1.3, 0.14, 0.16), "#2b2d31"),
        part("Exhaust", "Cylinder", (0.42, 2.2, 0.95), (0.1, 1.3, 0.1), "#2b2d31"),
        part("ExhaustCap", "Cylinder", (0.42, 2.88, 0.95), (0.13, 0.06, 0.13), CHROME),
        part("Tank", "Cylinder", (-0.55, 1.05, 0.25), (0.34, 0.55, 0.34), GREY, rot=(90, 0, 0)),
        part("Step", "Box", (-0.72, 0.75, -0.4), (0.22, 0.05, 0.3), "#2b2d31"),
        # Open fenders over the big rear wheels: a flat top and a short drop at the back, so the
        # tyres show from behind as well as from the side.
        part("FenderL", "Box", (-0.98, 1.72, -0.35), (0.62, 0.06, 1.5), RED),
        part("FenderR", "Box", (0.98, 1.72, -0.35), (0.62, 0.06, 1.5), RED),
        part("FenderLBack", "Box", (-0.98, 1.6, -1.08), (0.62, 0.26, 0.06), RED, rot=(-25, 0, 0)),
        part("FenderRBack", "Box", (0.98, 1.6, -1.08), (0.62, 0.26, 0.06), RED, rot=(-25, 0, 0)),
        part("RearFrame", "Box", (0, 0.95, -1.2), (1.1, 0.45, 0.3), "#3a3d42"),
        cab(),
    ]
    return kids


# ---------------------------------------------------------------- the front loader and its tools

def forks():
    """Front tool 0: a fork frame with two tines that slide apart and together."""
    tines = []
    for side, x in (("L", -0.3), ("R", 0.3)):
        tines.append({"name": f"Tine{side}", "position": [x, -0.6, 0.12], "components": [
            {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, 0, 0.6], "size": [0.1, 0.06, 1.25],
                                                 "friction": 1.0}}],
            "children": [
                part("Blade", "Box", (0, 0, 0.6), (0.1, 0.06, 1.25), GREY),
                part("Heel", "Box", (0, 0.35, 0.03), (0.1, 0.72, 0.06), GREY),
                part("Tip", "Wedge", (0, 0, 1.27), (0.1, 0.06, 0.1), GREY),
            ]})
    return {"name": "Forks", "components": [
        # The backrest the load leans on while the tractor drives.
        {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, -0.1, 0.05], "size": [1.3, 0.9, 0.1]}}],
        "children": [
        part("Backrest", "Box", (0, -0.1, 0.03), (1.24, 0.6, 0.03), "#2b2d31"),
        part("Frame", "Box", (0, -0.1, 0.05), (1.3, 0.08, 0.08), YELLOW),
        part("FrameLow", "Box", (0, -0.42, 0.05), (1.3, 0.08, 0.08), YELLOW),
        part("Guard", "Box", (0, 0.3, 0.05), (1.0, 0.06, 0.05), YELLOW),
        *tines,
    ]}


def grab_bucket():
    """Front tool 1: a bucket with a grab that opens and closes over it."""
    shell = [
        part("Back", "Box", (0, -0.05, 0.05), (1.6, 0.75, 0.08), YELLOW),
        part("Floor", "Box", (0, -0.42, 0.45), (1.6, 0.06, 0.85), YELLOW),
        part("SideL", "Box", (-0.78, -0.2, 0.45), (0.05, 0.45, 0.85), YELLOW),
        part("SideR", "Box", (0.78, -0.2, 0.45), (0.05, 0.45, 0.85), YELLOW),
        part("Edge", "Box", (0, -0.44, 0.9), (1.62, 0.04, 0.06), CHROME),
    ]
    for i in range(5):
        shell.append(part(f"Tooth{i}", "Cone", (-0.64 + 0.32 * i, -0.44, 0.98), (0.07, 0.16, 0.07), CHROME,
                          rot=(90, 0, 0)))
    claw = {"name": "Claw", "position": [0, 0.35, 0.05], "children": [
        part("Bar", "Box", (0, 0, 0.45), (1.4, 0.06, 0.9), YELLOW),
        *[part(f"Finger{i}", "Box", (-0.6 + 0.3 * i, -0.12, 0.88), (0.06, 0.28, 0.06), GREY) for i in range(5)],
    ]}
    barrel, rod = cylinder_pair("Grab", (0, 0.4, -0.1), (0, 0.48, 0.5), 0.4, 0.05)
    claw["children"].append(rod)
    return {"name": "GrabBucket", "active": False, "children": shell + [claw, barrel]}


def bale_spear():
    """Front tool 2: a frame with spears that fold up and down."""
    spears = {"name": "Spears", "position": [0, -0.25, 0.05], "children": [
        part("Beam", "Box", (0, 0, 0), (1.2, 0.1, 0.1), GREY),
        *[part(f"Spear{i}", "Cone", (x, 0, 0.65), (0.07, 1.3, 0.07), CHROME, rot=(90, 0, 0))
          for i, x in enumerate((-0.45, 0, 0.45))],
    ]}
    barrel, rod = cylinder_pair("Fold", (0, 0.35, 0), (0, 0.05, 0.1), 0.3, 0.05)
    spears["children"].append(rod)
    return {"name": "BaleSpear", "active": False, "children": [
        part("Frame", "Box", (0, 0.05, 0), (1.3, 0.7, 0.08), YELLOW),
        spears, barrel,
    ]}


def loader():
    """Towers on the chassis, the arm from the pivots down to the tool plate, the carrier bracket and
    five cylinders: lift left (T) and right (J), tilt left (H) and right (K), the centre leveller (C)."""
    tip = (0, -1.25, 2.6)  # the arm's tip in its own frame
    arm_kids = []
    for side, x in (("L", -0.62), ("R", 0.62)):
        arm_kids += [
            part(f"Beam{side}", "Box", (x, tip[1] / 2, tip[2] / 2), (0.14, 0.2, 2.9), RED, rot=(25.7, 0, 0)),
            part(f"Knee{side}", "Box", (x, tip[1], tip[2]), (0.16, 0.28, 0.22), RED_DARK),
        ]
    arm_kids.append(part("Cross", "Cylinder", (0, -0.5, 1.05), (0.14, 1.24, 0.14), RED_DARK, rot=(0, 0, 90)))
    lift_l = cylinder_pair("LiftL", (-0.62, 0.85, 0.65), (-0.62, -0.45, 0.95), 0.8)
    lift_r = cylinder_pair("LiftR", (0.62, 0.85, 0.65), (0.62, -0.45, 0.95), 0.8)
    tilt_l = cylinder_pair("TiltL", (-0.5, -0.35, 1.2), (-0.5, 0.35, -0.1), 0.7, 0.06)
    tilt_r = cylinder_pair("TiltR", (0.5, -0.35, 1.2), (0.5, 0.35, -0.1), 0.7, 0.06)
    centre = cylinder_pair("Level", (0, 0.7, 0.75), (0, -0.3, 0.9), 0.55, 0.05)
    plate = {"name": "Plate", "position": list(tip), "children": [
        part("Face", "Box", (0, 0, 0), (1.3, 0.7, 0.06), "#2b2d31"),
        forks(), grab_bucket(), bale_spear(),
        tilt_l[1], tilt_r[1],
    ]}
    carrier = {"name": "Carrier", "position": list(tip), "children": [
        part("Bracket", "Box", (0, 0.45, -0.12), (1.2, 0.12, 0.12), RED_DARK),
    ]}
    arm = {"name": "Arm", "position": [0, 1.95, 0.3], "children": arm_kids + [
        lift_l[1], lift_r[1], tilt_l[0], tilt_r[0], centre[1], plate, carrier]}
    towers = [part(f"Tower{s}", "Box", (x, 1.45, 0.35), (0.12, 1.05, 0.45), RED_DARK) for s, x in (("L", -0.62), ("R", 0.62))]
    return {"name": "Loader", "components": [
        # The loader's own pump: FrontArrow raises its pitch while the arm or the plate moves.
        {"type": "SoundSource", "fields": {"clip": "sounds/hydraulics.wav", "loop": True, "volume": 0.16,
                                            "playOnAwake": True, "spatialBlend": 1}},
        comp("FrontArrow", KeyFOR1=KEYS["LiftUp"], KeyAB1=KEYS["LiftDown"], KeyFOR2=KEYS["TiltUp"],
             KeyAB2=KEYS["TiltDown"], Det=f"{ARM}/Carrier", arm=ARM, plate=PLATE, armSpeed=18, plateSpeed=30,
             minArmAngle=-42, maxArmAngle=3, minPlateAngle=-40, maxPlateAngle=95,
             Pis1T=f"{LOADER}/LiftLBarrel", Pis2T=f"{ARM}/LiftLRod", Pis1J=f"{LOADER}/LiftRBarrel",
             Pis2J=f"{ARM}/LiftRRod", Pis1H=f"{ARM}/TiltLBarrel", Pis2H=f"{PLATE}/TiltLRod",
             Pis1K=f"{ARM}/TiltRBarrel", Pis2K=f"{PLATE}/TiltRRod", Pis1C=f"{LOADER}/LevelBarrel",
             Pis2C=f"{ARM}/LevelRod"),
    ], "children": towers + [lift_l[0], lift_r[0], centre[0], arm]}


# ---------------------------------------------------------------- the rear implement and its tools

def backhoe():
    """Rear tool 0: a side-shift carriage, the swing post, boom, dipper with its telescopic extension,
    the bucket and the thumb (jaw) that closes against it."""
    bucket = {"name": "Bucket", "position": [0, 0, 0], "children": [
        part("Shell", "Box", (0, -0.2, 0.15), (0.55, 0.4, 0.35), YELLOW),
        part("Lip", "Box", (0, -0.42, 0.3), (0.56, 0.05, 0.12), CHROME),
    ]}
    jaw = {"name": "Jaw", "position": [0, 0, 0], "children": [
        part("Thumb", "Box", (0, 0.2, 0.25), (0.3, 0.08, 0.5), GREY),
    ]}
    extension = {"name": "Extension", "position": [0, 0, 0], "children": [
        part("Inner", "Box", (0, 0, 0.6), (0.18, 0.2, 1.3), "#c99a12"),
        {"name": "Hand", "position": [0, 0, 1.25], "children": [bucket, jaw]},
        {"name": "BucketRod", "position": [0, 0.2, 1.05], "children": [
            part("Rod", "Cylinder", (0, 0, 0.2), (0.05, 0.4, 0.05), CHROME, rot=(90, 0, 0))]},
    ]}
    dipper = {"name": "Dipper", "position": [0, 0, 1.8], "rotation": [50, 0, 0], "children": [
        part("Beam", "Box", (0, 0, 0.55), (0.24, 0.26, 1.2), YELLOW),
        extension,
        {"name": "BucketBarrel", "position": [0, 0.2, 0.3], "children": [
            part("Tube", "Cylinder", (0, 0, 0.25), (0.1, 0.5, 0.1), GREY, rot=(90, 0, 0))]},
        {"name": "DipperRod", "position": [0, 0.25, -0.1], "children": [
            part("Rod", "Cylinder", (0, 0, 0.3), (0.06, 0.6, 0.06), CHROME, rot=(90, 0, 0))]},
    ]}
    boom = {"name": "Boom", "position": [0, 0.3, 0.2], "rotation": [-35, 0, 0], "children": [
        part("Beam", "Box", (0, 0, 0.9), (0.28, 0.32, 1.9), YELLOW),
        dipper,
        {"name": "DipperBarrel", "position": [0, 0.25, 0.9], "children": [
            part("Tube", "Cylinder", (0, 0, 0.3), (0.12, 0.6, 0.12), GREY, rot=(90, 0, 0))]},
        {"name": "BoomRod", "position": [0, -0.2, 0.7], "children": [
            part("Rod", "Cylinder", (0, 0, 0.3), (0.07, 0.6, 0.07), CHROME, rot=(90, 0, 0))]},
    ]}
    post = {"name": "SwingPost", "position": [0, 0, 0.25], "children": [
        part("Post", "Cylinder", (0, 0.15, 0), (0.3, 0.6, 0.3), GREY),
        boom,
        {"name": "BoomBarrel", "position": [0, -0.1, 0.1], "children": [
            part("Tube", "Cylinder", (0, 0, 0.3), (0.14, 0.6, 0.14), GREY, rot=(90, 0, 0))]},
        {"name": "SwingRodL", "position": [-0.15, 0, 0], "children": [
            part("Rod", "Cylinder", (0, 0, 0.15), (0.05, 0.3, 0.05), CHROME, rot=(90, 0, 0))]},
        {"name": "SwingRodR", "position": [0.15, 0, 0], "children": [
            part("Rod", "Cylinder", (0, 0, 0.15), (0.05, 0.3, 0.05), CHROME, rot=(90, 0, 0))]},
    ]}
    carriage = {"name": "Carriage", "position": [0, 0, 0], "children": [
        part("Slide", "Box", (0, 0, 0.05), (0.5, 0.6, 0.2), GREY),
        post,
        {"name": "SwingBarrelL", "position": [-0.4, 0, 0.1], "children": [
            part("Tube", "Cylinder", (0, 0, 0.15), (0.08, 0.3, 0.08), GREY, rot=(90, 0, 0))]},
        {"name": "SwingBarrelR", "position": [0.4, 0, 0.1], "children": [
            part("Tube", "Cylinder", (0, 0, 0.15), (0.08, 0.3, 0.08), GREY, rot=(90, 0, 0))]},
    ]}
    return {"name": "Backhoe", "active": False, "position": [0, 0.1, 0.25], "children": [
        part("Rail", "Box", (0, 0, 0), (1.5, 0.14, 0.14), "#3a3d42"),
        part("RailLow", "Box", (0, -0.35, 0), (1.5, 0.14, 0.14), "#3a3d42"),
        carriage,
    ]}


def tiller():
    """Rear tool 1: a rotary tiller whose rotor turns steadily while it is fitted."""
    rotor = {"name": "Rotor", "position": [0, -0.35, 0.55], "components": [comp("WheelMover", X=True, turnSpeed=9)],
             "children": [part("Shaft", "Cylinder", (0, 0, 0), (0.12, 1.7, 0.12), GREY, rot=(0, 0, 90))]
             + [part(f"Blade{i}", "Box", (-0.75 + 0.25 * i, 0, 0), (0.05, 0.5, 0.08), CHROME, rot=(40 * i, 0, 0))
                for i in range(7)]}
    return {"name": "Tiller", "position": [0, 0.1, 0.25], "children": [
        part("Hood", "Box", (0, 0, 0.55), (1.9, 0.12, 0.75), "#f26b1b"),
        part("HoodBack", "Box", (0, -0.25, 0.93), (1.9, 0.45, 0.06), "#f26b1b"),
        part("SideL", "Box", (-0.95, -0.25, 0.55), (0.05, 0.5, 0.75), "#f26b1b"),
        part("SideR", "Box", (0.95, -0.25, 0.55), (0.05, 0.5, 0.75), "#f26b1b"),
        part("Gearbox", "Box", (0, 0.15, 0.2), (0.3, 0.3, 0.3), GREY),
        rotor,
    ]}


def rear():
    """The hitch at the back: left and right lift links that slide up and down, the rear tools on a
    frame that looks backwards, and the hydraulic hum every tool raises in pitch."""
    links = []
    for side, x in (("L", -0.45), ("R", 0.45)):
        links.append({"name": f"Link{side}", "position": [x, -0.2, -0.1], "children": [
            part("Bar", "Box", (0, 0, -0.3), (0.08, 0.1, 0.7), "#2b2d31")]})
    hitch_l = cylinder_pair("HitchL", (-0.45, 0.45, 0.05), (-0.45, -0.15, -0.2), 0.3, 0.05)
    hitch_r = cylinder_pair("HitchR", (0.45, 0.45, 0.05), (0.45, -0.15, -0.2), 0.3, 0.05)
    links[0]["children"].append(hitch_l[1])
    links[1]["children"].append(hitch_r[1])
    tools = {"name": "Tools", "position": [0, 0, -0.15], "rotation": [0, 180, 0], "children": [backhoe(), tiller()]}
    c = "Backhoe/Carriage"
    hoe = f"{c}/SwingPost"
    path = lambda sub: f"{REAR}/Tools/{sub}"
    return {"name": "Rear", "position": [0, 0.95, -1.35], "components": [
        {"type": "SoundSource", "fields": {"clip": "sounds/hydraulics.wav", "loop": True, "volume": 0.22,
                                            "playOnAwake": True, "spatialBlend": 1}},
        comp("RearArron", targetA_L=f"{REAR}/LinkL", targetB_R=f"{REAR}/LinkR", speed=0.35,
             KeyFOR_L=KEYS["HitchLDown"], KeyAB_L=KEYS["HitchLUp"], forwardPos_L=[-0.45, 0.15, -0.1],
             rearPos_L=[-0.45, -0.2, -0.1], KeyFOR_R=KEYS["HitchRDown"], KeyAB_R=KEYS["HitchRUp"],
             forwardPos_R=[0.45, 0.15, -0.1], rearPos_R=[0.45, -0.2, -0.1],
             arrow0=path(c), forwardPos_Arrow=[0.45, 0, 0], rearPos_Arrow=[-0.45, 0, 0], speedRear_Arron=0.4,
             Arrow1=path(hoe), KeyFOR_Arrow1=KEYS["SlideKeys"][0], KeyAB_Arrow1=KEYS["SlideKeys"][1],
             speedRear_Arrow1=30, minValue_Arrow1=-70, maxValue_Arrow1=70, myRotAxis_Arrow1="YAxis",
             Arrow2=path(f"{hoe}/Boom"), KeyFOR_Arrow2=KEYS["UpperKeys"][0], KeyAB_Arrow2=KEYS["UpperKeys"][1],
             speedRear_Arrow2=22, minValue_Arrow2=-60, maxValue_Arrow2=-5, myRotAxis_Arrow2="XAxis",
             Arrow3=path(f"{hoe}/Boom/Dipper"), KeyFOR_Arrow3=KEYS["LowerKeys"][0], KeyAB_Arrow3=KEYS["LowerKeys"][1],
             speedRear_Arrow3=25, minValue_Arrow3=20, maxValue_Arrow3=110, myRotAxis_Arrow3="XAxis",
             Arrow4=path(f"{hoe}/Boom/Dipper/Extension/Hand/Bucket"), Jaw=path(f"{hoe}/Boom/Dipper/Extension/Hand/Jaw"),
             KeyFOR_Arrow4=KEYS["HandKeys"][0], KeyAB_Arrow4=KEYS["HandKeys"][1],
             speedRear_Arrow4=40, minValue_Arrow4=-30, maxValue_Arrow4=90, myRotAxis_Arrow4="XAxis",
             arrow5=path(f"{hoe}/Boom/Dipper/Extension"), KeyFOR_Arrow5=KEYS["TeleIn"], KeyAB_Arrow5=KEYS["TeleOut"],
             forwardPos_Arrow5=[0, 0, 0.7], rearPos_Arrow5=[0, 0, 0], speedRear_Arron5=0.4,
             Piston1F=path(f"{hoe}/BoomBarrel"), Piston2F=path(f"{hoe}/Boom/BoomRod"),
             Piston1G=path(f"{hoe}/Boom/DipperBarrel"), Piston2G=path(f"{hoe}/Boom/Dipper/DipperRod"),
             Piston1B=path(f"{hoe}/Boom/Dipper/BucketBarrel"), Piston2B=path(f"{hoe}/Boom/Dipper/Extension/BucketRod"),
             Piston1C=f"{REAR}/HitchLBarrel", Piston2C=f"{REAR}/LinkL/HitchLRod",
             Piston1D=f"{REAR}/HitchRBarrel", Piston2D=f"{REAR}/LinkR/HitchRRod",
             Det1D=path(f"{c}/SwingBarrelL"), Det2D=path(f"{hoe}/SwingRodL"),
             Det1C=path(f"{c}/SwingBarrelR"), Det2C=path(f"{hoe}/SwingRodR"), audioF=REAR),
    ], "children": links + [hitch_l[0], hitch_r[0], tools]}


def tool_controllers():
    """The front tools' controllers, each on its tool model, sharing the rear implement's hydraulic
    sound; keyed by the tool's path below the tractor."""
    return {
        "Loader/Arm/Plate/Forks": [comp(
            "FrontLift", targetA_L=f"{PLATE}/Forks/TineL", targetB_R=f"{PLATE}/Forks/TineR", speed=0.3,
            KeyAB_L=KEYS["ToolPlus"], KeyBAK_L=KEYS["ToolMinus"], forwardPos_L=[-0.45, -0.6, 0.12],
            rearPos_L=[-0.2, -0.6, 0.12], KeyAB_R=KEYS["TineROut"], KeyBAK_R=KEYS["TineRIn"],
            forwardPos_R=[0.45, -0.6, 0.12], rearPos_R=[0.2, -0.6, 0.12], soundG=REAR)],
        "Loader/Arm/Plate/GrabBucket": [comp(
            "FrontBucket", Pis1T=f"{PLATE}/GrabBucket/GrabBarrel", Pis2T=f"{PLATE}/GrabBucket/Claw/GrabRod",
            KeyAB=KEYS["ToolPlus"], KeyBAK=KEYS["ToolMinus"], speed=45, minValue=-75, maxValue=0,
            target=f"{PLATE}/GrabBucket/Claw", myRotAxis="XAxis", soundT=REAR)],
        "Loader/Arm/Plate/BaleSpear": [comp(
            "Ticks", Piston1A=f"{PLATE}/BaleSpear/FoldBarrel", Piston2A=f"{PLATE}/BaleSpear/Spears/FoldRod",
            KeyAB=KEYS["ToolPlus"], KeyBAK=KEYS["ToolMinus"], speed=45, minValue=-80, maxValue=0,
            target_Ticks=f"{PLATE}/BaleSpear/Spears", myRotAxis="XAxis", soundR=REAR)],
    }


# ---------------------------------------------------------------- the whole machine

FRONT_WHEELS = ((-0.82, 0.5, 2.0), (0.82, 0.5, 2.0))
REAR_WHEELS = ((-0.98, 0.8, -0.35), (0.98, 0.8, -0.35))


def build():
    wheels = [wheel("WheelFL", FRONT_WHEELS[0], 0.5, 0.34, YELLOW),
              wheel("WheelFR", FRONT_WHEELS[1], 0.5, 0.34, YELLOW),
              wheel("WheelRL", REAR_WHEELS[0], 0.8, 0.5, YELLOW),
              wheel("WheelRR", REAR_WHEELS[1], 0.8, 0.5, YELLOW)]
    # One radius for the driving controller: the front wheels' contact points sit as low as the rear
    # ones, so the body stays level; their drawn tyres are smaller.
    physics_wheels = [[x, 0.7, z] for (x, _, z) in FRONT_WHEELS] + [[x, 0.7, z] for (x, _, z) in REAR_WHEELS]
    root = {
        "name": NAME,
        "layer": VEHICLES,
        "components": [
            comp("PhysicsBody", mass=4200, angularDrag=2.0, centerOfMass=[0, 0.6, 0.4]),
            {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, 1.15, 0.55], "size": [1.1, 0.9, 3.6]}},
            {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, 2.15, -0.35], "size": [1.4, 1.6, 1.7]}},
            comp("DriveController", canControl=False, wheelPositions=physics_wheels, steeringWheels=2,
                 rearWheelDrive=True, frontWheelDrive=True, wheelRadius=0.8, suspensionRestLength=0.25,
                 engineForce=14000, brakeForce=30000, idleBrake=0.3, maxSteerAngle=32, maxSpeed=22,
                 maxReverseSpeed=10, steeredNodes=[p("WheelFL"), p("WheelFR")],
                 rollingNodes=[p("WheelFL/Roll"), p("WheelFR/Roll"), p("WheelRL/Roll"), p("WheelRR/Roll")]),
            {"type": "MinimapMarker", "fields": {"color": "#ffd000", "size": 1.3, "rotateWithNode": True}},
            {"type": "SoundSource", "fields": {"clip": "sounds/engine.wav", "loop": True, "volume": 0.35,
                                                "playOnAwake": True, "spatialBlend": 1}},
            comp("Cabin", Door_Left=p("Cab/DoorLeft"), keyLeftDoor=KEYS["DoorL"], angelFB_LeftDoor=-75,
                 Door_Right=p("Cab/DoorRight"), keyRightDoor=KEYS["DoorR"], angelFB_RightDoor=75,
                 Window_Left=p("Cab/WindowLeft"), keyLeftWindow=KEYS["WindowL"], angelFB_LeftWindow=40,
                 Window_Right=p("Cab/WindowRight"), keyRightWindow=KEYS["WindowR"], angelFB_RightWindow=-40,
                 doorS="sounds/door.wav"),
            comp("AttachableMechanism",
                 FrontAttachments=[f"{PLATE}/Forks", f"{PLATE}/GrabBucket", f"{PLATE}/BaleSpear"],
                 RearAttachments=[f"{REAR}/Tools/Tiller", f"{REAR}/Tools/Backhoe"]),
        ],
        "children": body() + wheels + [loader(), rear(), {"name": "LookAt", "position": [0, 1.8, 0.3]}],
    }
    for path, comps in tool_controllers().items():
        node = root
        for name in path.split("/"):
            node = next(c for c in node["children"] if c["name"] == name)
        node.setdefault("components", []).extend(comps)
    return root


def place(controls, name=NAME, pos=(0, 0.05, 0), rot=None):
    """The level's tractor; `controls` fills the AttachableMechanism's panel and control groups (paths
    of the level file) and the rear implement's side-shift slider."""
    overrides = {".": {"components": [comp("AttachableMechanism", **controls["attach"])]}}
    overrides["Rear"] = {"components": [comp("RearArron", RearSlide=controls["slider"])]}
    return instance(PREFAB, name=name, pos=pos, rot=rot, overrides=overrides)
