"""The shipyard gantry crane: a portal on rails (its bridge travels along X), a trolley that crosses
the span, and the hoist rope, a node whose scale Y is its length, with the spreader hook (a kinematic
body carrying Connectable) kept at the rope's end. ShipBuildingCrane moves bridge and trolley along
the camera's forward and right directions from the analog axes "Vertical" and "Horizontal", and the
rope from "Hoist". A level places it with `place` and names the camera the directions come from."""
from ..nodes import CHROME, comp, group, instance, part

PREFAB = "prefabs/machines/GantryCrane.json"
DISPLAY_NAME = "gantry crane"  # as the player knows it
RED = "#d62828"
WHITE = "#f4f4f0"
DARK = "#3b3e44"
YELLOW = "#f2b61b"
GLASS = "#4a6a80"
SPAN = 7.5          # the legs stand at z = -SPAN and +SPAN
GIRDER_Y = 14.5
ROPE_TOP = 13.6     # where the rope leaves the trolley, in the bridge's space
ROPE_LENGTH = 4.0   # as built
TRAVEL = 22.0       # the bridge runs from x = -TRAVEL to +TRAVEL


def leg_frame(name, z):
    return group(name, [
        part("LegA", "Box", (-1.6, GIRDER_Y / 2, 0), (0.7, GIRDER_Y, 0.7), RED, rot=(0, 0, -6)),
        part("LegB", "Box", (1.6, GIRDER_Y / 2, 0), (0.7, GIRDER_Y, 0.7), RED, rot=(0, 0, 6)),
        part("Tie", "Box", (0, 4.0, 0), (3.4, 0.4, 0.4), WHITE),
        part("Sill", "Box", (0, 0.55, 0), (5.4, 0.6, 0.9), RED),
        *[part(f"Wheel{i}", "Cylinder", (x, 0.3, 0), (0.6, 0.5, 0.6), DARK, rot=(90, 0, 0))
          for i, x in enumerate((-2.2, -1.2, 1.2, 2.2))],
    ], (0, 0, z))


def build():
    root = "GantryCrane"
    bridge = f"{root}/Bridge"
    trolley = {"name": "Trolley", "position": [0, 0, 0], "children": [
        part("Frame", "Box", (0, GIRDER_Y + 1.1, 0), (2.6, 0.9, 2.2), YELLOW),
        part("Winch", "Cylinder", (0, GIRDER_Y + 1.7, 0), (0.9, 1.8, 0.9), DARK, rot=(0, 0, 90)),
        part("Hanger", "Box", (0, ROPE_TOP + 0.35, 0), (1.2, 0.5, 1.2), DARK),
        {"name": "Rope", "position": [0, ROPE_TOP, 0], "scale": [1, ROPE_LENGTH, 1], "children": [
            part("CableL", "Cylinder", (-0.35, -0.5, 0), (0.06, 1, 0.06), "#24262a"),
            part("CableR", "Cylinder", (0.35, -0.5, 0), (0.06, 1, 0.06), "#24262a"),
            {"name": "End", "position": [0, -1, 0]},
        ]},
    ]}
    bridge_node = {"name": "Bridge", "children": [
        leg_frame("LegsNorth", SPAN), leg_frame("LegsSouth", -SPAN),
        part("Girder", "Box", (0, GIRDER_Y, 0), (1.6, 1.4, 2 * SPAN + 2.5), RED),
        part("GirderStripe", "Box", (0, GIRDER_Y - 0.45, 0), (1.64, 0.3, 2 * SPAN + 2.5), WHITE),
        part("Rail", "Box", (0, GIRDER_Y + 0.75, 0), (1.2, 0.1, 2 * SPAN + 2.0), DARK),
        group("Cab", [
            part("Shell", "Box", (0, 0, 0), (1.6, 1.6, 1.8), WHITE),
            part("Window", "Box", (0.81, 0, 0), (0.03, 1.0, 1.4), GLASS, emissive="#10202a"),
        ], (1.7, GIRDER_Y - 1.2, SPAN - 1.5)),
        part("Beacon", "Sphere", (0, GIRDER_Y + 0.9, SPAN + 0.8), (0.3, 0.3, 0.3), "#ff8a00", emissive="#ff6a00"),
        # What the camera follows: turned to look along the rails, at the middle of the span.
        {"name": "CameraTarget", "position": [0, 0, 0], "rotation": [0, 90, 0]},
        trolley,
    ]}
    hook = {"name": "Hook", "tag": "Hook", "position": [0, ROPE_TOP - ROPE_LENGTH, 0], "components": [
        comp("PhysicsBody", isKinematic=True),
        {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, -0.2, 0], "size": [2.2, 0.4, 0.9]}},
        comp("Connectable", connectedTag="Hull"),
    ], "children": [
        part("Spreader", "Box", (0, -0.2, 0), (2.2, 0.35, 0.8), YELLOW),
        part("Block", "Box", (0, 0.15, 0), (1.0, 0.4, 0.5), DARK),
        part("SheaveL", "Cylinder", (-0.35, 0.15, 0), (0.4, 0.1, 0.4), CHROME, rot=(0, 0, 90)),
        part("SheaveR", "Cylinder", (0.35, 0.15, 0), (0.4, 0.1, 0.4), CHROME, rot=(0, 0, 90)),
        part("LugL", "Box", (-0.9, -0.45, 0), (0.12, 0.2, 0.3), DARK),
        part("LugR", "Box", (0.9, -0.45, 0), (0.12, 0.2, 0.3), DARK),
    ]}
    rails = group("Rails", [
        part(f"Rail{s}", "Box", (0, 0.05, z), (2 * TRAVEL + 8, 0.1, 0.3), "#8d8a82", shadows=False)
        for s, z in (("North", SPAN), ("South", -SPAN))
    ])
    return {
        "name": root,
        "components": [
            comp("ShipBuildingCrane", body1=bridge, body2=f"{bridge}/Trolley", rope=f"{bridge}/Trolley/Rope",
                 followpoint=f"{bridge}/Trolley/Rope/End", follower=f"{root}/Hook",
                 body1_min=[-TRAVEL, 0, 0], body1_max=[TRAVEL, 0, 0],
                 body2_min=[0, 0, -(SPAN - 2)], body2_max=[0, 0, SPAN - 2],
                 rope_min=[1, 2, 1], rope_max=[1, ROPE_TOP - 1.5, 1], rope_direction=[0, -1, 0], speed=3,
                 body1_axis="Vertical", body2_axis="Horizontal", rope_axis="Hoist"),
            {"type": "MinimapMarker", "fields": {"color": "#ffd000", "size": 1.6}},
        ],
        "children": [rails, bridge_node, hook],
    }


def place(camera, pos, name="Gantry", bridge_x=0.0):
    """The gantry at `pos` (the middle of its rails), its bridge at `bridge_x`, moving relative to
    `camera` (a path of the placing file)."""
    return instance(PREFAB, name=name, pos=pos, overrides={
        ".": {"components": [comp("ShipBuildingCrane", cam=camera)]},
        "Bridge": {"position": [bridge_x, 0, 0]},
        "Hook": {"position": [bridge_x, ROPE_TOP - ROPE_LENGTH, 0]},
    })
