"""The camera of the person on foot: over the shoulder, pulled in front of walls and vehicles."""
from ..nodes import BUILDINGS, VEHICLES, comp, instance

PREFAB = "prefabs/props/ShoulderCamera.json"


def build():
    return {"name": "PlayerCamera", "active": False, "position": [0, 3, -4], "components": [
        comp("Camera", fieldOfView=58, depth=6, farClipPlane=500, nearClipPlane=0.15),
        comp("ShoulderCamera", distance=4.2, height=1.7, shoulder=0.5, pitch=16, smooth=0.35,
             lineOfSightMask=[BUILDINGS, VEHICLES]),
    ]}


def place(target, name="PlayerCamera"):
    """Switched off until the level hands the person over."""
    return instance(PREFAB, name=name, overrides={".": {"components": [comp("ShoulderCamera", target=target)]}})
