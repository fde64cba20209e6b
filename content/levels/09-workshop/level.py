"""Level 9, workshop: inside the workshop's loading hall the pallet jack drives its forks under the
waiting pallet (LifterDetection lifts it onto the "Hand"), then carries it to the mechanic's bay at the
back, where the "Workshop" volume sets it down and the level completes. The hall's open door faces
north (+Z); the jack starts inside facing south (-Z), the bay is to its left, the racks to its right.
Positions are relative to the level's origin (level.json)."""
from worksite_content.machines import pallet_jack
from worksite_content.models import map as map_models
from worksite_content.nodes import STEEL, comp, group, marker, model, part, trigger_box
from worksite_content.panels import camera_button, canvas, driving, forks, instruction
from worksite_content.props import guide_arrow, level_camera, person

WALL = "#8d99a6"
WALL_DARK = "#6b7682"
FLOOR = "#9a9890"
LINE = "#ffd400"
WOOD = "#b98a52"
WOOD_DARK = "#8a6238"
ROOF = "#c9d6df55"
W, D, H = 18.0, 24.0, 7.5            # hall width (X), depth (Z), wall height
LOAD_AT = (0, 0, 2.0)                # the pallet on the hall floor
BAY_AT = (4.5, -7.5)                 # the mechanic's bay, left of the jack's way in
BAY_HEIGHT = 2.25                    # the "Workshop" volume's node stands this high: the load sits on the floor


def wall(name, x, z, sx, sz, h=H):
    return part(name, "Box", (x, h / 2, z), (sx, h, sz), WALL, solid=True)


def hall():
    half_w, half_d = W / 2, D / 2
    kids = [
        part("Floor", "Box", (0, 0.015, 0), (W, 0.03, D), FLOOR, shadows=False),
        part("LaneL", "Box", (-1.6, 0.035, 0), (0.12, 0.01, D - 2), LINE, shadows=False),
        part("LaneR", "Box", (1.6, 0.035, 0), (0.12, 0.01, D - 2), LINE, shadows=False),
        wall("WallBack", 0, -half_d, W, 0.3),
        wall("WallWest", -half_w, 0, 0.3, D),
        wall("WallEast", half_w, 0, 0.3, D),
        # The front: two wall pieces beside the open door and the lintel above it.
        wall("FrontL", -6.5, half_d, 5.0, 0.3),
        wall("FrontR", 6.5, half_d, 5.0, 0.3),
        part("Lintel", "Box", (0, 6.75, half_d), (8.0, 1.5, 0.3), WALL, solid=True),
        part("Shutter", "Cylinder", (0, 5.8, half_d - 0.35), (0.5, 7.8, 0.5), "#b5b1a8", rot=(0, 0, 90)),
        part("DoorSign", "Box", (0, 6.75, half_d + 0.17), (5.0, 0.9, 0.05), "#f2b61b", emissive="#4a360f"),
        part("Skirting", "Box", (0, 0.4, -half_d + 0.17), (W, 0.8, 0.05), WALL_DARK),
        part("Roof", "Box", (0, H + 0.05, 0), (W + 0.4, 0.1, D + 0.4), ROOF, shadows=False),
    ]
    for i, z in enumerate((-8, -2, 4, 10)):  # roof trusses and the lamps hanging from them
        kids.append(part(f"Truss{i}", "Box", (0, H - 0.3, z), (W, 0.35, 0.25), STEEL, shadows=False))
        for j, x in enumerate((-4.5, 4.5)):
            kids.append(part(f"Lamp{i}{j}", "Box", (x, H - 0.8, z), (1.4, 0.12, 0.35), "#fff6d8", emissive="#fff0c0",
                             shadows=False))
    return group("Hall", kids)


def rack(name, x, z):
    """A pallet rack along the west wall: orange beams on blue uprights, boxes on the shelves."""
    kids = []
    for i, dz in enumerate((-2.4, 0, 2.4)):
        kids.append(part(f"Upright{i}", "Box", (0, 2.0, dz), (1.1, 4.0, 0.1), "#2f5fb8"))
    for lvl, y in enumerate((0.15, 1.6, 3.05)):
        kids.append(part(f"Beam{lvl}", "Box", (0.5, y, 0), (0.1, 0.12, 4.8), "#f26b1b"))
        kids.append(part(f"BeamBack{lvl}", "Box", (-0.5, y, 0), (0.1, 0.12, 4.8), "#f26b1b"))
        for k, dz in enumerate((-1.2, 1.2)):
            if (lvl + k) % 3 == 2:
                continue
            kids.append(part(f"Pallet{lvl}{k}", "Box", (0, y + 0.13, dz), (1.0, 0.14, 1.1), WOOD))
            kids.append(part(f"Box{lvl}{k}", "Box", (0, y + 0.62, dz), (0.9, 0.85, 1.0),
                             ("#c9a36b", "#b08a58", "#d1b27a")[(lvl + k) % 3]))
    return group(name, kids, (x, 0, z))


