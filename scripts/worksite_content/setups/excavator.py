"""The excavator hand-over of levels 2 and 4 (Level2and4AI): the level camera following the
excavator, the viewpoints of its camera button around the work site, and the excavator and driving
panels in the level's canvas. The play scene binds the set-up's minimap and parked vehicles through
the level's overrides (level.json)."""
from ..nodes import comp
from ..panels import canvas, driving
from ..panels import excavator as excavator_panel
from ..props import level_camera, viewpoints


def place(level, site, vehicle="Excavator"):
    """The nodes to add to `level`'s root (its name); `site` is (x, z) of the work the viewpoints
    look at."""
    L = level
    return [
        level_camera.place(L, vehicle, name="ExcCam"),
        viewpoints.place(*site),
        {"name": "Setup", "components": [comp("Level2and4AI", Vehicle=f"{L}/{vehicle}", Vehiclecam=f"{L}/ExcCam",
                                              VehicleControls=f"{L}/Panels/Driving",
                                              ExcControls=f"{L}/Panels/Excavator")]},
        canvas([excavator_panel.place(f"{L}/ExcCam"), driving.place()]),
    ]
