"""The demolition site's controls. At the top middle: the skip's count and the machine switch, one
button per machine (keys 1 to 5; Tab or the gamepad's back button steps to the next), the machine in
hand lit by a yellow bar. On the right, where the thumb rests, the joint buttons of the machine in
hand (one sub-panel per machine, shown by the switch): the bulldozer's blade lift and tilt, the
drill rig's mast and turn, the compact excavator's boom, stick and bucket, the cutter's swing, boom
and stick, and the tipper's TIP (key V). The level binds the switch to its set-up and TIP to its
tipper with `place`."""
from ..nodes import HIGHLIGHT, comp, instance
from . import label, slot, ui_rect
from .crane import YELLOW, text
from .excavator import joint_buttons

PREFAB = "prefabs/panels/DemolitionControls.json"
MACHINES = [
    ("Dozer", "DOZER", [("Blade", "BulldozerArm", "blade", ("Blade up", "up"), ("Blade down", "down")),
                        ("Tilt", "BulldozerHand", "tilt", ("Tilt fwd", "fwd"), ("Tilt back", "back"))]),
    ("Drill", "DRILL", [("Mast", "DrillArm", "mast", ("Mast up", "up"), ("Mast down", "down")),
                        ("Turn", "DrillTurn", "swing", ("Turn R", "right"), ("Turn L", "left"))]),
    ("Digger", "DIGGER", [("Bucket", "ExcvatorHand", "bucket", ("Curl", "curl"), ("Open", "open")),
                          ("Stick", "ExcvatorForeArm", "stick", ("Stick in", "in"), ("Stick out", "out")),
                          ("Boom", "ExcvatorArm", "boom", ("Boom down", "down"), ("Boom up", "up"))]),
    ("Cutter", "CUTTER", [("Stick", "ExcvatorForeArm", "stick", ("Stick up", "up"), ("Stick down", "down")),
                          ("Boom", "ExcvatorArm", "boom", ("Boom up", "up"), ("Boom down", "down")),
                          ("Swing", "ExcvatorBody", "swing", ("Swing R", "right"), ("Swing L", "left"))]),
    ("Tipper", "TIPPER", []),
]
SWITCH_W, SWITCH_GAP = 124, 10


def switch_button(i, name, caption):
    x = (i - (len(MACHINES) - 1) / 2) * (SWITCH_W + SWITCH_GAP)
    # The row sits under the counter and clear of the play screen's top-left buttons (pause,
    # briefing, reset: down to 100 from the top), which it would overlap on a 16:9 screen.
    return {"name": name, "components": [
        ui_rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], size=[SWITCH_W, 64], offset=[x, -110]),
        {"type": "UiImage", "fields": {"color": "#1c2532d8"}},
        {"type": "UiButton", "fields": {}},
        comp("KeyClick", key=f"Alpha{i + 1}", buttons=[f"Demolition/Switch/{name}"]),
    ], "children": [
        label(caption),
        {"name": "Lit", "active": False, "components": [
            ui_rect(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], size=[-16, 7], offset=[0, 5]),
            {"type": "UiImage", "fields": {"color": HIGHLIGHT}}]},
    ]}


def joint_panel(name, rows):
    """The sub-panel of one machine: its joints as icon buttons in pair order."""
    kids = joint_buttons(rows, suffixes=("Plus", "Minus"))
    return {"name": name, "active": False, "components": [ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0])],
            "children": kids}


def build():
    panels = [joint_panel(name, rows) for name, _, rows in MACHINES]
    tip = {"name": "Tip", "components": [
        ui_rect(anchorMin=[1, 0], anchorMax=[1, 0], pivot=[1, 0], size=[190, 76], offset=[-24, 24]),
        {"type": "UiImage", "fields": {"color": "#b8621de0"}},
        {"type": "UiButton", "fields": {}},
        comp("KeyClick", key="V", buttons=["Demolition/Tipper/Tip"]),
        slot("tools"),
    ], "children": [label("TIP")]}
    panels[-1]["children"].append(tip)
    return {"name": "Demolition", "components": [ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0])], "children": [
        # Below the machine switch: the objective line takes the top of the screen.
        text("Counter", "", (0, -146), (440, 44), YELLOW, 24),
        text("RuinCounter", "", (0, -194), (440, 40), YELLOW, 22),
        {"name": "Switch", "components": [ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0])],
         "children": [switch_button(i, name, caption) for i, (name, caption, _) in enumerate(MACHINES)]},
        *panels,
    ]}


def paths(root="Demolition"):
    """Paths below the placing file's `root` of the panel: the sub-panels and the lit bars, in the
    machines' order."""
    return ([f"{root}/{name}" for name, _, _ in MACHINES], [f"{root}/Switch/{name}/Lit" for name, _, _ in MACHINES])


def place(setup, tipper, name=None):
    """The panel with its switch bound to the DemolitionSetup at `setup` and TIP to the Loader on
    `tipper` (paths of the file the panel is placed in)."""
    overrides = {f"Switch/{name_}": {"components": [comp("UiButton", onClick=[
        {"node": setup, "type": "DemolitionSetup", "method": "Select", "arg": i}])]}
        for i, (name_, _, _) in enumerate(MACHINES)}
    overrides["Tipper/Tip"] = {"components": [comp("UiButton", onClick=[
        {"node": tipper, "type": "Loader", "method": "UnloadLoader"}])]}
    return instance(PREFAB, name=name, overrides=overrides)
