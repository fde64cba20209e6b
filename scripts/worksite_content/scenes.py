"""The scenes built from shells/: the play scene (level roots, spawn points, the level manager's
lists and the briefings) and the level-selection screen (one button per level with its title, and
the selection's lists), whose lists come from the level folders; and the main menu, which takes its
stage (front_door.py) and the play scene's settings panel. Everything else in them is written by
hand in shells/, and kept as it is there."""
import copy
import json
from pathlib import Path

from . import front_door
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
    gm = _fields(managers, "GameManager", shell)
    gm["parTimes"] = [lv.par for lv in levels]
    gm["cleanRules"] = [lv.clean_rule for lv in levels]
    gm["cleanTexts"] = [lv.clean_text for lv in levels]
    gm["cleanLoads"] = [";".join(f"Levels/{lv.name}/{p}" for p in lv.clean_loads) for lv in levels]
    stages = [(lv.number, text, until) for lv in levels for text, until in level_list.objective_stages(lv)]
    line = _fields(managers, "ObjectiveLine", shell)
    line["stages"] = [text for _, text, _ in stages]
    line["stageLevel"] = [n for n, _, _ in stages]
    line["stageEnd"] = [until for _, _, until in stages]
    line["stageRevert"] = [int(r) for lv in levels for r in lv.reverts]
    return scene


def _level_button(template, level, index):
    """The selection card of `level`, from the shell's template: its number, its title, its place in
    the grid (seven to a row) and the call that selects it."""
    b = copy.deepcopy(template)
    b["name"] = f"Level{level.number}"
    for c in b["components"]:
        if c["type"] == "UiRect":
            c["fields"]["offset"] = [-522 + 174 * (index % 7), 112 - 220 * (index // 7)]
        if c["type"] == "UiButton":
            c["fields"]["onClick"] = [{"node": "Canvas", "type": "LevelSelection", "method": "btnSelectLevel",
                                       "arg": level.number}]

    def fill(node):
        for c in node.get("components", []):
            if c["type"] == "UiText" and node["name"] == "Label":
                c["fields"]["text"] = str(level.number)
            if c["type"] == "UiText" and node["name"] == "Name":
                c["fields"]["text"] = level.title
        for child in node.get("children", []):
            fill(child)
    fill(b)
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
    sel["pictures"] = [n + "/Picture" for n in names]
    sel["bestTimes"] = [n + "/Best" for n in names]
    return scene


def _settings_for_menu(gameplay_shell):
    """The play scene's settings panel for the main menu: the same panel, its buttons calling the
    menu canvas's own SettingsPanel, without the button that moves the on-screen controls (the menu
    has none to move), and not a cover (the menu's music goes on while the music is set)."""
    shell = "GamePlay.json"
    panel = copy.deepcopy(_child(_root(gameplay_shell, "Canvas", shell), "Settings", shell))

    def rect(node):
        return next(c["fields"] for c in node["components"] if c["type"] == "UiRect")
    move = _child(panel, "MoveControls", shell)
    # Reset takes the moving button's place in its row.
    rect(_child(panel, "ResetLayout", shell))["offset"] = list(rect(move)["offset"])
    panel["children"] = [c for c in panel["children"] if c is not move]
    # No level stands behind the menu: the panel is not a cover, so the music being set plays on.
    for c in panel["components"]:
        if c["type"] == "UiModal":
            c.setdefault("fields", {})["cover"] = False

    def retarget(node):
        for c in node.get("components", []):
            for call in c.get("fields", {}).get("onClick", []):
                if call.get("node") == "Managers":
                    call["node"] = "Canvas"
        for child in node.get("children", []):
            retarget(child)
    retarget(panel)
    return panel


def main_menu():
    shell = "MainMenu.json"
    scene = _shell(shell)
    canvas = _root(scene, "Canvas", shell)
    canvas["children"].append(_settings_for_menu(_shell("GamePlay.json")))
    panel = dict(_fields(_root(_shell("GamePlay.json"), "Managers", "GamePlay.json"), "SettingsPanel", "GamePlay.json"))
    panel.pop("pnLayoutBar", None)
    panel.pop("txtLayoutHint", None)
    panel["pnPause"] = "Canvas/Logo"
    canvas["components"].append({"type": "SettingsPanel", "fields": panel})
    scene["nodes"] = front_door.nodes() + scene["nodes"]
    return scene
