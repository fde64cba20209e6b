"""Level 10, gas delivery: the delivery truck drives down the avenue's southbound lane and stops at
three houses on its west side. At each stop (a Stoper zone) the back lid opens, a cylinder slides
out and the person on foot carries it to the light at the house's door; the truck then drives on.
The third house's drop ("DropPoint") ends the round. Positions are relative to the level's origin."""
from worksite_content.machines import delivery_truck, person
from worksite_content.nodes import BUILDINGS, comp, group, marker, part
from worksite_content.panels import canvas, onfoot
from worksite_content.props import bobbing_arrow, drop_zone, gas_cylinder, kerb, shoulder_camera
from worksite_content.town import house

# Each stop's zone on the lane and the kind of drop its house takes.
STOPS = [(-14.0, "CylDropPoint"), (-42.0, "CylDropPoint"), (-70.0, "DropPoint")]
CARGO_SLOTS = [(0.45, -0.4), (-0.45, -1.2), (0.45, -2.0)]
HOUSE_COLOURS = [("#d9c8a9", "#8c3b2f"), ("#c9d6df", "#3f4a5a"), ("#e2b8a4", "#5b4636")]


def cylinder(n, x, z):
    """A load in the cargo box; its volume and its marker (the arrow over it, with its minimap mark)
    wake when it has slid out at its stop."""
    arrow = bobbing_arrow.place("Marker", 0.72, scale=0.7)
    arrow["active"] = False
    arrow["components"] = [marker("#ffd400", 1.0, kind="pickup")]
    return {"name": f"Cylinder{n}", "tag": "Hydrant", "position": [x, delivery_truck.CARGO_FLOOR + 0.59, z],
            "components": [{"type": "ContactVolume", "enabled": False,
                            "fields": {"shape": "Box", "size": [2.0, 2.4, 2.0], "isTrigger": True}}],
            "children": [arrow, gas_cylinder.place()]}


def build(level):
    L = level.name
    stops, houses, drops = [], [], []
    for i, (z, tag) in enumerate(STOPS):
        n = i + 1
        drop = "FinalDrop" if tag == "DropPoint" else f"Drop{n}"
        stops.append({"name": f"Stop{n}", "position": [-3, 1, z], "components": [
            {"type": "ContactVolume", "fields": {"shape": "Box", "size": [4, 2, 1.2], "isTrigger": True}},
            comp("Stoper", BacLid=f"{L}/Truck/Body/LidHinge/Lid", Cylinder=f"{L}/Truck/Cylinder{n}",
                 Player=f"{L}/Person", PlayerPoint=f"{L}/Stops/Stop{n}/PlayerPoint", TruckCam=f"{L}/TruckCam",
                 PlayerCam=f"{L}/PlayerCamera", LoaderMan=f"{L}/Truck/Body/Cab/Driver",
                 DropPoint=f"{L}/Deliveries/{drop}", PlayerControls=f"{L}/Panels/OnFoot"),
        ], "children": [{"name": "PlayerPoint", "position": [-2.4, -0.95, 11.2], "rotation": [0, 160, 0]}]})
        wall, roof = HOUSE_COLOURS[i]
        houses.append(house(f"House{n}", -18.5, z + 6, 8, 7.5, 4.2, wall, roof, 90))
        houses.append(group(f"Path{n}", [
            part("Slabs", "Box", (0, 0.03, 0), (4.6, 0.06, 1.4), "#b5b1a8", shadows=False)], (-12.2, 0, z + 6)))
        drops.append(drop_zone.place(drop, tag, (-12.4, 0.06, z + 6)))
    # Every pick switches the picker's DropPoint on: here the group of the houses' drop places, so
    # a house's light first shows once its cylinder is in hand. What the final drop switches off once
    # the last cylinder has settled is the on-foot panel: the round is done, and the cylinder stays at
    # the door.
    picker = dict(Hold=f"{L}/Panels/OnFoot/Hold", DropPoint=f"{L}/Deliveries", Cylinder=f"{L}/Panels/OnFoot", Player=f"{L}/Person",
                  PlayerCamera=f"{L}/PlayerCamera", Loader=f"{L}/Truck", LoaderCamera=f"{L}/TruckCam",
                  LoaderMan=f"{L}/Truck/Body/Cab/Driver", BacLid=f"{L}/Truck/Body/LidHinge/Lid",
                  PlayerControls=f"{L}/Panels/OnFoot")
    deliveries = group("Deliveries", drops)
    deliveries["active"] = False
    return {"name": L, "children": [
        delivery_truck.place("Truck", (-3, 0, 12), 180, f"{L}/Route",
                             [cylinder(i + 1, x, z) for i, (x, z) in enumerate(CARGO_SLOTS)]),
        kerb.place(-7.5, 20, -90),
        group("Route", [{"name": f"W{i}", "position": [-3, 0, z]} for i, z in enumerate((12, 6, -95))]),
        group("Stops", stops),
        group("Houses", houses),
        deliveries,
        person.place(L, picker, f"{L}/PlayerCamera"),
        shoulder_camera.place(f"{L}/Person"),
        {"name": "TruckCam", "position": [0, 6, 20], "components": [
            comp("Camera", fieldOfView=55, depth=5, farClipPlane=600),
            comp("FollowCamera", target=f"{L}/Truck", distance=11, height=3.0, Angle=20, smooth=0.5,
                 lineOfSightMask=[BUILDINGS]),
        ]},
        canvas([onfoot.place()]),
    ]}
