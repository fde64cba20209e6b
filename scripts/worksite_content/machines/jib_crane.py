"""The quay's jib crane: a pedestal with a slewing housing (cab, counterweight) and a jib whose
telescopic rod runs out of a fixed outer section, with a hoist rope at the rod's head carrying a
lifting magnet. MobileCran slews the housing ("bodycontroll"), runs the rod out and in by its
length, its scale ("ArmEx"), keeps the rope's top at the rod's head, and hauls the rope in and out
("Hoist") through the rope's controller. It starts switched off; the level switches it on when the
crane's turn comes. A level places it with `place`."""
from ..nodes import CHROME, comp, group, instance, part

PREFAB = "prefabs/machines/JibCrane.json"
DISPLAY_NAME = "jib crane"  # as the player knows it
ORANGE = "#f26b1b"
WHITE = "#f4f4f0"
DARK = "#3b3e44"
GLASS = "#4a6a80"
PEDESTAL = 9.0        # the housing turns on top of it
JIB_Y = 0.9           # the jib's axis above the turntable
ROD_FROM = 0.6        # where the rod starts, along the jib
ROD_MIN, ROD_MAX = 4.0, 12.5   # the rod's reach, m
ROD_UNIT = 0.5        # metres of rod per unit of its scale, so it runs out at 1 m/s
ROPE_LINKS = 4
LINK = 0.5
BLOCK_ANCHOR = 0.55   # the rope's eye above the magnet block's face


def head_at(yaw_deg, reach):
    """Where the rod's head is, in the crane's own space, for the housing at `yaw_deg` and the rod
    `reach` metres long."""
    import math
    a = math.radians(yaw_deg)
    r = ROD_FROM + reach
    return (math.sin(a) * r, PEDESTAL + JIB_Y, math.cos(a) * r)


