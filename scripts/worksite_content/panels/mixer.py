"""The concrete mixer's controls, on the right where the thumb rests: CHUTE OUT / CHUTE IN (one at a
time) swing the chute, and once it is out UNLOAD (a tap starts the pour, another stops it) with
HOLD POUR beside it (pours while held, the "Mixture" axis). Keys: C swings the chute, V is UNLOAD. The level binds the buttons to its
mixer (`place(mixer=...)`); the mixer shows and hides them."""
from ..nodes import comp, instance
from . import label, slot, ui_rect
from .excavator import hold_button

PREFAB = "prefabs/panels/MixerControls.json"


def button(name, text, offset, color, active=True, children=()):
    node = {"name": name, "components": [
        ui_rect(anchorMin=[1, 0], anchorMax=[1, 0], pivot=[1, 0], size=[190, 88], offset=offset),
        {"type": "UiImage", "fields": {"color": color + "e0"}},
        {"type": "UiButton", "fields": {}},
        slot("tools"),
    ], "children": [label(text), *children]}
    if not active:
        node["active"] = False
    return node


def build():
    pour = hold_button("Pour", "HOLD POUR", "Mixture", 1, [-12, 0], icon=("pour", "down"))
    pour["components"][0] = ui_rect(anchorMin=[0, 0], anchorMax=[0, 0], pivot=[1, 0], size=[150, 88], offset=[-12, 0])
    unload = button("Unload", "UNLOAD", [-24, 112], "#2f6fb0", active=False, children=[pour])
    unload["components"].append(comp("KeyClick", key="V", buttons=["Mixer/Unload"]))
    return {"name": "Mixer", "active": False, "components": [
        ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0]),
        comp("KeyClick", key="C", buttons=["Mixer/ChuteOut", "Mixer/ChuteIn"])], "children": [
        {"name": "Hint", "components": [
            ui_rect(anchorMin=[1, 0], anchorMax=[1, 0], pivot=[1, 0], size=[360, 56], offset=[-24, 310]),
            {"type": "UiImage", "fields": {"color": "#1c2532d9"}},
            slot("tools"),
        ], "children": [label("Chute out, then pour on the patch", 20)]},
        button("ChuteOut", "CHUTE OUT", [-24, 212], "#b8621d"),
        button("ChuteIn", "CHUTE IN", [-24, 212], "#6e5a3b", active=False),
        unload,
    ]}


def place(mixer, name=None):
    """The panel bound to the Mixture on `mixer` (a path of the file the panel is placed in)."""
    def call(method):
        return {"components": [comp("UiButton", onClick=[{"node": mixer, "type": "Mixture", "method": method}])]}
    return instance(PREFAB, name=name, overrides={"ChuteOut": call("On"), "ChuteIn": call("off"), "Unload": call("Unload")})
