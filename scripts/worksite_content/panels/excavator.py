"""The excavator's joint controls: icon buttons for bucket, stick, boom and swing on the right, where
the thumb rests (each shows the arm with its joint lit and the way it moves), and the camera button at the top. The level binds the camera button to its camera
(`place(camera=...)`)."""
from ..nodes import comp, instance
from . import label, slot, ui_rect

PREFAB = "prefabs/panels/ExcavatorControls.json"
# Each joint: its axis, and its two buttons' labels and motions (+1 first).
ROWS = [("Bucket", "ExcvatorHand", "bucket", ("Open", "open"), ("Curl", "curl")),
        ("Stick", "ExcvatorForeArm", "stick", ("Stick out", "out"), ("Stick in", "in")),
        ("Boom", "ExcvatorArm", "boom", ("Boom up", "up"), ("Boom down", "down")),
        ("Swing", "ExcvatorBody", "swing", ("Swing R", "right"), ("Swing L", "left"))]


# The control language's order of a pair: the motion that lowers, closes, retracts or turns left
# sits on the left (or at the bottom), the other on the right (or on top), whichever sign the
# machine's axis gives it. docs/controls-design.md.
FIRST = {"down", "in", "curl", "close", "left", "back"}
SECOND = {"up", "out", "open", "right", "fwd"}
NEUTRAL = "#2b3a4d"


def hold_button(name, text, axis, value, offset, color=NEUTRAL, icon=None):
    """A hold button of the machine's group on the right; with `icon` (shape, motion) it shows a
    drawn part with the moving piece lit above a short label."""
    comps = [
        ui_rect(anchorMin=[1, 0], anchorMax=[1, 0], pivot=[1, 0], size=[118, 88], offset=offset),
        {"type": "UiImage", "fields": {"color": color + "d0"}},
        {"type": "UiButton", "fields": {}},
        comp("OnScreenHoldButton", axis=axis, value=value),
        slot("tools"),
    ]
    if not icon:
        return {"name": name, "components": comps, "children": [label(text)]}
    comps.append(comp("UiIcon", shape=icon[0], motion=icon[1]))
    return {"name": name, "components": comps, "children": [{"name": "Label", "components": [
        ui_rect(anchorMin=[0, 0], anchorMax=[1, 0.34], size=[-6, 0], offset=[0, 2]),
        {"type": "UiText", "fields": {"text": text, "fontSize": 17, "color": "#ffffff"}}]}]}


def joint_buttons(rows, suffixes=("Up", "Down")):
    """Two icon buttons a row, bottom up: (name, axis, shape, (+1 label, motion), (-1 label, motion));
    the buttons are named after the row with `suffixes` (+1 first). Each row is laid out by the
    pair order: the lowering motion on the left."""
    kids = []
    for r, (name, axis, shape, plus, minus) in enumerate(rows):
        y = 24 + r * 100
        if (plus[1] in FIRST) == (minus[1] in FIRST):
            raise ValueError(f"{name}: the pair {plus[1]!r} / {minus[1]!r} has no lowering side")
        plus_x, minus_x = (-154, -24) if plus[1] in FIRST else (-24, -154)
        kids.append(hold_button(f"{name}{suffixes[0]}", plus[0], axis, 1, [plus_x, y], icon=(shape, plus[1])))
        kids.append(hold_button(f"{name}{suffixes[1]}", minus[0], axis, -1, [minus_x, y], icon=(shape, minus[1])))
    return kids


def build():
    kids = joint_buttons(ROWS)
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
