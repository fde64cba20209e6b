"""The full-screen fader of the intros: a black image over the level's panels whose alpha an
AnimationDriver plays. "FadeIN" fades to black, "FadeOut" (with "FadeIN" off) back to the picture;
both take `seconds`. Place it last in the level's canvas so it covers the other panels."""
from ..nodes import instance
from . import ui_rect

PREFAB = "prefabs/panels/Fader.json"


def build(seconds=1.0):
    return {"name": "Fader", "components": [
        ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0]),
        {"type": "UiImage", "fields": {"color": "#000000", "raycastTarget": False}},
        {"type": "UiGroup", "fields": {"alpha": 0}},
        {"type": "AnimationDriver", "animation": {
            "parameters": {"FadeIN": False, "FadeOut": False},
            "states": [
                {"name": "Clear", "length": 0, "tracks": [{"property": "alpha", "keys": [[0, 0]]}]},
                {"name": "ToBlack", "length": seconds, "tracks": [{"property": "alpha", "keys": [[0, 0], [seconds, 1]]}]},
                {"name": "FromBlack", "length": seconds, "tracks": [{"property": "alpha", "keys": [[0, 1], [seconds, 0]]}]},
            ],
            "transitions": [
                {"to": "ToBlack", "when": {"FadeIN": True}},
                {"to": "FromBlack", "when": {"FadeOut": True, "FadeIN": False}},
            ]}},
    ]}


def place(name=None):
    return instance(PREFAB, name=name)
