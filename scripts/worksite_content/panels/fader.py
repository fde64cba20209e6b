"""A full-screen black fader for a level's cut scene, driven by the bool parameters "FadeIN" (fade to
black over a second) and "FadeOut" (back to the picture)."""
from ..nodes import instance
from . import ui_rect

PREFAB = "prefabs/panels/Fader.json"


def build():
    alpha = lambda keys: [{"node": ".", "property": "alpha", "keys": [[t, v] for t, v in keys]}]
    return {"name": "Fader", "components": [
        ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0]),
        {"type": "UiImage", "fields": {"color": "#000000", "raycastTarget": False}},
        {"type": "AnimationDriver", "animation": {
            "parameters": {"FadeIN": False, "FadeOut": False},
            "default": "Clear",
            "states": [
                {"name": "Clear", "length": 0, "tracks": alpha([(0, 0)])},
                {"name": "ToBlack", "length": 1, "tracks": alpha([(0, 0), (1, 1)])},
                {"name": "ToPicture", "length": 1, "tracks": alpha([(0, 1), (1, 0)])},
            ],
            "transitions": [
                {"to": "ToBlack", "when": {"FadeIN": True}},
                {"to": "ToPicture", "when": {"FadeOut": True, "FadeIN": False}},
            ]}},
    ]}


def place(name=None):
    return instance(PREFAB, name=name)