def load(L):
    """The pallet and its crate. The detector on it is the warm ring on the floor around the pallet
    (drawn until the lift); its trigger is at the far half of the pallet, so the forks are well in
    when the load is lifted."""
    slats = [part(f"Slat{i}", "Box", (-0.5 + 0.25 * i, 0.125, 0), (0.16, 0.03, 1.2), WOOD) for i in range(5)]
    blocks = [part(f"Block{i}{j}", "Box", (x, 0.055, z), (0.16, 0.11, 0.16), WOOD_DARK)
              for i, x in enumerate((-0.52, 0, 0.52)) for j, z in enumerate((-0.5, 0, 0.5))]
    runners = [part(f"Runner{j}", "Box", (0, 0.115, z), (1.2, 0.02, 0.12), WOOD_DARK) for j, z in enumerate((-0.5, 0, 0.5))]
    crate = [
        part("Crate", "Box", (0, 0.62, 0), (1.05, 0.92, 1.05), "#c98b45"),
        part("CrateLid", "Box", (0, 1.1, 0), (1.1, 0.06, 1.1), "#a8703a"),
        part("BandA", "Box", (0, 0.62, 0), (1.08, 0.95, 0.06), "#2a2b2e"),
        part("BandB", "Box", (0, 0.62, 0), (0.06, 0.95, 1.08), "#2a2b2e"),
        part("Label", "Box", (0.27, 0.7, 0.53), (0.32, 0.24, 0.01), "#f4f4f0", emissive="#404040"),
        part("Engine", "Box", (0, 1.35, 0), (0.6, 0.42, 0.5), "#6b7078"),
        part("EngineHead", "Box", (0, 1.62, 0), (0.5, 0.14, 0.42), "#d62828"),
    ]
    detector = {"name": "Detector", "position": [0, 0.04, 0], "scale": [2.0, 0.04, 2.0], "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "Cylinder", "castShadows": False}},
        {"type": "RenderMaterial", "fields": {"color": "#ffd400", "emissive": "#806a00"}},
        # In the node's scaled space: 0.7 x 0.48 x 0.3 m at the pallet's far half.
        trigger_box((0.35, 12, 0.15), center=(0, 6, -0.175)),
        marker("#ffd84a", kind="pickup"),
        comp("LifterDetection", GotoMechanicInst=f"{L}/Panels/GotoMechanicInst", Mechanicpoint=f"{L}/Workshop",
             PalletControls=f"{L}/Panels/Forks"),
    ]}
    return {"name": "Load", "position": list(LOAD_AT), "children": [*slats, *runners, *blocks, *crate, detector]}


def bay(L):
    """The mechanic's bay: a car up on a two-post lift, a tool bench, tyres, and the "Workshop"
    volume (switched on once the load is lifted) with its light ring and arrow."""
    x, z = BAY_AT
    car = group("Car", [
        part("Body", "Box", (0, 1.85, 0), (1.8, 0.6, 4.2), "#3f8f4f"),
        part("Cabin", "Box", (0, 2.4, -0.2), (1.6, 0.55, 2.2), "#86b4cf"),
        *[part(f"Tyre{i}", "Cylinder", (sx * 0.85, 1.55, sz * 1.35), (0.62, 0.22, 0.62), "#1d1e20", rot=(0, 0, 90))
          for i, (sx, sz) in enumerate(((-1, 1), (1, 1), (-1, -1), (1, -1)))],
        part("PostL", "Box", (-1.35, 1.8, 0), (0.25, 3.6, 0.35), "#d62828"),
        part("PostR", "Box", (1.35, 1.8, 0), (0.25, 3.6, 0.35), "#d62828"),
        part("ArmL", "Box", (-1.0, 1.45, 0), (0.7, 0.1, 1.8), STEEL),
        part("ArmR", "Box", (1.0, 1.45, 0), (0.7, 0.1, 1.8), STEEL),
    ], (7.3, 0, -1.0))
    bench = group("Bench", [
        part("Top", "Box", (0, 0.9, 0), (3.0, 0.08, 0.8), "#7a5230"),
        part("Chest", "Box", (-0.9, 0.45, 0), (0.9, 0.85, 0.65), "#d62828"),
        part("Legs", "Box", (0.9, 0.45, 0), (0.9, 0.85, 0.6), STEEL),
        part("Board", "Box", (0, 1.8, -0.35), (3.0, 1.2, 0.05), "#50555c"),
        part("Vice", "Box", (1.1, 1.02, 0.2), (0.25, 0.16, 0.2), "#2f5fb8"),
    ], (1.0, 0, -D / 2 + 0.6))
    tyres = group("Tyres", [part(f"Tyre{i}", "Cylinder", (0, 0.13 + 0.26 * i, 0), (0.8, 0.25, 0.8), "#1d1e20")
                            for i in range(4)], (8.0, 0, -10.5))
    drums = group("Drums", [part(f"Drum{i}", "Cylinder", (0.7 * i, 0.45, 0), (0.6, 0.9, 0.6), c)
                            for i, c in enumerate(("#2f5fb8", "#d62828", "#2f5fb8"))], (6.3, 0, 5.0))
    mechanic = person.place("Mechanic", (2.0, 0, -10.2), yaw=40, shirt="#2f5fb8", trousers="#2f5fb8")
    mechanic["children"] = person.worker_vest()
    target = {"name": "Workshop", "tag": "Workshop", "active": False, "position": [x, BAY_HEIGHT, z], "components": [
        trigger_box((3.0, 4.5, 3.0)),
        marker("#2f9bff", 1.4, kind="drop"),
    ], "children": [
        group("Marker", [
            part("Ring", "Cylinder", (0, 0.03, 0), (3.2, 0.05, 3.2), "#ffd400", emissive="#806a00", shadows=False),
            part("Disc", "Cylinder", (0, 0.05, 0), (2.6, 0.05, 2.6), "#fff1a6", emissive="#807850", shadows=False),
            part("Light", "Cylinder", (0, 1.2, 0), (2.6, 2.4, 2.6), "#ffe25a30", emissive="#4a3f10", shadows=False),
            guide_arrow.place("Arrow", (0, 3.4, 0)),
        ], (0, -BAY_HEIGHT, 0)),
    ]}
    sign = part("BaySign", "Box", (x, 5.2, -D / 2 + 0.2), (4.0, 0.8, 0.05), "#2f9bff", emissive="#0e3050")
    return [car, bench, tyres, drums, mechanic, target, sign]


