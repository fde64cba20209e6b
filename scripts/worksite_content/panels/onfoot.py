"""The on-foot controls: the thumb stick where the left thumb rests, and the Hold switch on the
right, shown only where it can act (on: carry, off: put down; Space or the gamepad's A flip it too)."""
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
            {"name": "On", "components": [
                ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[-12, -12]),
                {"type": "UiImage", "fields": {"color": "#3f9a4ae6"}},
            ]},
            text("Label", [0, 0.45], [1, 1], "HOLD", 34, "#f2b61b"),
            text("Hint", [0, 0], [1, 0.45], "on: carry  off: put down", 18, "#ffffff"),
        ]},
    ]}


def place():
    """Switched off until the person takes over; the switch is `.../OnFoot/Hold`."""
    return instance(PREFAB)
