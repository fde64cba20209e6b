"""The slider crane's controls: two sliders on the right, the lower one turning the arm and the upper
one running the gangway out and in (the middle is stop; the further from it, the same speed), a STOP
button that centres both, and the camera button. `place` binds STOP and the camera button."""
from ..nodes import comp, instance
from . import label, ui_rect
from .crane import button

PREFAB = "prefabs/panels/SliderCraneControls.json"


def slider(name, text, offset, root):
    path = f"{root}/{name}"
    return {"name": name, "components": [
        ui_rect(anchorMin=[1, 0], anchorMax=[1, 0], pivot=[1, 0], size=[420, 64], offset=list(offset)),
        {"type": "UiImage", "fields": {"color": "#1c2532d8"}},
        comp("UiSlider", value=0.5, fill=f"{path}/Fill"),
    ], "children": [
        {"name": "Fill", "components": [ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0]),
                                        {"type": "UiImage", "fields": {"color": "#2f6fb080"}}]},
        {"name": "Centre", "components": [ui_rect(anchorMin=[0.5, 0], anchorMax=[0.5, 1], size=[4, 0]),
                                          {"type": "UiImage", "fields": {"color": "#ffffffa0"}}]},
        {"name": "Title", "components": [
            ui_rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 0], size=[0, 30], offset=[0, 4]),
            {"type": "UiText", "fields": {"text": text, "fontSize": 20, "color": "#ffffff"}}]},
    ]}


def build():
    root = "SliderCrane"
    kids = [
        slider("Rotate", "<  turn arm  >", (-24, 24), root),
        slider("Extend", "<  gangway in   out  >", (-24, 140), root),
        button("Stop", "STOP", (1, 0), (140, 76), (-24, 244), "#6e3b3be0"),
        button("Camera", "CAM", (1, 1), (96, 64), (-260, -20), "#3a4a5ee0"),
    ]
    return {"name": root, "active": False, "components": [ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0])],
            "children": kids}


def place(camera, crane, name=None):
    def click(target, type_, method):
        return {"components": [comp("UiButton", onClick=[{"node": target, "type": type_, "method": method}])]}
    return instance(PREFAB, name=name, overrides={"Camera": click(camera, "FollowCamera", "CameraSwitch"),
                                                  "Stop": click(crane, "CraneControll", "Reset")})
