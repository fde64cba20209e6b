"""The tractor's controls. On the right, where the thumb rests: the loader's lift and tilt, and above
them the control group of the tool chosen last (forks, grab bucket, bale spear, or the rear
implement). On the left, above the driving controls: the cab's doors and windows. Down the left
edge: the front and rear tool panels, each opened and closed by its button (ControlsMechanism), and
the look-around view's switch. The player can move and resize the right-hand buttons ("tools") and
the cab's ("cab") like any other controls. A level places it with the paths of its tractor and its
camera.
"""
from ..machines import tractor
from ..nodes import comp, instance
from . import label, slot, ui_rect
from .excavator import FIRST

PREFAB = "prefabs/panels/TractorControls.json"
NAME = "Tractor"
K = tractor.KEYS
W, H, GAP = 118, 64, 8
PH = 88  # a tool button's height: a thumb's size on a phone
PLAIN = "#2b3a4d"


def button(name, text, offset, anchor=(1, 0), size=(W, H), color=PLAIN, components=(), active=True, font=20,
           clickable=True):
    # The buttons at the bottom corners move with the player's layout: the tools' on the right, the
    # cab's above the driving controls on the left.
    group_ = {(1, 0): "tools", (0, 0): "cab"}.get(tuple(anchor))
    node = {"name": name, "components": [
        ui_rect(anchorMin=list(anchor), anchorMax=list(anchor), pivot=list(anchor), size=list(size), offset=list(offset)),
        {"type": "UiImage", "fields": {"color": color + "e0"}},
        *([{"type": "UiButton", "fields": {}}] if clickable else []),
        *components,
        *([slot(group_)] if group_ else []),
    ], "children": [label(text, font)]}
    if not active:
        node["active"] = False
    return node


def hold(name, text, offset, axis=None, value=1, key=None, icon=None):
    """A hold button that drives `axis` to `value` and/or holds `key` while pressed, with the icon
    `icon` (shape, motion) above its label."""
    if axis is None:
        c = comp("OnScreenKeyButton", key=key)
    else:
        fields = {"axis": axis, "value": value}
        if key is not None:
            fields["key"] = key
        c = comp("OnScreenHoldButton", **fields)
    node = button(name, text, offset, size=(W, PH), components=[c, comp("UiIcon", shape=icon[0], motion=icon[1])],
                  font=16)
    node["children"][0]["components"].insert(0, ui_rect(anchorMin=[0, 0], anchorMax=[1, 0.34], size=[-6, 0], offset=[0, 2]))
    return node


def pair(prefix, up_text, down_text, row, col, up, down, shape, motions=("up", "down")):
    """Two hold buttons side by side in row `row` of column pair `col` (0 at the right edge); `up`
    and `down` are (axis, value, key) or (None, None, key), `motions` their icons' motions. The
    button whose motion lowers, closes, retracts or turns left sits on the left."""
    x = -24 - col * (2 * W + 3 * GAP)
    y = 24 + row * (PH + GAP)
    up_x, down_x = (x - W - GAP, x) if motions[0] in FIRST else (x, x - W - GAP)
    return [hold(f"{prefix}Up", up_text, (up_x, y), axis=up[0], value=up[1], key=up[2], icon=(shape, motions[0])),
            hold(f"{prefix}Down", down_text, (down_x, y), axis=down[0], value=down[1], key=down[2],
                 icon=(shape, motions[1]))]


def group(name, children, active=True):
    node = {"name": name, "components": [ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0])],
            "children": children}
    if not active:
        node["active"] = False
    return node


def loader():
    return group("LoaderControls",
                 pair("Lift", "LIFT +", "LIFT -", 0, 0, ("Lifter", 1, K["LiftUp"]), ("Lifter", -1, K["LiftDown"]), "boom")
                 + pair("Tilt", "TILT +", "TILT -", 0, 1, ("Bucket", 1, K["TiltUp"]), ("Bucket", -1, K["TiltDown"]), "bucket"))


