"""Level 8, the farm tractor: carry the farm's bin on the loader's forks out to the farm gate, where a
finish point ("Loader") ends the level. Positions are relative to the level's origin (level.json):
the farm yard, with the barn behind the tractor and the field in front of it."""
from worksite_content.machines import tractor
from worksite_content.nodes import BUILDINGS, comp, instance, marker
from worksite_content.panels import canvas, driving, instruction, ui_rect
from worksite_content.panels import tractor as tractor_panel
from worksite_content.props import farm_bin, farm_gate, finish_volume, guide_arrow

BIN = (0, 0.02, 10)
GATE = (0, 0, 27)


def gate_finish(L):
    """The finish volume in the gate's opening, raised above the ground so only a lifted bin reaches it."""
    trigger = {"type": "ContactVolume", "fields": {"center": [0, 2.6, 0], "size": [5.4, 2.0, 3.0]}}
    return instance(finish_volume.PREFAB, name="GateFinish", pos=GATE,
                    overrides={".": {"components": [trigger]}},
                    components=[comp("FinishPoint"), marker("#ffd400", 1.4, kind="drop")])


def follow_camera(L):
    """The tractor's own play camera: higher and steeper than the town's, so that the loader and its
    load show over the bonnet while the tractor drives."""
    return {"name": "TractorCam", "active": False, "position": [0, 6, -8], "components": [
        comp("Camera", fieldOfView=55, depth=5, farClipPlane=600),
        comp("FollowCamera", target=f"{L}/Tractor", height=3.0, Angle=36, smooth=0.4, lineOfSightMask=[BUILDINGS]),
    ]}


def look_camera(L):
    """The look-around view, orbiting a point at the height of the cab; its lowest pitch is above the
    ground, so it opens looking down on the tractor."""
    return {"name": "LookCam", "active": False, "components": [
        comp("Camera", fieldOfView=55, depth=8, farClipPlane=600),
        comp("CameraOrbitEx", target_Car=f"{L}/Tractor/LookAt", distance=10, yMinLi=12, yMaxLi=75),
    ]}


def build(level):
    L = level.name
    controls = f"{L}/Panels/Controls"
    tools = f"{controls}/Tractor/Tools"
    return {"name": L, "children": [
        tractor.place({"attach": dict(Controls=f"{controls}/Tractor/ToolSelect", RearControls=f"{tools}/RearControls",
                                      BucketControls=f"{tools}/BucketControls", LifterControls=f"{tools}/LifterControls",
                                      FrontLiftControls=f"{tools}/FrontLiftControls"),
                       "slider": f"{tools}/RearControls/Backhoe/SideShift"}, pos=(0, 0.05, 2)),
        farm_bin.place(BIN),
        guide_arrow.place("BinArrow", (BIN[0], 3.4, BIN[2])),
        farm_gate.place(GATE),
        gate_finish(L),
        guide_arrow.place("GateArrow", (GATE[0], 6.8, GATE[2])),  # above the camera's view once close
        follow_camera(L),
        look_camera(L),
        {"name": "Setup", "components": [comp("level8AI", FollowCam=f"{L}/TractorCam", tractore=f"{L}/Tractor",
                                              TakeGarbageInst=f"{L}/Panels/Instruction",
                                              VehicleControls=controls)]},
        canvas([
            {"name": "Controls", "active": False, "components": [ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0])],
             "children": [instance(driving.PREFAB, name="Driving", active=True),
                          tractor_panel.place(f"{controls}/Tractor", f"{L}/Tractor", f"{L}/LookCam")]},
            instruction.place("Instruction"),
        ]),
    ]}
