"""The driving controls: the steering strip at the bottom left with reverse, brake and gas pedals to
its right. Every road vehicle and tracked machine uses it."""
from ..nodes import comp, instance
from . import label, ui_rect

PREFAB = "prefabs/panels/DrivingControls.json"


def pedal(name, text, axis, value, offset, color, key=None):
    fields = {"axis": axis, "value": value}
    if key:
        fields["key"] = key
    return {"name": name, "components": [
        ui_rect(anchorMin=[0, 0], anchorMax=[0, 0], pivot=[0, 0], size=[96, 120], offset=offset),
        {"type": "UiImage", "fields": {"color": color + "d0"}},
        {"type": "UiButton", "fields": {}},
        {"type": "OnScreenPedal", "fields": fields},
    ], "children": [label(text)]}


def build():
    return {"name": "Driving", "active": False, "components": [
        ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0])], "children": [
        {"name": "Steering", "components": [
            ui_rect(anchorMin=[0, 0], anchorMax=[0, 0], pivot=[0, 0], size=[220, 120], offset=[24, 24]),
            {"type": "UiImage", "fields": {"color": "#1f2a38c0"}},
            comp("OnScreenSteering", axis="Horizontal", dragRange=110),
        ], "children": [label("<  steer  >")]},
        pedal("Reverse", "REV", "Vertical", -1, [264, 24], "#6e5a3b"),
        pedal("Brake", "BRAKE", "Brake", 1, [372, 24], "#6e3b3b", key="Space"),
        pedal("Gas", "GAS", "Vertical", 1, [480, 24], "#3b6e3b"),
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