def tool_groups():
    key = lambda k: (None, None, K[k])
    front_lift = group("FrontLiftControls",
                       pair("TineL", "TINE L >", "TINE L <", 1, 0, key("ToolPlus"), key("ToolMinus"), "forks", ("right", "left"))
                       + pair("TineR", "TINE R >", "TINE R <", 1, 1, key("TineROut"), key("TineRIn"), "forks", ("right", "left")))
    bucket = group("BucketControls", pair("Grab", "GRAB SHUT", "GRAB OPEN", 1, 0, key("ToolPlus"), key("ToolMinus"), "bucket", ("close", "open")),
                   active=False)
    lifter = group("LifterControls", pair("Spear", "SPEAR UP", "SPEAR DN", 1, 0, key("ToolPlus"), key("ToolMinus"), "forks"),
                   active=False)
    slide, upper, lower, hand = K["SlideKeys"], K["UpperKeys"], K["LowerKeys"], K["HandKeys"]
    hitch = (pair("HitchL", "HITCH L +", "HITCH L -", 1, 0, key("HitchLUp"), key("HitchLDown"), "hitch")
             + pair("HitchR", "HITCH R +", "HITCH R -", 1, 1, key("HitchRUp"), key("HitchRDown"), "hitch"))
    backhoe = (
        pair("Swing", "SWING <", "SWING >", 2, 0, ("Slide", -1, slide[1]), ("Slide", 1, slide[0]), "swing", ("left", "right"))
        + pair("Boom", "BOOM +", "BOOM -", 2, 1, ("upperArm", 1, upper[0]), ("upperArm", -1, upper[1]), "boom")
        + pair("Dipper", "DIPPER +", "DIPPER -", 3, 0, ("LowerArm", 1, lower[0]), ("LowerArm", -1, lower[1]), "stick")
        + pair("Hand", "HAND +", "HAND -", 3, 1, ("Hand", 1, hand[0]), ("Hand", -1, hand[1]), "bucket")
        + pair("Tele", "TELE OUT", "TELE IN", 4, 0, key("TeleOut"), key("TeleIn"), "tele", ("out", "in"))
    )
    x = -24 - (2 * W + 3 * GAP)
    backhoe.append({"name": "SideShift", "components": [
        ui_rect(anchorMin=[1, 0], anchorMax=[1, 0], pivot=[1, 0], size=[2 * W + GAP, PH], offset=[x, 24 + 4 * (PH + GAP)]),
        {"type": "UiImage", "fields": {"color": "#1f2a38e0"}},
        comp("UiSlider", value=0.5, fill=f"{NAME}/Tools/RearControls/Backhoe/SideShift/Fill"),
        slot("tools"),
    ], "children": [
        {"name": "Fill", "components": [ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0]),
                                        {"type": "UiImage", "fields": {"color": "#f2b61b80", "fillAmount": 0.5}}]},
        label("< SHIFT >", 20),
    ]})
    # The hitch serves every rear tool; the backhoe's own buttons show while the backhoe is fitted.
    rear = group("RearControls", hitch + [group("Backhoe", backhoe, active=False)], active=False)
    rear["components"].append(comp("ShownWhileActive", group=f"{NAME}/Tools/RearControls/Backhoe"))
    return group("Tools", [front_lift, bucket, lifter, rear])


def cab_buttons():
    """The cab's doors and windows behind one CAB switch above the driving controls: on, the four
    buttons open in a row beside it (each opens or shuts its door or window)."""
    kids = []
    for i, (name, text, shape) in enumerate((("DoorL", "DOOR L", "door"), ("DoorR", "DOOR R", "door"),
                                             ("WindowL", "WIN L", "window"), ("WindowR", "WIN R", "window"))):
        b = button(name, text, (150 + i * (W + GAP), 228), anchor=(0, 0), size=(W, PH), font=16,
                   components=[comp("OnScreenKeyButton", key=K[name]), comp("UiIcon", shape=shape, motion="open")])
        b["children"][0]["components"].insert(0, ui_rect(anchorMin=[0, 0], anchorMax=[1, 0.34], size=[-6, 0], offset=[0, 2]))
        kids.append(b)
    switch = button("Open", "CAB", (24, 228), anchor=(0, 0), size=(W, PH), color="#3a4a5e",
                    components=[comp("UiToggle", checkmark=f"{NAME}/Cab/Buttons")], clickable=False)
    return group("Cab", [switch, group("Buttons", kids, active=False)])


def panel_animation():
    """Closed: folded to nothing at its left edge; opening unfolds it in a quarter of a second."""
    folded, shown = [0, 1, 1], [1, 1, 1]
    return {"parameters": {"Open": False}, "default": "Closed", "states": [
        {"name": "Closed", "length": 0, "tracks": [{"property": "scale", "keys": [[0, folded]]}]},
        {"name": "Opening", "length": 0.25, "tracks": [{"property": "scale", "keys": [[0, folded], [0.25, shown]]}]},
        {"name": "Open", "length": 0, "tracks": [{"property": "scale", "keys": [[0, shown]]}]},
        {"name": "Closing", "length": 0.25, "tracks": [{"property": "scale", "keys": [[0, shown], [0.25, folded]]}]},
    ], "transitions": [
        {"from": "Closed", "to": "Opening", "when": {"Open": True}},
        {"from": "Opening", "to": "Open", "atEnd": True},
        {"from": "Open", "to": "Closing", "when": {"Open": False}},
        {"from": "Opening", "to": "Closing", "when": {"Open": False}},
        {"from": "Closing", "to": "Closed", "atEnd": True},
        {"from": "Closing", "to": "Opening", "when": {"Open": True}},
    ]}


def tool_panel(name, y, tools):
    kids = []
    for i, (tool, text) in enumerate(tools):
        kids.append(button(tool, text, (8, -8 - i * (H + GAP)), anchor=(0, 1), size=(150, H)))
    return {"name": name, "components": [
        ui_rect(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], size=[166, 16 + len(tools) * (H + GAP)],
                offset=[190, y]),
        {"type": "UiImage", "fields": {"color": "#1c2532d8"}},
        {"type": "AnimationDriver", "fields": {}, "animation": panel_animation()},
    ], "children": kids}


