"""The content generator: level folders read in order, bad level descriptions refused with the level,
the file and what was expected (and nothing written), the output the same on every run, and the
drift check naming the first file that differs."""
import json
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SCRIPT = ROOT / "scripts" / "make_content.py"
sys.path.insert(0, str(ROOT / "scripts"))
sys.dont_write_bytecode = True
import worksite_content  # noqa: E402
from worksite_content.levels import LevelError  # noqa: E402

worksite_content.ensure_importable()

GOOD = {"title": "Test", "briefing": "Level 1: Test.", "spawn": {"position": [1, 0, 2], "rotation": [0, 90, 0]}}
RAW = json.dumps(GOOD)
GENERATOR = '''
def build(level):
    return {"name": level.name, "children": [{"name": "Setup", "components": []}]}
'''


class Content:
    """A content root of its own holding only level folders."""

    def __init__(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = Path(self.tmp.name)
        (self.root / "levels").mkdir()

    def level(self, folder, desc=GOOD, generator=None, raw=None):
        d = self.root / "levels" / folder
        d.mkdir()
        (d / "level.json").write_text(raw if raw is not None else json.dumps(desc))
        if generator is not None:
            (d / "level.py").write_text(generator)
        return d


def with_(**changes):
    d = json.loads(json.dumps(GOOD))
    for k, v in changes.items():
        if v is None:
            d.pop(k, None)
        else:
            d[k] = v
    return d


class LevelDescriptions(unittest.TestCase):
    def test_levels_fill_the_play_scene_and_the_selection_in_folder_number_order(self):
        c = Content()
        c.level("02-second", with_(title="Second", briefing="Level 2."), GENERATOR)
        c.level("01-first", with_(origin=[5, 0, 5]))
        out = worksite_content.generate(c.root)
        play = json.loads(out["scenes/GamePlay.json"])
        nodes = {n["name"]: n for n in play["nodes"]}
        self.assertEqual([n["name"] for n in nodes["Levels"]["children"]], ["Level1", "Level2"])
        level1 = dict(nodes["Levels"]["children"][0])
        self.assertEqual([n["name"] for n in level1.pop("children")], ["Ambient"], "each level has its place's sound")
        self.assertEqual(level1, {"name": "Level1", "active": False, "position": [5, 0, 5]})
        self.assertEqual(nodes["Levels"]["children"][1]["prefab"], "levels/02-second/prefab.json")
        self.assertEqual(nodes["Spawns"]["children"][0], {"name": "Spawn1", "position": [1, 0, 2], "rotation": [0, 90, 0]})
        fields = {c["type"]: c.get("fields", {}) for c in nodes["Managers"]["components"]}
        self.assertEqual(fields["LevelManager"]["Levels"], ["Levels/Level1", "Levels/Level2"])
        self.assertEqual(fields["LevelManager"]["playerSpawns"], ["Spawns/Spawn1", "Spawns/Spawn2"])
        self.assertEqual(fields["MissionUI"]["missions"], ["Level 1: Test.", "Level 2."])
        self.assertEqual(fields["GameManager"]["cleanRules"], ["", ""])
        sel = json.loads(out["scenes/LevelSelection.json"])
        grid = [n for n in sel["nodes"][0]["children"] if n["name"] == "Levels"][0]["children"]
        def text(button, child):
            node = next(c for c in button["children"] if c["name"] == child)
            return next(c["fields"]["text"] for c in node["components"] if c["type"] == "UiText")
        self.assertEqual([(text(b, "Label"), text(b, "Name")) for b in grid], [("1", "Test"), ("2", "Second")])
        click = [c for c in grid[1]["components"] if c["type"] == "UiButton"][0]["fields"]["onClick"]
        self.assertEqual(click[0]["arg"], 2)
        self.assertIn("levels/02-second/prefab.json", out)
        self.assertEqual(out, worksite_content.generate(c.root), "a second run must give the same bytes")

    def test_a_bad_description_names_the_level_the_file_and_what_was_expected(self):
        cases = [
            ("not JSON", None, "{", "level.json: level 1: expected JSON"),
            ("a key twice", None, '{"title": "a", "title": "b"}', 'key "title" written twice'),
            ("unknown key", with_(spwan=[0, 0, 0]), None, 'unknown key "spwan"'),
            ("no title", with_(title=None), None, '"title" is missing'),
            ("empty briefing", with_(briefing="  "), None, '"briefing": expected a text that is not empty, found "  "'),
            ("short spawn", with_(spawn={"position": [0, 0]}), None,
             '"spawn.position": expected a list of three numbers, found [0, 0]'),
            ("spawn as a list", with_(spawn=[0, 0, 0]), None, '"spawn": expected {"position": [x, y, z]'),
            ("text origin", with_(origin=["0", 0, 0]), None, '"origin": expected a list of three numbers'),
            ("overrides as a list", with_(overrides=[1]), None, '"overrides": expected an object of node path'),
            ("overrides without a prefab", with_(overrides={"Setup": {}}), None,
             '"overrides" needs the level\'s prefab'),
            ("a long objective", with_(objectives=[{"text": "x" * 53}]), None,
             '"objectives[0].text": an objective line holds at most 52 characters'),
            ("revert without until", with_(objectives=[{"text": "Stop", "revert": True}]), None,
             '"objectives[0].revert": expected true or false, on a stage with "until"'),
            ("unknown clean rule", with_(clean={"rule": "tidy", "text": "Tidy"}), None,
             '"clean.rule": expected one of fuel, knocks, reset, swing, found "tidy"'),
            ("clean without its text", with_(clean={"rule": "reset"}), None, '"clean": expected {"rule"'),
            ("swing without loads", with_(clean={"rule": "swing", "text": "Steady"}), None,
             '"clean.loads": expected the paths of the crane loads'),
            ("loads on another rule", with_(clean={"rule": "reset", "text": "No reset", "loads": ["Box"]}), None,
             '"clean.loads": only the "swing" rule watches loads'),
            ("a load the level lacks", with_(clean={"rule": "swing", "text": "Steady", "loads": ["Crate"]}), None,
             '"clean.loads": the level\'s prefab has no node "Crate"'),
            # Numbers JSON's reader takes and the game's does not: each named by its key, with nothing written.
            ("NaN in the spawn", None, RAW.replace("[1, 0, 2]", "[NaN, 0, 2]"),
             '"spawn.position[0]": NaN is not a finite number the game can read'),
            ("Infinity in the origin", None, RAW.replace("}}", '}, "origin": [0, -Infinity, 0]}'),
             '"origin[1]": -Infinity is not a finite number'),
            ("1e999 as the par", None, RAW.replace("}}", '}, "par": 1e999}'), '"par": Infinity is not a finite number'),
            ("1e39 in the spawn", None, RAW.replace("[1, 0, 2]", "[1, 1e39, 2]"), '"spawn.position[1]": 1e+39 is not a finite'),
            ("10^40 in the origin", None, RAW.replace("}}", '}, "origin": [1' + "0" * 40 + ', 0, 0]}'),
             '"origin[0]": 1' + "0" * 40 + ' is not a finite'),
            ("a NaN deep in the overrides", with_(overrides={"Setup": {"components": [{"fields": {"x": float("nan")}}]}}), None,
             '"overrides.Setup.components[0].fields.x": NaN is not a finite'),
            ("100k deep", None, '{"title": ' + "[" * 100000 + "]" * 100000 + "}", "expected JSON: it is nested too deeply to read"),
        ]
        for what, desc, raw, expected in cases:
            with self.subTest(what):
                c = Content()
                c.level("01-first", desc or GOOD, raw=raw)
                with self.assertRaises(LevelError) as ctx:
                    worksite_content.generate(c.root)
                msg = str(ctx.exception)
                self.assertIn("content/levels/01-first/level.json: level 1:", msg)
                self.assertIn(expected, msg)

    def test_an_override_of_a_node_the_level_does_not_have_is_refused(self):
        c = Content()
        c.level("01-first", with_(overrides={"Setup": {}, "Stup/Deeper": {}}), GENERATOR)
        with self.assertRaises(LevelError) as ctx:
            worksite_content.generate(c.root)
        self.assertIn('content/levels/01-first/level.json: level 1: "overrides": the level has no node '
                      '"Level1/Stup" (for "Stup/Deeper")', str(ctx.exception))

    def test_bad_folders_and_generators_are_refused(self):
        cases = [
            ("a gap", [("01-a", None), ("03-c", None)], "level 2 is missing (found 03-c next)"),
            ("a number twice", [("01-a", None), ("01-b", None)], "content/levels/01-b: level 1 is already content/levels/01-a"),
            ("a folder not named NN-name", [("01-a", None), ("2-b", None)], "content/levels/2-b: a level folder is named NN-name"),
            ("no build()", [("01-a", "x = 1\n")], "content/levels/01-a/level.py: level 1: expected a function build(level)"),
            ("build() fails", [("01-a", "def build(level):\n    return 1 / 0\n")], "build(level) failed:"),
            ("the root misnamed", [("01-a", "def build(level):\n    return {'name': 'Root'}\n")],
             'the level\'s root node must be named "Level1", found "Root"'),
        ]
        for what, folders, expected in cases:
            with self.subTest(what):
                c = Content()
                for name, gen in folders:
                    c.level(name, GOOD, gen)
                with self.assertRaises(LevelError) as ctx:
                    worksite_content.generate(c.root)
                self.assertIn(expected, str(ctx.exception))

    def test_a_missing_description_is_named(self):
        c = Content()
        (c.root / "levels" / "01-a").mkdir()
        with self.assertRaises(LevelError) as ctx:
            worksite_content.generate(c.root)
        self.assertIn("content/levels/01-a/level.json: level 1: the level folder has no level.json", str(ctx.exception))


class CommandLine(unittest.TestCase):
    def copy_of_the_game(self):
        tmp = tempfile.TemporaryDirectory()
        root = Path(tmp.name) / "content"
        shutil.copytree(ROOT / "content", root)
        return tmp, root

    def run_script(self, *args):
        return subprocess.run([sys.executable, str(SCRIPT), *args], capture_output=True, text=True)

    def test_a_bad_description_writes_nothing(self):
        tmp, root = self.copy_of_the_game()
        with tmp:
            play = (root / "scenes/GamePlay.json").read_bytes()
            prefab = (root / "levels/02-tree-removal/prefab.json").read_bytes()
            desc = json.loads((root / "levels/05-garbage-round/level.json").read_text())
            desc["spawn"]["position"] = [0, 0]
            (root / "levels/05-garbage-round/level.json").write_text(json.dumps(desc))
            (root / "levels/02-tree-removal/prefab.json").write_text("edited")
            r = self.run_script("--content", str(root))
            self.assertEqual(r.returncode, 1)
            self.assertIn("make_content: content/levels/05-garbage-round/level.json: level 5: \"spawn.position\": "
                          "expected a list of three numbers, found [0, 0]", r.stderr)
            self.assertEqual((root / "scenes/GamePlay.json").read_bytes(), play)
            self.assertEqual((root / "levels/02-tree-removal/prefab.json").read_text(), "edited")
            self.assertNotEqual(prefab, b"edited")

    def test_the_drift_check_names_the_first_file_edited_by_hand(self):
        tmp, root = self.copy_of_the_game()
        with tmp:
            ok = self.run_script("--content", str(root), "--check")
            self.assertEqual(ok.returncode, 0, ok.stderr)
            path = root / "prefabs/props/DropTruck.json"
            path.write_text(path.read_text().replace('"DropPoint"', '"DropPoint2"', 1))
            (root / "scenes/GamePlay.json").unlink()
            r = self.run_script("--content", str(root), "--check")
            self.assertEqual(r.returncode, 1)
            self.assertIn("content/prefabs/props/DropTruck.json differs from what its source generates", r.stderr)
            r = self.run_script("--content", str(root))
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertEqual(self.run_script("--content", str(root), "--check").returncode, 0)


if __name__ == "__main__":
    unittest.main()
