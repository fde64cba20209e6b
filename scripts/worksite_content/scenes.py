"""The two scenes whose per-level lists come from the level folders: the play scene (level roots,
spawn points, the level manager's lists and the briefings) and the level-selection screen (one
button per level with its title, and the selection's lists). Everything else in them is written by
hand in shells/, and kept as it is there."""
import copy
import json
from pathlib import Path

from . import levels as level_list
from . import sounds

SHELLS = Path(__file__).resolve().parent / "shells"


class ShellError(Exception):
    pass


def _shell(name):
    return json.loads((SHELLS / name).read_text(encoding="utf-8"))


def _root(scene, name, shell):
    for n in scene["nodes"]:
        if n.get("name") == name:
            return n
    raise ShellError(f"scripts/worksite_content/shells/{shell}: expected a root node \"{name}\"")


def _child(node, name, shell):
    for n in node.get("children", []):
        if n.get("name") == name:
            return n
    raise ShellError(f"scripts/worksite_content/shells/{shell}: expected a node \"{node['name']}/{name}\"")


def _fields(node, type_, shell):
    for c in node.get("components", []):
        if c.get("type") == type_:
            return c.setdefault("fields", {})
    raise ShellError(f"scripts/worksite_content/shells/{shell}: expected a {type_} on \"{node['name']}\"")


def gameplay(levels):
    shell = "GamePlay.json"
    scene = _shell(shell)
    _root(scene, "Levels", shell)["children"] = [sounds.with_ambient(level_list.instance(lv), lv.number) for lv in levels]
    _root(scene, "Spawns", shell)["children"] = [level_list.spawn(lv) for lv in levels]
    managers = _root(scene, "Managers", shell)
    lm = _fields(managers, "LevelManager", shell)
    lm["Levels"] = [f"Levels/{lv.name}" for lv in levels]
    lm["playerSpawns"] = [f"Spawns/Spawn{lv.number}" for lv in levels]
    _fields(managers, "MissionUI", shell)["missions"] = [lv.briefing for lv in levels]
    _fields(managers, "GameManager", shell)["parTimes"] = [lv.par for lv in levels]
    stages = [(lv.number, text, until) for lv in levels for text, until in level_list.objective_stages(lv)]
    line = _fields(managers, "ObjectiveLine", shell)
    line["stages"] = [text for _, text, _ in stages]
    line["stageLevel"] = [n for n, _, _ in stages]
    line["stageEnd"] = [until for _, _, until in stages]
    line["stageRevert"] = [int(r) for lv in levels for r in lv.reverts]
    return scene


def _level_button(template, level, index):
    """The selection button of `level`, from the shell's template: its number, its title, its place
    in the grid (seven to a row) and the call that selects it."""
    b = copy.deepcopy(template)
    b["name"] = f"Level{level.number}"
    for c in b["components"]:
        if c["type"] == "UiRect":
            c["fields"]["offset"] = [-465 + 155 * (index % 7), 130 - 170 * (index // 7)]
        if c["type"] == "UiButton":
            c["fields"]["onClick"] = [{"node": "Canvas", "type": "LevelSelection", "method": "btnSelectLevel",
                                       "arg": level.number}]
    for child in b["children"]:
        for c in child.get("components", []):
            if c["type"] == "UiText" and child["name"] == "Label":
                c["fields"]["text"] = str(level.number)
            if c["type"] == "UiText" and child["name"] == "Name":
                c["fields"]["text"] = level.title
    return b


def level_selection(levels):
    shell = "LevelSelection.json"
    scene = _shell(shell)
    canvas = _root(scene, "Canvas", shell)
    grid = _child(canvas, "Levels", shell)
    template = _child(grid, "Button", shell)
    grid["children"] = [_level_button(template, lv, i) for i, lv in enumerate(levels)]
    sel = _fields(canvas, "LevelSelection", shell)
    names = [f"Canvas/Levels/{lv.name}" for lv in levels]
    sel["levels"] = names
    sel["Select_lvl_img"] = [n + "/Highlight" for n in names]
    sel["flayer_img"] = [n + "/Marker" for n in names]
    return scene
