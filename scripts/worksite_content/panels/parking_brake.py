"""The parking brake switch, at the bottom right: on applies the vehicle's Brake (it is held where it
stands two seconds later, on a slope too), off releases it at once; the P key (a gamepad's Start)
flips it too. The level names the vehicle."""
from ..nodes import comp, instance
from . import label, slot, ui_rect

PREFAB = "prefabs/panels/ParkingBrake.json"


def build():
    return {"name": "ParkingBrake", "active": False, "components": [
        ui_rect(anchorMin=[1, 0], anchorMax=[1, 0], pivot=[1, 0], size=[230, 76], offset=[-24, 24]),
        {"type": "UiImage", "fields": {"color": "#1c2532d9"}},
        comp("UiToggle", checkmark="ParkingBrake/On"),
        comp("KeyToggle", key="P"),
        slot("tools"),
    ], "children": [
        {"name": "On", "active": False, "components": [
            ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[-8, -8]),
            {"type": "UiImage", "fields": {"color": "#b8352ee0", "raycastTarget": False}}]},
        label("P  parking brake", 22),
    ]}


def place(vehicle, name=None, active=None):
    """The switch for the Brake on `vehicle` (a path of the file it is placed in). A vehicle outside
    the level (a parked one of the play scene) is bound by the level's overrides instead: None."""
    if vehicle is None:
        return instance(PREFAB, name=name, active=active)
    on = [{"node": vehicle, "type": "Brake", "method": "Braking", "arg": True}]
    off = [{"node": vehicle, "type": "Brake", "method": "Braking", "arg": False}]
    return instance(PREFAB, name=name, active=active, overrides={".": {"components": [comp("UiToggle", onTurnedOn=on, onTurnedOff=off)]}})
