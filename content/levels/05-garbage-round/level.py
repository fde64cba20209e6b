"""Level 5, garbage round: the garbage truck drives east along the south ring road to the bin ("P1"),
lifts and empties it, then takes the load along the lane to the dump ("P2") and tips it out; the
fuel gauge fails the level if the tank runs dry first. Town coordinates (the origin is 0, 0, 0)."""
from worksite_content.machines import garbage_truck
from worksite_content.nodes import comp, group, marker, part, trigger_box
from worksite_content.panels import canvas, driving, fuel_gauge, instruction, parking_brake
from worksite_content.props import guide_arrow, highlight_ring

START = (60, 0.05, -123)
BIN = (95, 0, -128.6)
P1 = (95, 0, -123)
CORNER = (160, 0, -123)
P2 = (160, 0, -144)


def stop(name, pos, color, kind, active=True, components=()):
    """A stop volume on the road with its minimap marker, ground ring and guide arrow."""
    node = {"name": name, "position": list(pos), "components": [
        trigger_box((6, 4, 6), center=(0, 2, 0)), marker(color, 1.6, kind=kind), *components], "children": [
        highlight_ring.place((0, 0, 0), name="Ring", size=6),
        guide_arrow.place("Arrow", (0, 5.5, 0)),
    ]}
    if not active:
        node["active"] = False
    return node


def litter():
    bits = [part(f"Paper{i}", "Box", (x, 0.03, z), (0.3, 0.04, 0.22), c, rot=(0, r, 0), shadows=False)
            for i, (x, z, r, c) in enumerate(((-0.9, 0.5, 20, "#e8e4d0"), (0.8, -0.3, 70, "#d9c8a9"),
                                              (0.4, 0.9, 10, "#c9d6df"), (-0.5, -0.8, 45, "#e8e4d0")))]
    bits += [part("BagA", "Sphere", (1.0, 0.25, 0.6), (0.55, 0.5, 0.55), "#2b2d30"),
             part("BagB", "Sphere", (-1.1, 0.22, -0.3), (0.45, 0.44, 0.5), "#3c5a3a"),
             part("Stain", "Cylinder", (0, 0.015, 0), (2.6, 0.01, 2.2), "#6b5a45", shadows=False)]
    return group("Mud", bits, BIN)


def build(level):
    L = level.name
    route = [f"{L}/Route/{n}" for n in ("Start", "Bin", "Corner", "Dump")]
    return {"name": L, "children": [
        garbage_truck.place(START, {"P2": f"{L}/P2", "UnloadGarbageInst": f"{L}/Panels/UnloadGarbageInst",
                                    "mudd": f"{L}/Mud"}, f"{L}/P2", rot=(0, 90, 0)),
        group("Route", [{"name": n, "position": list(p)} for n, p in
                        (("Start", START), ("Bin", P1), ("Corner", CORNER), ("Dump", P2))]),
        garbage_truck.wheelie_bin("drumm", BIN),
        litter(),
        stop("P1", P1, "#3ddc84", "load"),
        stop("P2", P2, "#2f9bff", "drop", active=False, components=[
            comp("TriggerContactRelay", useTag=True, otherTag="Player",
                 onContact=[{"node": f"{L}/Panels/Driving/FuelGauge", "type": "Petrol", "method": "Reached"}])]),
        guide_arrow.place("TruckArrow", (START[0], 6.5, START[2])),
        {"name": "Setup", "components": [comp("Level5AI", Garbagetruck=f"{L}/GarbageTruck",
                                              TakeGarbageInst=f"{L}/Panels/TakeGarbageInst",
                                              VehicleControls=f"{L}/Panels/Driving", arrow_sign=f"{L}/TruckArrow")]},
        canvas([
            driving.place(children=[fuel_gauge.place(f"{L}/Panels/Driving/FuelGauge", f"{L}/GarbageTruck", 0.006, route),
                                    parking_brake.place(f"{L}/GarbageTruck", active=True)],
                          components=[driving.hidden_while_not_drivable(f"{L}/Panels/Driving", f"{L}/GarbageTruck",
                                                                        [f"{L}/Panels/Driving/ParkingBrake"])]),
            instruction.place("TakeGarbageInst"),
            instruction.place("UnloadGarbageInst"),
        ]),
    ]}
