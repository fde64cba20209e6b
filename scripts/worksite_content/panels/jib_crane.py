"""The jib crane's controls: hold buttons on the right for the magnet's rope (up / down), the jib's
rod (out / in) and the slew, the magnet's on/off switch above them, and the camera button at the
top. `place` binds the switch and the camera button."""
from ..nodes import comp, instance
from . import ui_rect
from .crane import button
from .excavator import joint_buttons

PREFAB = "prefabs/panels/JibCraneControls.json"
# The jib crane slews the other way round from the mobile crane: "bodycontroll" +1 turns it left.
ROWS = [("Hook", "Hoist", "hook", ("Magnet up", "up"), ("Magnet down", "down")),
        ("Jib", "ArmEx", "tele", ("Jib out", "out"), ("Jib in", "in")),
        ("Slew", "bodycontroll", "swing", ("Slew L", "left"), ("Slew R", "right"))]


def build():
    kids = joint_buttons(ROWS, suffixes=("Plus", "Minus"))
    kids.append(button("Magnet", "MAGNET ON", (1, 0), (248, 76), (-24, 324), "#b8650fe0"))
    kids.append(button("Camera", "CAM", (1, 1), (96, 64), (-260, -20), "#3a4a5ee0"))
    return {"name": "JibCrane", "active": False, "components": [ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0])],
            "children": kids}


def place(camera, cover, name=None):
    def click(target, type_, method):
        return {"components": [comp("UiButton", onClick=[{"node": target, "type": type_, "method": method}])]}
    return instance(PREFAB, name=name, overrides={"Camera": click(camera, "FollowCamera", "CameraSwitch"),
                                                  "Magnet": click(cover, "Magnet", "Toggle")})
