"""A level's own camera: a follow camera that takes over from the play camera when the level's
set-up switches it on, and the viewpoints its camera button cycles through."""
from ..nodes import BUILDINGS, comp, instance

PREFAB = "prefabs/props/LevelCamera.json"


def build():
    return {"name": "LevelCamera", "active": False, "position": [0, 6, -9], "components": [
        comp("Camera", fieldOfView=55, depth=5, farClipPlane=600),
        comp("FollowCamera", distance=10, height=2.5, Angle=24, smooth=0.4, lineOfSightMask=[BUILDINGS]),
    ]}


def place(level, target, name="LevelCam", views="Views", **follow):
    """The camera of `level` (its root name) following `target` (a path below the level root), with
    the viewpoints placed by `viewpoints.place` under the name `views`; `follow` changes more of the
    FollowCamera's fields."""
    fields = {"target": f"{level}/{target}",
              "cameraSwitchView": [f"{level}/{views}/Overhead", f"{level}/{views}/Side"], **follow}
    return instance(PREFAB, name=name, overrides={".": {"components": [comp("FollowCamera", **fields)]}})
