"""The ambulance: a white cab and a tall box body with a red band and red crosses, two rear doors
(LeftDoor, RightDoor: hinged at the outer edges, opened by turning them to (0, 90, 0) and
(0, -90, 0)), an interior with a stretcher where the patient lies (InternalPatient, hidden until the
patient is aboard), and the siren light bar on the cab. It stands parked at the hospital in every
level (Town/ParkedAmbulance); the accident level hands it to the player."""
from ..nodes import GLASS, STEEL, comp, group, instance, part
from ..road_vehicle import bumpers, cab, lights, siren_bar, vehicle, mudguard

PREFAB = "prefabs/machines/Ambulance.json"
DISPLAY_NAME = "ambulance"  # as the player knows it
FOLLOW_VIEW = (12, 2.6, 13)  # the play camera: distance, aim height, pitch (and side), tool in view
WHITE = "#f4f4f0"
RED = "#d62828"
INSIDE = "#8a9099"


def cross(name, pos, rot=(0, 0, 0), size=0.8):
    return group(name, [
        part("V", "Box", (0, 0, 0), (0.03, size, size * 0.3), RED),
        part("H", "Box", (0, 0, 0), (0.03, size * 0.3, size), RED),
    ], pos, rot)


def door(name, hinge_x, sign):
    """A rear door hinged at x = hinge_x; its leaf reaches toward the middle."""
    leaf = [
        part("Leaf", "Box", (sign * 0.57, 0, -0.03), (1.14, 2.05, 0.06), WHITE),
        part("Window", "Box", (sign * 0.57, 0.45, -0.065), (0.7, 0.55, 0.02), GLASS, emissive="#10202a"),
        part("Band", "Box", (sign * 0.57, -0.25, -0.065), (1.14, 0.28, 0.02), RED),
        part("Handle", "Box", (sign * 1.0, -0.1, -0.08), (0.05, 0.25, 0.04), STEEL),
    ]
    return group(name, leaf, (hinge_x, 2.15, -3.05))


def stretcher():
    return {"name": "InternalPatient", "active": False, "position": [0.35, 1.3, -1.6], "children": [
        part("Frame", "Box", (0, 0, 0), (0.65, 0.12, 2.0), STEEL),
        part("Mattress", "Box", (0, 0.12, 0), (0.62, 0.12, 1.95), "#e8e4d0"),
        part("Blanket", "Box", (0, 0.25, -0.2), (0.6, 0.16, 1.3), "#4f86c6"),
        part("Head", "Sphere", (0, 0.3, 0.72), (0.28, 0.26, 0.3), "#e0b48a"),
        part("Bandage", "Box", (0, 0.38, 0.72), (0.29, 0.08, 0.3), "#ffffff"),
    ]}


def build():
    # An open box (floor, sides, roof, front wall) so the open doors show the inside.
    body = group("Body", [
        part("Floor", "Box", (0, 0.05, 0), (2.4, 0.1, 4.2), INSIDE),
        part("SideL", "Box", (-1.17, 1.15, 0), (0.06, 2.2, 4.2), WHITE),
        part("SideR", "Box", (1.17, 1.15, 0), (0.06, 2.2, 4.2), WHITE),
        part("Roof", "Box", (0, 2.27, 0), (2.4, 0.1, 4.2), WHITE),
        part("Front", "Box", (0, 1.15, 2.07), (2.4, 2.2, 0.06), WHITE),
        part("InnerL", "Box", (-1.13, 1.15, 0), (0.02, 2.1, 4.1), INSIDE, shadows=False),
        part("InnerR", "Box", (1.13, 1.15, 0), (0.02, 2.1, 4.1), INSIDE, shadows=False),
        part("Cabinet", "Box", (-0.85, 1.0, -0.2), (0.5, 1.3, 2.4), "#c9ccd1"),
        part("BandL", "Box", (-1.21, 0.85, 0), (0.03, 0.32, 4.2), RED),
        part("BandR", "Box", (1.21, 0.85, 0), (0.03, 0.32, 4.2), RED),
        cross("CrossL", (-1.22, 1.6, 0.2)),
        cross("CrossR", (1.22, 1.6, 0.2)),
        part("WindowL", "Box", (-1.21, 1.7, 1.4), (0.03, 0.5, 0.8), GLASS, emissive="#10202a"),
        part("WindowR", "Box", (1.21, 1.7, 1.4), (0.03, 0.5, 0.8), GLASS, emissive="#10202a"),
    ], (0, 1.0, -0.95))
    kids = [
        part("Chassis", "Box", (0, 0.75, -0.4), (1.5, 0.3, 6.2), STEEL),
        cab((0, 1.02, 2.05), 2.3, 1.8, 1.6, WHITE),
        part("CabBand", "Box", (0, 1.55, 2.05), (2.34, 0.28, 1.62), RED),
        part("Bonnet", "Box", (0, 1.25, 3.15), (2.2, 0.5, 0.7), WHITE),
        *bumpers(3.55, -3.15, 2.3, y=0.5),
        *lights(3.52, -3.12, 2.3, 1.1, 1.05),
        *[mudguard(f"Guard{i}", x, z) for i, (x, z) in enumerate(((-1.05, 2.35), (1.05, 2.35), (-1.05, -1.9), (1.05, -1.9)))],
        body,
        door("LeftDoor", -1.17, 1),
        door("RightDoor", 1.17, -1),
        stretcher(),
        siren_bar((0, 2.85, 2.2), 1.4),
        part("RoofLightL", "Box", (-0.9, 3.36, -3.0), (0.3, 0.15, 0.15), "#ff2020", emissive="#801010"),
        part("RoofLightR", "Box", (0.9, 3.36, -3.0), (0.3, 0.15, 0.15), "#2060ff", emissive="#102080"),
    ]
    return vehicle("Ambulance", "Ambulance", 4500, (2.4, 2.3, 6.6), (0, 1.85, 0.1), [
        ("FL", (-1.0, 0.5, 2.35)), ("FR", (1.0, 0.5, 2.35)), ("RL", (-1.0, 0.5, -1.9)), ("RR", (1.0, 0.5, -1.9))],
        kids, "#ffffff", sound_on=False, max_speed=55, rolling_brake=4500 * 20.0)


def place(pos, rot=None, name=None):
    return instance(PREFAB, name=name, pos=pos, rot=rot)
