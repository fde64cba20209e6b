#!/usr/bin/env python3
"""Keeps docs/glossary.md's component table true to the code and the content.

Reads every component type the code registers (the `Register<T>("Name")` lines in app/ and the game
and platform folders) and, from content/, where each is placed: the levels (a level is the play
scene's node Levels/LevelN with every prefab it places), the play scene around the levels (so every
level), and the other scenes.

    python3 scripts/glossary.py           rewrites the "Used in" cells of docs/glossary.md
    python3 scripts/glossary.py --check   fails, naming what differs, when a registered type has no row,
                                          a row names no registered type, or a "Used in" cell is stale
"""
import argparse
import json
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
GLOSSARY = ROOT / "docs" / "glossary.md"
REGISTER = re.compile(r'Register<\w+>\("(\w+)"\)')


def registered_types():
    types = {}
    for folder in ("app", "ads", "flow", "machines", "missions", "cutscenes", "platform"):
        for f in sorted((ROOT / folder).rglob("*Types.cpp")):
            for name in REGISTER.findall(f.read_text()):
                types[name] = f.relative_to(ROOT).as_posix()
    return types


def node_types(node, prefab_cache):
    """Every component type on a node and below it, prefabs resolved."""
    found = set()
    for c in node.get("components", []):
        found.add(c["type"])
    for override in node.get("overrides", {}).values():
        for c in override.get("components", []):
            found.add(c["type"])
    if "prefab" in node:
        path = node["prefab"]
        if path not in prefab_cache:
            prefab_cache[path] = set()  # a prefab never places itself; this stops a loop all the same
            prefab_cache[path] = node_types(json.loads((ROOT / "content" / path).read_text()), prefab_cache)
        found |= prefab_cache[path]
    for child in node.get("children", []):
        found |= node_types(child, prefab_cache)
    return found


def uses():
    """type name -> sorted list of places: "level N", "every level", or a scene's name."""
    places = {}
    cache = {}
    for scene in sorted((ROOT / "content" / "scenes").glob("*.json")):
        nodes = json.loads(scene.read_text())["nodes"]
        for node in nodes:
            if scene.stem == "GamePlay" and node["name"] == "Levels":
                for level in node.get("children", []):
                    n = int(re.fullmatch(r"Level(\d+)", level["name"]).group(1))
                    for t in node_types(level, cache):
                        places.setdefault(t, set()).add(("level", n))
                continue
            where = ("every", 0) if scene.stem == "GamePlay" else ("scene", scene.stem)
            for t in node_types(node, cache):
                places.setdefault(t, set()).add(where)
    return places


def runs(numbers):
    """Sorted numbers as written: three or more in a row as "A to B" (1, 2, 3, 5 -> "1 to 3", "5")."""
    out, start = [], 0
    for i in range(1, len(numbers) + 1):
        if i == len(numbers) or numbers[i] != numbers[i - 1] + 1:
            run = numbers[start:i]
            out += [f"{run[0]} to {run[-1]}"] if len(run) >= 3 else [str(n) for n in run]
            start = i
    return out


def describe(places):
    if not places:
        return "none (code and tests only)"
    parts = []
    if ("every", 0) in places:
        parts.append("every level")
    else:
        levels = sorted(n for kind, n in places if kind == "level")
        if levels:
            parts.append(("level " if len(levels) == 1 else "levels ") + ", ".join(runs(levels)))
    scenes = sorted(s for kind, s in places if kind == "scene")
    parts += scenes
    return "; ".join(parts)


ROW = re.compile(r"^\| `(\w+)` \|(.*)\|(.*)\|\s*$")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()
    types = registered_types()
    places = uses()
    lines = GLOSSARY.read_text().split("\n")
    problems, seen = [], set()
    in_table = False  # inside a "| Type | What it does | Used in |" table
    for i, line in enumerate(lines):
        if line.startswith("| Type | What it does | Used in |"):
            in_table = True
        elif not line.startswith("|"):
            in_table = False
        m = ROW.match(line) if in_table else None
        if not m:
            continue
        name, what, used = m.group(1), m.group(2).strip(), m.group(3).strip()
        seen.add(name)
        if name not in types:
            problems.append(f"docs/glossary.md:{i + 1}: `{name}` is not a registered component type")
            continue
        want = describe(places.get(name, set()))
        if used != want:
            if args.check:
                problems.append(f"docs/glossary.md:{i + 1}: `{name}` is used in \"{want}\", the row says \"{used}\"")
            lines[i] = f"| `{name}` | {what} | {want} |"
    for name in sorted(set(types) - seen):
        problems.append(f"docs/glossary.md: no row for `{name}` (registered in {types[name]}); add "
                        f"\"| `{name}` | what it does | {describe(places.get(name, set()))} |\" to its table")
    if not args.check:
        GLOSSARY.write_text("\n".join(lines))
    for p in problems:
        print(p, file=sys.stderr)
    if problems and args.check:
        print("glossary: run python3 scripts/glossary.py to rewrite the \"Used in\" cells", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
