"""The gantry crane's controls: hold buttons on the right for the bridge (forward / back, along where
the camera looks), the trolley (left / right) and the hook (up / down), the release button above
them (shown by the level only while a load can be let go), and the camera button at the top.
`place` binds the release and camera buttons."""
from ..nodes import comp, instance
from . import label, ui_rect
from .crane import button
from .excavator import joint_buttons

PREFAB = "prefabs/panels/GantryControls.json"
ROWS = [("Hook", "Hoist", "hook", ("Hook up", "up"), ("Hook down", "down")),
        ("Trolley", "Horizontal", "trolley", ("Right", "right"), ("Left", "left")),
        ("Travel", "Vertical", "travel", ("Forward", "fwd"), ("Back", "back"))]


def build():
    kids = joint_buttons(ROWS, suffixes=("Plus", "Minus"))
    kids.append(button("Release", "RELEASE", (1, 0), (248, 76), (-24, 324), "#b8650fe0"))
    kids.append(button("Camera", "CAM", (1, 1), (96, 64), (-260, -20), "#3a4a5ee0"))
    return {"name": "Gantry", "active": False, "components": [ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0])],
            "children": kids}


def place(camera, hook, name=None):
    def click(target, type_, method):
        return {"components": [comp("UiButton", onClick=[{"node": target, "type": type_, "method": method}])]}
    return instance(PREFAB, name=name, overrides={"Camera": click(camera, "FollowCamera", "CameraSwitch"),
                                                  "Release": click(hook, "Connectable", "Detach")})
