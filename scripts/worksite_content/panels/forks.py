"""The pallet jack's fork controls: two hold buttons on the right, where the thumb rests. While a
finger is on one, the forks rise or sink (PalletJack's UpPointerDown / DownPointerDown until the
finger lifts). The level binds them to its jack (`place(jack=...)`)."""
from ..nodes import comp, instance
from . import label, slot, ui_rect

PREFAB = "prefabs/panels/ForkControls.json"


def button(name, text, offset, color):
    return {"name": name, "components": [
        ui_rect(anchorMin=[1, 0], anchorMax=[1, 0], pivot=[1, 0], size=[150, 96], offset=offset),
        {"type": "UiImage", "fields": {"color": color + "d8"}},
        {"type": "UiButton", "fields": {}},
        slot("tools"),
    ], "children": [label(text, 24)]}


def build():
    return {"name": "Forks", "active": False, "components": [ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0])],
            "children": [button("Up", "FORKS UP", [-24, 136], "#3b6e3b"), button("Down", "FORKS DOWN", [-24, 24], "#6e3b3b")]}


def place(jack, name=None):
    """The panel driving the PalletJack at `jack` (a path of the file the panel is placed in)."""
    def hold(down, up):
        return {"components": [comp("UiButton", onPointerDown=[{"node": jack, "type": "PalletJack", "method": down}],
                                    onPointerUp=[{"node": jack, "type": "PalletJack", "method": up}])]}
    return instance(PREFAB, name=name, overrides={"Up": hold("UpPointerDown", "UpPointerUp"),
                                                 "Down": hold("DownPointerDown", "DownPointerUp")})
