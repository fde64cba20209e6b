"""The slider crane: a boarding-bridge crane on a pedestal. Its arm turns about the pedestal and its
telescopic gangway slides out along the arm; CraneControll drives both from two on-screen sliders.
The arm is built at a fifth of its scale, so the extender's fixed stops (local Z 3 to 55) are 0.6 m
to 11 m of real reach. The gangway's tip carries a small kinematic trigger tagged "GangwayTip"."""
from ..nodes import CHROME, comp, group, instance, part

PREFAB = "prefabs/machines/SliderCrane.json"
DISPLAY_NAME = "slider crane"  # as the player knows it
BLUE = "#2f6fb0"
WHITE = "#f4f4f0"
DARK = "#3b3e44"
YELLOW = "#f2b61b"
ARM_SCALE = 0.2
ARM_Y = 7.0
EXTEND_FROM = 3.0  # the extender's local Z as built


def build():
    root = "SliderCrane"
    s = 1 / ARM_SCALE  # arm parts are written in the arm's own (scaled) units
    extender = {"name": "Extender", "position": [0, 0, EXTEND_FROM], "children": [
        part("Deck", "Box", (0, -0.1 * s, -3.0 * s), (1.0 * s, 0.2 * s, 6.0 * s), "#8d8a82"),
        part("RailL", "Box", (-0.48 * s, 0.45 * s, -3.0 * s), (0.06 * s, 0.06 * s, 6.0 * s), YELLOW),
        part("RailR", "Box", (0.48 * s, 0.45 * s, -3.0 * s), (0.06 * s, 0.06 * s, 6.0 * s), YELLOW),
        *[part(f"Post{i}{side}", "Box", (x * s, 0.2 * s, -i * 1.0 * s), (0.05 * s, 0.5 * s, 0.05 * s), YELLOW)
          for i in range(6) for side, x in (("L", -0.48), ("R", 0.48))],
        part("Nose", "Box", (0, -0.15 * s, 0.15 * s), (1.1 * s, 0.3 * s, 0.3 * s), YELLOW),
        {"name": "Tip", "tag": "GangwayTip", "position": [0, -0.3 * s, 0.3 * s], "components": [
            comp("PhysicsBody", isKinematic=True),
            {"type": "ContactVolume", "fields": {"shape": "Sphere", "radius": 0.45 * s, "isTrigger": True}},
        ]},
    ]}
    arm = {"name": "Arm", "position": [0, ARM_Y, 0], "scale": [ARM_SCALE] * 3, "children": [
        part("Housing", "Box", (0, 0.4 * s, 0), (2.2 * s, 1.6 * s, 2.6 * s), BLUE),
        part("Cab", "Box", (-1.3 * s, 0.6 * s, 0.6 * s), (0.8 * s, 1.0 * s, 1.0 * s), WHITE),
        part("CabWindow", "Box", (-1.3 * s, 0.7 * s, 1.11 * s), (0.6 * s, 0.5 * s, 0.03 * s), "#4a6a80",
             emissive="#10202a"),
        part("Jib", "Box", (0, 0.25 * s, 3.2 * s), (1.3 * s, 0.9 * s, 7.0 * s), BLUE),
        part("JibStripe", "Box", (0, 0.25 * s, 3.2 * s), (1.34 * s, 0.2 * s, 7.0 * s), WHITE),
        part("Counterweight", "Box", (0, 0.3 * s, -1.9 * s), (1.8 * s, 1.2 * s, 1.0 * s), DARK),
        extender,
        # What the level camera follows: where the gangway's tip works, out along the arm and down
        # at deck height, turned to the arm's right, so the camera stands off the arm's left side
        # and looks across it at the tip and what it lands on instead of along the housing.
        {"name": "CameraTarget", "position": [0, -2.0 * s, 8.0 * s], "rotation": [0, 40, 0]},
    ]}
    return {
        "name": root,
        "components": [
            comp("CraneControll", rotateArm=f"{root}/Arm", extenderArm=f"{root}/Arm/Extender", speedRote=15,
                 speedMove=8),
            {"type": "MinimapMarker", "fields": {"color": "#2f9bff", "size": 1.4}},
        ],
        "children": [
            part("Base", "Cylinder", (0, 0.3, 0), (3.2, 0.6, 3.2), DARK),
            part("Pedestal", "Cylinder", (0, ARM_Y / 2, 0), (1.4, ARM_Y, 1.4), BLUE),
            part("Ring", "Cylinder", (0, ARM_Y - 0.1, 0), (1.9, 0.25, 1.9), CHROME),
            part("Ladder", "Box", (0.75, ARM_Y / 2, 0), (0.1, ARM_Y, 0.5), YELLOW),
            arm,
        ],
    }


def place(rotate_slider, extend_slider, pos, name="SliderCrane", yaw=0.0):
    """The crane at `pos`, its arm turned to `yaw`, driven by the two sliders (paths of the placing
    file)."""
    return instance(PREFAB, name=name, pos=pos, overrides={
        ".": {"components": [comp("CraneControll", rotateSlider=rotate_slider, extendSlider=extend_slider)]},
        "Arm": {"rotation": [0, yaw, 0]},
    })
