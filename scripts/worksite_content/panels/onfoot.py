"""The on-foot controls: the thumb stick where the left thumb rests, and the Hold switch on the
right, shown only where it can act (Space or the gamepad's A flip it too). The switch shows one state
at a time, as what a tap does: PICK UP on the dark panel while the hands are free, PUT DOWN in the
accent yellow while carrying (its "On" face covers the other)."""
from ..nodes import comp, instance
from . import slot, ui_rect

PREFAB = "prefabs/panels/OnFootControls.json"


def text(name, anchor_min, anchor_max, words, size, color):
    return {"name": name, "components": [
        ui_rect(anchorMin=anchor_min, anchorMax=anchor_max, size=[0, 0]),
        {"type": "UiText", "fields": {"text": words, "fontSize": size, "color": color}}]}


def build():
    return {"name": "OnFoot", "active": False, "components": [
        ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0])], "children": [
        {"name": "Stick", "components": [
            ui_rect(anchorMin=[0, 0], anchorMax=[0, 0], pivot=[0, 0], size=[230, 230], offset=[40, 36]),
            {"type": "UiImage", "fields": {"color": "#00000000"}},
            comp("OnScreenJoystick", radius=95, deadZone=0.12),
            slot("wheel"),
        ]},
        {"name": "Hold", "active": False, "components": [
            ui_rect(anchorMin=[1, 0], anchorMax=[1, 0], pivot=[1, 0], size=[200, 120], offset=[-48, 56]),
            {"type": "UiImage", "fields": {"color": "#1c2532d9"}},
            {"type": "UiToggle", "fields": {"checkmark": "OnFoot/Hold/On"}},
            comp("KeyToggle", key="Space"),
            slot("tools"),
        ], "children": [
            text("Label", [0, 0.38], [1, 1], "PICK UP", 32, "#ffffff"),
            text("Hint", [0, 0.08], [1, 0.42], "hands free", 20, "#c9d3de"),
            {"name": "On", "components": [
                ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0]),
                {"type": "UiImage", "fields": {"color": "#f2b61b"}},
            ], "children": [
                text("Label", [0, 0.38], [1, 1], "PUT DOWN", 32, "#1c2532"),
                text("Hint", [0, 0.08], [1, 0.42], "carrying", 20, "#1c2532"),
            ]},
        ]},
    ]}


def place():
    """Switched off until the person takes over; the switch is `.../OnFoot/Hold`."""
    return instance(PREFAB)
