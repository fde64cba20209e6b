"""The driving controls: the steering wheel at the bottom left with reverse, brake and gas pedals to
its right. Every road vehicle and tracked machine uses it. The wheel and the pedals are drawn by the
UI (a wheel that turns with the steering, ribbed pedals that tip when pressed); the player can move
and resize each group."""
from ..nodes import comp, instance
from . import slot, ui_rect

PREFAB = "prefabs/panels/DrivingControls.json"


def pedal(name, text, axis, value, offset, color, key=None):
    fields = {"axis": axis, "value": value}
    if key:
        fields["key"] = key
    return {"name": name, "components": [
        ui_rect(anchorMin=[0, 0], anchorMax=[0, 0], pivot=[0, 0], size=[96, 140], offset=offset),
        {"type": "UiImage", "fields": {"color": color}},
        {"type": "UiButton", "fields": {}},
        {"type": "OnScreenPedal", "fields": fields},
        slot("pedals"),
    ], "children": [{"name": "Label", "components": [
        ui_rect(anchorMin=[0, 0], anchorMax=[1, 0.26], size=[0, 0]),
        {"type": "UiText", "fields": {"text": text, "fontSize": 19, "color": "#ffffff"}}]}]}


def build():
    return {"name": "Driving", "active": False, "components": [
        ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0])], "children": [
        {"name": "Steering", "components": [
            ui_rect(anchorMin=[0, 0], anchorMax=[0, 0], pivot=[0, 0], size=[200, 200], offset=[24, 20]),
            {"type": "UiImage", "fields": {"color": "#00000000"}},
            comp("OnScreenSteering", axis="Horizontal", dragRange=110),
            slot("wheel"),
        ]},
        pedal("Reverse", "REV", "Vertical", -1, [252, 24], "#d9a13b"),
        pedal("Brake", "BRAKE", "Brake", 1, [360, 24], "#d9483b", key="Space"),
        pedal("Gas", "GAS", "Vertical", 1, [468, 24], "#3bb54a"),
    ]}


def place(name=None, children=(), components=()):
    """The panel; `children` are placed under it (more controls that come and go with it), and
    `components` are added to its root."""
    return instance(PREFAB, name=name, children=children, components=components)


def hidden_while_not_drivable(panel, vehicle=None, extra=()):
    """A DrivableControls for the panel at the path `panel`: its steering strip and pedals, and the
    `extra` control paths, are hidden while `vehicle` (None: bound by the level's overrides) cannot be
    driven."""
    controls = [f"{panel}/{n}" for n in ("Steering", "Reverse", "Brake", "Gas")] + list(extra)
    fields = {"controls": controls}
    if vehicle is not None:
        fields["vehicle"] = vehicle
    return comp("DrivableControls", **fields)
