"""The jib crane's controls: hold buttons on the right for the magnet's rope (up / down), the jib's
rod (out / in) and the slew, the magnet's on/off switch above them, and the camera button at the
top. `place` binds the switch and the camera button."""
from ..nodes import comp, instance
from . import ui_rect
from .crane import button
from .excavator import hold_button

PREFAB = "prefabs/panels/JibCraneControls.json"
# The jib crane slews the other way round from the mobile crane: "bodycontroll" +1 turns it left.
ROWS = [("Hook", "Hoist", "Magnet up", "Magnet down"), ("Jib", "ArmEx", "Jib out", "Jib in"),
        ("Slew", "bodycontroll", "Slew L", "Slew R")]


def build():
    kids = []
    for r, (row, axis, plus, minus) in enumerate(ROWS):
        y = 24 + r * 88
        kids.append(hold_button(f"{row}Plus", plus, axis, 1, [-24, y], "#3b6e3b"))
        kids.append(hold_button(f"{row}Minus", minus, axis, -1, [-154, y], "#6e3b3b"))
    kids.append(button("Magnet", "MAGNET ON", (1, 0), (248, 76), (-24, 288), "#b8650fe0"))
    kids.append(button("Camera", "CAM", (1, 1), (96, 64), (-260, -20), "#3a4a5ee0"))
    return {"name": "JibCrane", "active": False, "components": [ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0])],
            "children": kids}


def place(camera, cover, name=None):
    def click(target, type_, method):
        return {"components": [comp("UiButton", onClick=[{"node": target, "type": type_, "method": method}])]}
    return instance(PREFAB, name=name, overrides={"Camera": click(camera, "FollowCamera", "CameraSwitch"),
                                                  "Magnet": click(cover, "Magnet", "Toggle")})
