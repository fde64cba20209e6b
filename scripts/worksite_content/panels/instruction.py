"""A short instruction at the top of the screen ("Drive to the bin"), hidden until a level's set-up or
objective shows it. `place(name, text)` gives it its words. Showing one hides the other instructions
beside it (InstructionPanel), so each step replaces the one before."""
from ..nodes import comp, instance
from . import ui_rect

PREFAB = "prefabs/panels/Instruction.json"
PANEL = "#1c2532d9"
YELLOW = "#f2b61b"


def build():
    return {"name": "Instruction", "active": False, "components": [
        ui_rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], size=[620, 70], offset=[0, -22]),
        {"type": "UiImage", "fields": {"color": PANEL, "raycastTarget": False}},
        {"type": "InstructionPanel", "fields": {}},
    ], "children": [
        {"name": "Bar", "components": [
            ui_rect(anchorMin=[0, 0], anchorMax=[0, 1], pivot=[0, 0.5], size=[10, 0], offset=[0, 0]),
            {"type": "UiImage", "fields": {"color": YELLOW, "raycastTarget": False}}]},
        {"name": "Text", "components": [
            ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[-40, 0], offset=[6, 0]),
            {"type": "UiText", "fields": {"text": "", "fontSize": 26, "color": "#ffffff", "alignment": "Center"}}]},
    ]}


def place(name, text, active=None):
    return instance(PREFAB, name=name, active=active,
                    overrides={"Text": {"components": [comp("UiText", text=text)]}})
