"""The pallet jack's fork controls: two hold buttons on the right, where the thumb rests. While a
finger is on one, the forks rise or sink (PalletJack's UpPointerDown / DownPointerDown until the
finger lifts). The level binds them to its jack (`place(jack=...)`)."""
from ..nodes import comp, instance
from . import slot, ui_rect

PREFAB = "prefabs/panels/ForkControls.json"


def button(name, text, offset, motion):
    return {"name": name, "components": [
        ui_rect(anchorMin=[1, 0], anchorMax=[1, 0], pivot=[1, 0], size=[150, 96], offset=offset),
        {"type": "UiImage", "fields": {"color": "#2b3a4dd8"}},
        {"type": "UiButton", "fields": {}},
        comp("UiIcon", shape="forks", motion=motion),
        slot("tools"),
    ], "children": [{"name": "Label", "components": [
        ui_rect(anchorMin=[0, 0], anchorMax=[1, 0.34], size=[-6, 0], offset=[0, 2]),
        {"type": "UiText", "fields": {"text": text, "fontSize": 18, "color": "#ffffff"}}]}]}


def build():
    return {"name": "Forks", "active": False, "components": [ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0])],
            "children": [button("Up", "Forks up", [-24, 136], "up"), button("Down", "Forks down", [-24, 24], "down")]}


def place(jack, name=None):
    """The panel driving the PalletJack at `jack` (a path of the file the panel is placed in)."""
    def hold(down, up):
        return {"components": [comp("UiButton", onPointerDown=[{"node": jack, "type": "PalletJack", "method": down}],
                                    onPointerUp=[{"node": jack, "type": "PalletJack", "method": up}])]}
    return instance(PREFAB, name=name, overrides={"Up": hold("UpPointerDown", "UpPointerUp"),
                                                 "Down": hold("DownPointerDown", "DownPointerUp")})
