"""The excavator's joint controls: hold buttons for bucket, stick, boom and swing on the right, where
the thumb rests, and the camera button at the top. The level binds the camera button to its camera
(`place(camera=...)`)."""
from ..nodes import comp, instance
from . import label, ui_rect

PREFAB = "prefabs/panels/ExcavatorControls.json"
ROWS = [("Bucket", "ExcvatorHand"), ("Stick", "ExcvatorForeArm"), ("Boom", "ExcvatorArm"), ("Swing", "ExcvatorBody")]


def hold_button(name, text, axis, value, offset, color="#2b3a4d"):
    return {"name": name, "components": [
        ui_rect(anchorMin=[1, 0], anchorMax=[1, 0], pivot=[1, 0], size=[118, 76], offset=offset),
        {"type": "UiImage", "fields": {"color": color + "d0"}},
        {"type": "UiButton", "fields": {}},
        comp("OnScreenHoldButton", axis=axis, value=value),
    ], "children": [label(text)]}


def build():
    kids = []
    for r, (name, axis) in enumerate(ROWS):
        y = 24 + r * 88
        kids.append(hold_button(f"{name}Up", f"{name} +", axis, 1, [-24, y], "#3b6e3b"))
        kids.append(hold_button(f"{name}Down", f"{name} -", axis, -1, [-154, y], "#6e3b3b"))
    kids.append({"name": "Camera", "components": [
        ui_rect(anchorMin=[1, 1], anchorMax=[1, 1], pivot=[1, 1], size=[96, 64], offset=[-260, -20]),
        {"type": "UiImage", "fields": {"color": "#3a4a5ee0"}},
        {"type": "UiButton", "fields": {}},
    ], "children": [label("CAM")]})
    return {"name": "Excavator", "active": False, "components": [
        ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0])], "children": kids}


def place(camera, name=None):
    """The panel with its camera button switching the FollowCamera at `camera` (a path of the file
    the panel is placed in)."""
    switch = [{"node": camera, "type": "FollowCamera", "method": "CameraSwitch"}]
    return instance(PREFAB, name=name, overrides={"Camera": {"components": [comp("UiButton", onClick=switch)]}})
