"""The camera button at the top right, under the minimap (clear of the instruction banner): it cycles the level camera through its
fixed viewpoints and back to trailing (FollowCamera.CameraSwitch). Tab works it from the keyboard."""
from ..nodes import comp, instance
from . import label, ui_rect

PREFAB = "prefabs/panels/CameraButton.json"


def build():
    return {"name": "Camera", "components": [
        ui_rect(anchorMin=[1, 1], anchorMax=[1, 1], pivot=[1, 1], size=[96, 64], offset=[-20, -252]),
        {"type": "UiImage", "fields": {"color": "#3a4a5ee0"}},
        {"type": "UiButton", "fields": {}},
        comp("KeyClick", key="Tab", buttons=["Camera"]),
    ], "children": [label("CAM")]}


def place(camera, name=None):
    """The button switching the FollowCamera at `camera` (a path of the file it is placed in)."""
    switch = [{"node": camera, "type": "FollowCamera", "method": "CameraSwitch"}]
    return instance(PREFAB, name=name, overrides={".": {"components": [comp("UiButton", onClick=switch)]}})