def build():
    root = "JibCrane"
    rod = {"name": "Rod", "position": [0, JIB_Y, ROD_FROM], "rotation": [90, 0, 0],
           "scale": [1, ROD_MIN / ROD_UNIT, 1], "children": [
               part("Tube", "Box", (0, ROD_UNIT / 2, 0), (0.42, ROD_UNIT, 0.42), WHITE),
               part("Band", "Box", (0, ROD_UNIT * 0.98, 0), (0.48, ROD_UNIT * 0.04, 0.48), ORANGE),
               {"name": "Head", "position": [0, ROD_UNIT, 0]},
           ]}
    body = {"name": "Body", "position": [0, PEDESTAL, 0], "children": [
        part("Turntable", "Cylinder", (0, 0.08, 0), (2.2, 0.16, 2.2), DARK),
        part("Housing", "Box", (0, 0.75, -0.4), (1.9, 1.2, 2.6), ORANGE),
        part("Counterweight", "Box", (0, 0.7, -2.0), (2.0, 1.0, 0.8), DARK),
        group("Cab", [
            part("Shell", "Box", (0, 0, 0), (0.9, 1.2, 1.1), WHITE),
            part("Windscreen", "Box", (0, 0.1, 0.56), (0.7, 0.7, 0.03), GLASS, emissive="#10202a"),
            part("SideWindow", "Box", (-0.46, 0.1, 0.05), (0.03, 0.6, 0.8), GLASS, emissive="#10202a"),
        ], (-1.25, 0.85, 0.5)),
        part("Beacon", "Sphere", (0.6, 1.45, -0.9), (0.2, 0.2, 0.2), "#ff8a00", emissive="#ff6a00"),
        part("Outer", "Box", (0, JIB_Y, ROD_FROM + ROD_MIN / 2 - 0.3), (0.62, 0.62, ROD_MIN - 0.6), ORANGE),
        part("OuterStripe", "Box", (0, JIB_Y, ROD_FROM + ROD_MIN / 2 - 0.3), (0.64, 0.14, ROD_MIN - 0.6), WHITE),
        rod,
        # What the crane's camera follows: the ground below the magnet's working reach, turned a
        # third of a right angle to the right, so the camera looks across the jib at the magnet.
        {"name": "CameraTarget", "position": [0, -PEDESTAL, 8.0], "rotation": [0, 35, 0]},
    ]}
    rope = {"name": "Rope", "position": [0, PEDESTAL + JIB_Y, ROD_FROM + ROD_MIN], "components": [
        comp("RopeSim", linkCount=ROPE_LINKS, minLinkCount=3, maxLinkCount=40, linkLength=LINK, linkMass=4,
             mayResize=True, loadAnchor=[0, BLOCK_ANCHOR, 0], load=f"{root}/MagnetBlock"),
        comp("RopeController", minJointCount=3, maxSpeed=2.0, acceleration=3, dampening=6),
        comp("RopeLook", thickness=0.06, color="#24262a"),
    ], "children": [
        part("Sheave", "Cylinder", (0, 0, 0), (0.5, 0.16, 0.5), DARK, rot=(0, 0, 90)),
    ]}
    top = ROPE_LINKS * LINK + BLOCK_ANCHOR
    block = {"name": "MagnetBlock", "position": [0, PEDESTAL + JIB_Y - top, ROD_FROM + ROD_MIN], "components": [
        comp("PhysicsBody", mass=250, drag=0.05, angularDrag=10),
        {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, 0.2, 0], "size": [1.2, 0.4, 1.2]}},
        # The sway aid of the mobile crane's hook, always on here: the jib slews fast at full reach.
        comp("SwayDamper", body=f"{root}/MagnetBlock", anchor=f"{root}/Rope", damping=1.5),
    ], "children": [
        part("Disc", "Cylinder", (0, 0.2, 0), (1.3, 0.4, 1.3), DARK),
        part("Rim", "Cylinder", (0, 0.36, 0), (1.34, 0.08, 1.34), ORANGE),
        part("Eye", "Cylinder", (0, 0.5, 0), (0.3, 0.2, 0.3), CHROME),
        part("Cable", "Cylinder", (0.35, 0.55, 0), (0.05, 0.3, 0.05), "#24262a", rot=(0, 0, 30)),
        # The point the magnet pulls its load toward: inside the block, so a held plate rests
        # against its face.
        {"name": "Pull", "position": [0, 0.03, 0]},
    ]}
    return {
        "name": root,
        "components": [
            {"type": "MobileCran", "enabled": False, "fields": {
                "body": f"{root}/Body", "minBody": -150, "maxBody": 150, "cranRod": f"{root}/Body/Rod",
                "rope": f"{root}/Rope", "maxrod": ROD_MAX / ROD_UNIT, "minrod": ROD_MIN / ROD_UNIT, "position": f"{root}/Body/Rod/Head",
                "bodycontroll": "bodycontroll", "RopeTrollycontroll": "ArmEx", "ropecontroll": "Hoist"}},
            {"type": "MinimapMarker", "fields": {"color": "#f26b1b", "size": 1.4}},
        ],
        "children": [
            part("Base", "Cylinder", (0, 0.3, 0), (2.8, 0.6, 2.8), DARK),
            part("Pedestal", "Cylinder", (0, PEDESTAL / 2, 0), (1.1, PEDESTAL, 1.1), ORANGE),
            part("Ladder", "Box", (0.6, PEDESTAL / 2, 0), (0.08, PEDESTAL, 0.45), CHROME),
            part("Ring", "Cylinder", (0, PEDESTAL - 0.05, 0), (1.6, 0.2, 1.6), CHROME),
            body, rope, block,
        ],
    }


def place(pos, yaw, panel, name="JibCrane"):
    """The crane at `pos`, its housing turned to `yaw`, rope and magnet hanging from the rod's head;
    `panel` (a path of the placing file) is its control panel."""
    hx, hy, hz = head_at(yaw, ROD_MIN)
    top = ROPE_LINKS * LINK + BLOCK_ANCHOR
    return instance(PREFAB, name=name, pos=pos, overrides={
        ".": {"components": [comp("MobileCran", controls=panel)]},
        "Body": {"rotation": [0, yaw, 0]},
        "Rope": {"position": [hx, hy, hz]},
        "MagnetBlock": {"position": [hx, hy - top, hz]},
    })
