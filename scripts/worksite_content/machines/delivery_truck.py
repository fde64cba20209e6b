"""The gas delivery truck, driven along its route by its PathFollower: a white cab with the driver,
a closed cargo box whose rear door (the back lid, `Body/LidHinge/Lid`) swings up over the roof, and
the "Loader" sensor at the front bumper (`Body/Sensor`, two levels below the follower) that the stop
zones answer to. Its load stands in the cargo box as children of the truck's root."""
from ..nodes import GLASS, STEEL, VEHICLES, comp, group, instance, part
from .person import figure
from ..props.car import wheel

PREFAB = "prefabs/machines/DeliveryTruck.json"
DISPLAY_NAME = "delivery truck"  # as the player knows it
WHITE = "#f4f4f0"
ORANGE = "#f26b1b"
CARGO_FLOOR = 1.1


def build():
    # The hinge is turned a quarter about Y, so the door's local +X faces out of the back of the truck:
    # the handle, the band and the flame are on that face.
    lid = {"name": "LidHinge", "position": [0, 3.35, -3.25], "rotation": [0, 90, 0], "children": [
        {"name": "Lid", "children": [
            part("Door", "Box", (0, -1.1, 0), (0.06, 2.2, 2.3), "#e9eef2"),
            part("Handle", "Box", (0.05, -1.8, 0.6), (0.05, 0.08, 0.3), "#6b7078"),
            part("Stripe", "Box", (0.04, -1.5, 0), (0.04, 0.18, 2.31), ORANGE),
            part("Flame", "Sphere", (0.045, -0.75, 0), (0.04, 0.6, 0.45), "#d62828", emissive="#3a0808"),
        ]}]}
    driver = figure("Driver", vest="#2f6fb0", helmet="#2f6fb0")
    driver["position"] = [-0.45, 0.25, 0.0]
    body = group("Body", [
        part("Chassis", "Box", (0, 0.7, -0.4), (1.7, 0.3, 6.6), STEEL),
        group("Cab", [
            part("Shell", "Box", (0, 1.1, 0), (2.3, 1.8, 1.9), WHITE),
            part("Roof", "Box", (0, 2.04, 0), (2.35, 0.08, 1.95), "#d9dde2"),
            part("Windscreen", "Box", (0, 1.45, 0.96), (2.0, 0.75, 0.04), GLASS, emissive="#10202a"),
            part("WindowL", "Box", (-1.16, 1.45, 0.15), (0.04, 0.6, 1.0), GLASS),
            part("WindowR", "Box", (1.16, 1.45, 0.15), (0.04, 0.6, 1.0), GLASS),
            part("Stripe", "Box", (0, 0.8, 0.96), (2.31, 0.16, 0.05), ORANGE),
            part("LampL", "Box", (-0.78, 0.55, 0.97), (0.35, 0.18, 0.04), "#fff6d0", emissive="#fff2b0"),
            part("LampR", "Box", (0.78, 0.55, 0.97), (0.35, 0.18, 0.04), "#fff6d0", emissive="#fff2b0"),
            part("Bumper", "Box", (0, 0.35, 1.0), (2.35, 0.25, 0.15), "#6b7078"),
            driver,
        ], (0, 0.2, 2.25)),
        group("Cargo", [
            part("Floor", "Box", (0, 1.05, -1.2), (2.4, 0.1, 4.1), "#8d8a82"),
            part("WallL", "Box", (-1.18, 2.2, -1.2), (0.05, 2.3, 4.1), WHITE),
            part("WallR", "Box", (1.18, 2.2, -1.2), (0.05, 2.3, 4.1), WHITE),
            part("WallF", "Box", (0, 2.2, 0.83), (2.4, 2.3, 0.05), WHITE),
            part("Roof", "Box", (0, 3.37, -1.2), (2.45, 0.06, 4.15), "#d9dde2"),
            part("BandL", "Box", (-1.21, 1.6, -1.2), (0.02, 0.35, 4.1), ORANGE),
            part("BandR", "Box", (1.21, 1.6, -1.2), (0.02, 0.35, 4.1), ORANGE),
            part("FlameL", "Sphere", (-1.22, 2.5, -1.2), (0.04, 0.6, 0.45), "#d62828", emissive="#3a0808"),
            part("FlameR", "Sphere", (1.22, 2.5, -1.2), (0.04, 0.6, 0.45), "#d62828", emissive="#3a0808"),
        ]),
        lid,
        {"name": "Sensor", "tag": "Loader", "position": [0, 1.0, 3.4], "components": [
            {"type": "ContactVolume", "fields": {"shape": "Box", "size": [1.6, 1.0, 0.6], "isTrigger": True}}]},
    ])
    for i, (x, z) in enumerate(((-1.0, 2.3), (1.0, 2.3), (-1.0, -2.4), (1.0, -2.4))):
        body["children"].append(wheel(f"Wheel{i}", x, 0.45, z, 0.9, 0.34))
    return {"name": "DeliveryTruck", "layer": VEHICLES, "components": [
        comp("PhysicsBody", mass=6500, isKinematic=True),
        {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, 1.75, -0.2], "size": [2.45, 3.3, 6.9]}},
        comp("PathFollower", speed=6, turnSpeed=90),
        {"type": "MinimapMarker", "fields": {"color": "#f4f4f0", "size": 1.4, "rotateWithNode": True}},
    ], "children": [body]}


def place(name, pos, yaw, route, load=()):
    """The truck on its `route` (a node whose children are the waypoints), carrying `load`."""
    return instance(PREFAB, name=name, pos=pos, rot=(0, yaw, 0), children=load,
                    overrides={".": {"components": [comp("PathFollower", path=route)]}})
