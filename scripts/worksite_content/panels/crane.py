"""The mobile crane's controls: hold buttons for the hook, telescope, boom and slew on the right,
where the thumb rests; the two crane aids (the hook-depth guide and sway damping) as on/off buttons
at the top left; the camera button at the top; the loading count and the hook's height at the top
middle. The level binds the buttons to its camera and aids with `place`."""
from ..nodes import comp, instance
from . import label, ui_rect
from .excavator import joint_buttons

PREFAB = "prefabs/panels/CraneControls.json"
YELLOW = "#f2b61b"
# Each row: its axis, the part its icon lights, and its buttons' labels and motions (+1 first). Slew
# names the way the load moves on screen: +1 turns this crane to the right.
ROWS = [("Hook", "Hoist", "hook", ("Hook up", "up"), ("Hook down", "down")),
        ("Tele", "ArmEx", "tele", ("Tele out", "out"), ("Tele in", "in")),
        ("Boom", "LBowRotation", "luff", ("Boom down", "down"), ("Boom up", "up")),
        ("Slew", "bodycontroll", "swing", ("Slew R", "right"), ("Slew L", "left"))]


def button(name, text, anchor, size, offset, color="#1c2532d8"):
    return {"name": name, "components": [
        ui_rect(anchorMin=list(anchor), anchorMax=list(anchor), pivot=list(anchor), size=list(size), offset=list(offset)),
        {"type": "UiImage", "fields": {"color": color}},
        {"type": "UiButton", "fields": {}},
    ], "children": [label(text)]}


def text(name, value, offset, size, color, font):
    return {"name": name, "components": [
        ui_rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], size=list(size), offset=list(offset)),
        {"type": "UiImage", "fields": {"color": "#1c2532c0"}},
        {"type": "UiText", "fields": {"text": value, "fontSize": font, "color": color}},
    ]}


def build(rows=ROWS, name="Crane"):
    kids = joint_buttons(rows, suffixes=("Plus", "Minus"))
    kids += [
        button("DepthAid", "DEPTH ON", (0, 1), (150, 64), (20, -120)),
        button("SwayAid", "SWAY ON", (0, 1), (150, 64), (180, -120)),
        button("Camera", "CAM", (1, 1), (96, 64), (-260, -20), "#3a4a5ee0"),
        # Under the HUD's objective line at the top centre.
        text("Counter", "", (0, -82), (440, 44), YELLOW, 24),
        text("Depth", "", (0, -132), (200, 40), "#ffffff", 22),
    ]
    return {"name": name, "active": False, "components": [ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0])],
            "children": kids}


def bindings(camera, depth_aid, sway_aid):
    """The overrides that bind the camera and aid buttons (paths of the placing file)."""
    def click(target, type_, method):
        return {"components": [comp("UiButton", onClick=[{"node": target, "type": type_, "method": method}])]}
    out = {"Camera": click(camera, "FollowCamera", "CameraSwitch")}
    if depth_aid:
        out["DepthAid"] = click(depth_aid, "HookDepthLine", "Toggle")
    if sway_aid:
        out["SwayAid"] = click(sway_aid, "SwayDamper", "Toggle")
    return out


def place(camera, depth_aid, sway_aid, name=None):
    return instance(PREFAB, name=name, overrides=bindings(camera, depth_aid, sway_aid))