PLAN_Y = 12.0  # over the roof: the plan is seen from the map's camera only


def floor_plan():
    """The hall's floor plan for the minimap (MinimapPlan holds the map over it): the hall's floor
    inside its walls, the door's gap and the apron outside it, the lanes, the two racks, the bay and
    its car lift, on a dark ground."""
    half_w, half_d = W / 2, D / 2

    def tile(name, x, z, sx, sz, color, level=1):
        return model(name, map_models.TILE, (x, PLAN_Y + 0.02 * level, z), scale=(sx, 1, sz), shadows=False,
                     color=color, unlit=True)
    bx, bz = BAY_AT
    kids = [
        tile("Ground", 0, 0, 60, 60, "#27323f", 0),
        tile("Apron", 0, half_d + 4, 10, 8, "#55606b"),
        tile("Walls", 0, 0, W + 0.8, D + 0.8, "#10161d"),
        tile("Floor", 0, 0, W - 0.4, D - 0.4, "#b9b6ae", 2),
        tile("Door", 0, half_d, 8.0, 1.2, "#b9b6ae", 2),
        tile("LaneL", -1.6, 0, 0.25, D - 2, "#ffd400", 3),
        tile("LaneR", 1.6, 0, 0.25, D - 2, "#ffd400", 3),
        tile("RackWest", -7.6, -3.0, 1.2, 5.0, "#2f5fb8", 3),
        tile("RackWest2", -7.6, 4.0, 1.2, 5.0, "#2f5fb8", 3),
        tile("Lift", 7.3, -1.0, 2.9, 4.4, "#3f8f4f", 3),
        tile("Bench", 1.0, -half_d + 0.6, 3.0, 0.8, "#7a5230", 3),
        tile("Bay", bx, bz, 3.2, 3.2, "#ffe25a", 3),
    ]
    return {"name": "FloorPlan", "components": [comp("StaticMeshes"), comp("MinimapPlan", range=14)], "children": kids}


def build(level):
    L = level.name
    return {"name": L, "children": [
        hall(),
        floor_plan(),
        rack("RackWest", -7.6, -3.0),
        rack("RackWest2", -7.6, 4.0),
        *bay(L),
        load(L),
        pallet_jack.place(pos=(0, 0.05, 8.0), rot=(0, 180, 0)),
        # High and steep enough to look over the operator's helmet and through the mast at the forks,
        # below the lamps and trusses.
        level_camera.place(L, "PalletJack", distance=6.5, height=1.2, Angle=48),
        # The camera button's viewpoints, inside the hall under the roof: from above the door looking
        # in, and beside the bay.
        group("Views", [
            {"name": "Overhead", "position": [0, 6.6, 11.4], "rotation": [40, 180, 0]},
            {"name": "Side", "position": [-5, 3.5, -3], "rotation": [18, 120, 0]},
        ]),
        {"name": "Setup", "components": [comp("Level2and4AI", Vehicle=f"{L}/PalletJack", Vehiclecam=f"{L}/LevelCam",
                                              VehicleControls=f"{L}/Panels/Driving", ExcControls=f"{L}/Panels/Forks")]},
        canvas([
            driving.place(),
            forks.place(f"{L}/PalletJack"),
            camera_button.place(f"{L}/LevelCam"),
            instruction.place("LiftInst", active=True),
            instruction.place("GotoMechanicInst", active=False),
        ]),
    ]}
