"""Level 11, bus route: the bus leaves its depot on the avenue and drives north through a chain of
gates to the stop; the passengers' volume reaching the stop's marker (BusStopDetector) hides the HUD
and shows the drop button, which sets them down at the marker and ends the level 2 s later. The
fuel gauge (Petrol) fails the level if the tank runs dry first; PARK and RELEASE work the parking
brake. Keys: C lets the passengers off, V parks, B releases (gamepad X, Y and Back). The bus drives
in the right-hand lane (x = +3); the stop stands on the east pavement.
Positions are relative to the level's origin (level.json)."""
from worksite_content.machines import bus
from worksite_content.nodes import comp, group, marker, part, trigger_box
from worksite_content.panels import camera_button, canvas, driving, fuel_gauge, instruction, label, ui_rect
from worksite_content.props import bus_shelter, checkpoint, guide_arrow, level_camera, person, pointer_arrow

LANE = 3.0
STOP_Z = 72.0
STOP_X = 7.8                          # the marker on the pavement, beside the bus lane
GATES = (22.0, 42.0, 60.0)
# Needle speed per unit of speed: a full tank lasts about 280 m of driving (at any speed);
# the route to the stop takes about a quarter of it.
FUEL_FACTOR = 0.005
MARKER_SCALE = (2.6, 0.04, 2.6)


def scaled(v):
    """A size or offset in metres written in the marker node's scaled space."""
    return [round(a / s, 4) for a, s in zip(v, MARKER_SCALE)]


def gate_paths(L):
    return [f"{L}/Route/CP{i}" for i in range(len(GATES))]


def stop_marker(L):
    """The drop-off marker: a glowing disc on the pavement, turned to face the road (so people set
    down at it face the bus). Its trigger reaches into the bus lane, where the passengers ride."""
    return {"name": "DropOff", "position": [STOP_X, 0.14, STOP_Z], "rotation": [0, -90, 0],
            "scale": list(MARKER_SCALE), "components": [
                {"type": "MeshRenderer", "fields": {"mesh": "Cylinder", "castShadows": False}},
                {"type": "RenderMaterial", "fields": {"color": "#ffd400", "emissive": "#806a00"}},
                # From the pavement 4 m into the lane, 8 m along it (the marker faces -X).
                trigger_box(scaled((8.0, 3.0, 4.0)), center=scaled((0, 1.5, 2.0))),
                marker("#2f9bff", 1.4, kind="goal"),
                comp("BusStopDetector", DropBtn=f"{L}/Panels/DropBtn", Controls=f"{L}/Panels/Driving"),
            ]}


def waiting_people():
    shirts = ("#e67e22", "#16a085", "#2c3e50")
    return group("Waiting", [person.place(f"Person{i}", (STOP_X + 1.2 + 0.4 * (i % 2), 0.12, STOP_Z + 2.0 + 1.1 * i),
                                          yaw=-90, shirt=s) for i, s in enumerate(shirts)])


def depot():
    """Where the route starts: a bus shelter-like depot roof over the lane and a sign."""
    return group("Depot", [
        part("Pad", "Box", (LANE, 0.05, -6), (5.5, 0.03, 16), "#4a4d52", shadows=False),
        part("LineL", "Box", (LANE - 2.6, 0.07, -6), (0.15, 0.01, 16), "#e8e4d0", shadows=False),
        part("LineR", "Box", (LANE + 2.6, 0.07, -6), (0.15, 0.01, 16), "#e8e4d0", shadows=False),
        part("Word", "Box", (LANE, 0.07, 4.5), (2.2, 0.01, 0.5), "#e8e4d0", shadows=False),
    ])


def button(path, text, key, offset, size, color, click, active=True, font=24):
    """A button at the bottom right, at `path` in the level, also clicked by `key` (keyboard, or the
    gamepad button mapped to it)."""
    node = {"name": path.rsplit("/", 1)[-1], "components": [
        ui_rect(anchorMin=[1, 0], anchorMax=[1, 0], pivot=[1, 0], size=list(size), offset=offset),
        {"type": "UiImage", "fields": {"color": color}},
        {"type": "UiButton", "fields": {"onClick": click}},
        comp("KeyClick", key=key.upper(), buttons=[path]),
    ], "children": [label(f"{text}  [{key.upper()}]", font)]}
    if not active:
        node["active"] = False
    return node


def bus_panel(L):
    """What the bus adds to the driving controls: the fuel gauge and clock at the top left, and the
    parking brake on the right."""
    brake = lambda on: [{"node": f"{L}/Bus", "type": "Brake", "method": "Braking", "arg": on}]
    return {"name": "BusControls", "active": False, "components": [ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0])],
            "children": [
                fuel_gauge.place(f"{L}/Panels/BusControls/Fuel", car=f"{L}/Bus", factor=FUEL_FACTOR,
                                 route=[*gate_paths(L), f"{L}/DropOff"]),
                button(f"{L}/Panels/BusControls/Park", "PARK", "v", [-24, 136], (150, 96), "#6e3b3bd8", brake(True)),
                button(f"{L}/Panels/BusControls/Release", "RELEASE", "b", [-24, 24], (150, 96), "#3b6e3bd8", brake(False)),
                instruction.place("Instruction", active=True),
            ]}


def build(level):
    L = level.name
    gates = [checkpoint.place(f"CP{i}", (LANE, 1.5, z)) for i, z in enumerate(GATES)]
    # Letting the passengers off: the doors sigh open, then they step down at the stop.
    drop = [{"node": f"{L}/Bus/Sounds/Door", "type": "SoundSource", "method": "PlayOnce"},
            {"node": f"{L}/DropOff", "type": "BusStopDetector", "method": "DropMe"},
            {"node": f"{L}/Panels/BusControls/Fuel", "type": "Petrol", "method": "Reached"}]
    return {"name": L, "children": [
        depot(),
        bus.place(pos=(LANE, 0.05, 0), children=[pointer_arrow.place((0, 3.6, 4.0))]),
        group("Route", gates),
        {"name": "Chain", "components": [comp("CheckpointController", CheckpointsList=gate_paths(L),
                                              Arrow=f"{L}/Bus/Pointer")]},
        bus_shelter.place("Shelter", (STOP_X + 2.3, 0.12, STOP_Z), yaw=-90),
        waiting_people(),
        stop_marker(L),
        guide_arrow.place("StopArrow", (STOP_X, 3.5, STOP_Z)),
        level_camera.place(L, "Bus", distance=13, height=2.0, Angle=9),
        # The camera button's viewpoints over the stop: from above the avenue, and from the pavement
        # ahead of the shelter looking back at the bus's door side and the people at the marker.
        group("Views", [
            {"name": "Overhead", "position": [LANE, 22, STOP_Z - 18], "rotation": [60, 0, 0]},
            {"name": "Side", "position": [STOP_X + 2.5, 3.2, STOP_Z + 13], "rotation": [9, 200, 0]},
        ]),
        {"name": "Setup", "components": [comp("Level2and4AI", Vehicle=f"{L}/Bus", Vehiclecam=f"{L}/LevelCam",
                                              VehicleControls=f"{L}/Panels/Driving", ExcControls=f"{L}/Panels/BusControls")]},
        canvas([
            driving.place(),
            bus_panel(L),
            camera_button.place(f"{L}/LevelCam"),
            button(f"{L}/Panels/DropBtn", "LET PASSENGERS OFF", "c", [-24, 260], (340, 96), "#f2b61be8", drop, active=False),
        ]),
    ]}