FRONT_TOOLS = (("Forks", "FORKS"), ("Bucket", "GRAB BUCKET"), ("Spear", "BALE SPEAR"))
REAR_TOOLS = (("Tiller", "TILLER"), ("Backhoe", "BACKHOE"))
# Keyboard (and gamepad) shortcuts of the panel's buttons: the two panels, each tool, the look view.
PANEL_KEYS = (("Front", "F1"), ("Rear", "F2"), ("Rear", "b"))
TOOL_KEYS = {"Forks": "F5", "Bucket": "F6", "Spear": "F7", "Tiller": "F8", "Backhoe": "F9"}
LOOK_KEY = "Tab"


def tool_select():
    sel = f"{NAME}/ToolSelect"
    open_close = []
    for which, y, text in (("Front", -116, "FRONT TOOL"), ("Rear", -192, "REAR TOOL")):
        open_close.append(button(f"{which}Open", text + " v", (20, y), anchor=(0, 1), size=(160, H), color="#3a4a5e"))
        open_close.append(button(f"{which}Close", text + " ^", (20, y), anchor=(0, 1), size=(160, H), color="#5e4a3a",
                                 active=False))
    shortcuts = [comp("KeyClick", key=k, buttons=[f"{sel}/{which}Open", f"{sel}/{which}Close"])
                 for which, k in PANEL_KEYS]
    shortcuts += [comp("KeyClick", key=TOOL_KEYS[tool], buttons=[f"{sel}/{panel}/{tool}"])
                  for panel, tools in (("FrontPanel", FRONT_TOOLS), ("RearPanel", REAR_TOOLS)) for tool, _ in tools]
    return {"name": "ToolSelect", "components": [
        ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0]),
        *shortcuts,
        comp("ControlsMechanism", RarePAnelAnim=f"{sel}/RearPanel", FrontPanelAnim=f"{sel}/FrontPanel",
             FrontOpen=f"{sel}/FrontOpen", FronClose=f"{sel}/FrontClose", RearOpen=f"{sel}/RearOpen",
             RearClose=f"{sel}/RearClose"),
    ], "children": open_close + [tool_panel("FrontPanel", -116, FRONT_TOOLS), tool_panel("RearPanel", -192, REAR_TOOLS)]}


def build():
    look = button("Look", "LOOK", (20, -268), anchor=(0, 1), size=(160, H), color="#3a4a5e",
                  components=[comp("UiToggle"), comp("KeyToggle", key=LOOK_KEY)],
                  clickable=False)
    # While held, the look-around view stops following drags (the orbit's freeze key), so a finger can
    # leave the screen without turning it; shown only while the look view is on.
    hold_view = button("HoldView", "HOLD VIEW", (20, -340), anchor=(0, 1), size=(160, H), color="#3a4a5e",
                       components=[comp("OnScreenKeyButton", key="RightShift")], active=False)
    return {"name": NAME, "components": [ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0]),
                                         comp("ShownWhileActive", group=f"{NAME}/HoldView")],
            "children": [loader(), tool_groups(), cab_buttons(), tool_select(), look, hold_view]}


def place(at, tractor_path, look_camera):
    """The panel placed at path `at`, bound to the tractor at `tractor_path` and the look-around camera
    node `look_camera` (all paths of the file the panel is placed in)."""
    sel = "ToolSelect"
    mech = lambda method, arg: {"node": f"{at}/{sel}", "type": "ControlsMechanism", "method": method, "arg": arg}
    attach = lambda method, arg: {"node": tractor_path, "type": "AttachableMechanism", "method": method, "arg": arg}
    overrides = {
        f"{sel}/FrontOpen": {"components": [comp("UiButton", onClick=[mech("openPanel", 1), mech("FronBtn", 0)])]},
        f"{sel}/FrontClose": {"components": [comp("UiButton", onClick=[mech("closePanel", 1), mech("FronBtn", 1)])]},
        f"{sel}/RearOpen": {"components": [comp("UiButton", onClick=[mech("openPanel", 0), mech("RearBtn", 0)])]},
        f"{sel}/RearClose": {"components": [comp("UiButton", onClick=[mech("closePanel", 0), mech("RearBtn", 1)])]},
        "Look": {"components": [comp("UiToggle", checkmark=look_camera)]},
        ".": {"components": [comp("ShownWhileActive", source=look_camera)]},
        "Tools/RearControls": {"components": [comp("ShownWhileActive", source=f"{tractor_path}/Rear/Tools/Backhoe")]},
    }
    for i, (tool, _) in enumerate(FRONT_TOOLS):
        overrides[f"{sel}/FrontPanel/{tool}"] = {"components": [comp("UiButton", onClick=[attach("FrontAttachme", i)])]}
    for i, (tool, _) in enumerate(REAR_TOOLS):
        overrides[f"{sel}/RearPanel/{tool}"] = {"components": [comp("UiButton", onClick=[attach("RearAttachme", i)])]}
    return instance(PREFAB, name=at.rsplit("/", 1)[-1], overrides=overrides)
