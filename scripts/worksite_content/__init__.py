"""The game's generated content, built from primitives and from the level folders.

  town.py              the shared town (prefabs/Town.json)
  machines/NAME.py     one machine each (prefabs/machines/*.json)
  props/NAME.py        one shared prop each (prefabs/props/*.json)
  panels/NAME.py       one on-screen control panel each (prefabs/panels/*.json)
  setups/NAME.py       one vehicle hand-over each: the nodes a level adds to give its machine to
                       the player (its camera, set-up component and panels)
  levels.py            reads content/levels/NN-name/ and runs each level's own level.py
  scenes.py            the play scene, the level-selection screen and the main menu, from shells/
  front_door.py        the main menu's stage: a corner of the town with a working excavator
  images.py            generated pictures
  models/NAME.py       generated models (models/**/*.glb) of one place each, from meshes.py's shapes
  places/NAME.py       the town's places built from those models (the shipyard, the farm, the sites)
  sounds.py            the machines' sounds, fitted onto their prefabs

`generate(content)` returns every generated file as {path relative to the content root: bytes}; the
output is deterministic, so a run over unchanged sources writes the same bytes.
"""
import importlib
import json
import pkgutil
import sys
from pathlib import Path

from . import images, levels, models, scenes, sounds, town

PACKAGE = Path(__file__).resolve().parent


def encode(data):
    return (json.dumps(data, indent=1, ensure_ascii=False) + "\n").encode("utf-8")


def prefab_modules():
    """Every module that builds a prefab: the town, then each machine, prop and panel (by file name)."""
    mods = [town]
    for sub in ("machines", "props", "panels"):
        for info in sorted(pkgutil.iter_modules([str(PACKAGE / sub)]), key=lambda i: i.name):
            mods.append(importlib.import_module(f"{__name__}.{sub}.{info.name}"))
    return mods


def generate(content):
    content = Path(content)
    out = {}
    for mod in prefab_modules():
        if mod.PREFAB in out:
            raise levels.LevelError(f"{mod.__name__}: prefab {mod.PREFAB} is built twice")
        data = mod.build()
        if hasattr(mod, "DISPLAY_NAME"):
            # The name the game's texts use for the machine (the put-back notice, the reset button).
            data.setdefault("components", []).insert(0, {"type": "DisplayName", "fields": {"text": mod.DISPLAY_NAME}})
        if hasattr(mod, "FOLLOW_VIEW"):
            # How the play camera trails it so that its tool is in view.
            distance, height, pitch, *side = mod.FOLLOW_VIEW
            view = {"distance": distance, "height": height, "Angle": pitch}
            if side:
                view["side"] = side[0]
            data.setdefault("components", []).insert(1, {"type": "FollowView", "fields": view})
        out[mod.PREFAB] = encode(sounds.fitted(mod.PREFAB, data))
    out.update(images.build())
    out.update(models.build())
    found = levels.discover(content)
    for lv in found:
        if lv.has_generator():
            out[lv.rel("prefab.json")] = encode(lv.prefab)
    out["scenes/GamePlay.json"] = encode(scenes.gameplay(found))
    out["scenes/LevelSelection.json"] = encode(scenes.level_selection(found))
    out["scenes/MainMenu.json"] = encode(scenes.main_menu())
    return out


def ensure_importable():
    """Level generators import this package by name; make sure they can."""
    parent = str(PACKAGE.parent)
    if parent not in sys.path:
        sys.path.insert(0, parent)
