"""A black screen over the world for the level intros: its AnimationDriver fades it in when
"FadeIN" is set and out again when "FadeOut" is set (one second each). It lets the pointer through."""
from ..nodes import instance
from . import ui_rect

PREFAB = "prefabs/panels/Fader.json"


def build():
    return {"name": "Fader", "components": [
        ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0]),
        {"type": "UiImage", "fields": {"color": "#000000", "raycastTarget": False}},
        {"type": "UiGroup", "fields": {"alpha": 0}},
        {"type": "AnimationDriver", "animation": {
            "parameters": ["FadeIN", "FadeOut"],
            "states": [
                {"name": "Clear", "length": 0, "tracks": [{"property": "alpha", "keys": [[0, 0]]}]},
                {"name": "In", "length": 1, "tracks": [{"property": "alpha", "keys": [[0, 0], [1, 1]]}]},
                {"name": "Out", "length": 1, "tracks": [{"property": "alpha", "keys": [[0, 1], [1, 0]]}]},
            ],
            "transitions": [
                {"to": "In", "when": {"FadeIN": True}},
                {"to": "Out", "when": {"FadeOut": True}},
            ],
        }},
    ]}


def place():
    """Put it last in the level's canvas, so it covers the level's controls too."""
    return instance(PREFAB)
