#!/usr/bin/env python3
"""Refuses includes that cross a link the build does not have.

Each library of the build is one area (platform/core, platform/physics, ..., flow, machines, ...). It
may include its own headers, the headers of the areas it links, and third-party headers of the
backends it links; a project header that (through its own includes) needs a backend counts as that
backend's. Called by the build for every library; exits 1, naming file, line and rule, on a breach.
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')

# Third-party headers by the backend they belong to.
BACKENDS = [
    ("sdl", re.compile(r'^(SDL2/)?SDL[_.a-z0-9]*\.h$')),
    ("gl", re.compile(r'^(epoxy|GLES3)/')),
    ("imgui", re.compile(r'^(imgui|backends/imgui)')),
    ("bullet", re.compile(r'^(bt[A-Za-z]+\.h|BulletCollision/|BulletDynamics/|LinearMath/)')),
    ("json", re.compile(r'^nlohmann/')),
    ("stb", re.compile(r'^(stb/)?stb_')),
    ("glm", re.compile(r'^glm/')),
]
GAME_FOLDERS = {"flow", "ads", "machines", "missions", "cutscenes", "app", "tests", "bench"}
ALWAYS = {"platform/Registration.h"}  # declarations of every area's registration function


def area_of(rel):
    parts = rel.split("/")
    if parts[0] == "platform" and len(parts) > 2:
        return parts[1]
    if parts[0] in GAME_FOLDERS:
        return parts[0]
    return None


def includes(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            for n, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if m:
                    yield n, m.group(1), m.group(2)
    except OSError:
        return


def backend_of(name):
    for b, rx in BACKENDS:
        if rx.search(name):
            return b
    return None


class Tree:
    def __init__(self, root):
        self.root = root
        self.memo = {}

    def project(self, name):
        return os.path.isfile(os.path.join(self.root, name))

    def needs(self, rel, seen=None):
        """The backends a project header needs, through its own includes."""
        if rel in self.memo:
            return self.memo[rel]
        seen = seen or set()
        if rel in seen:
            return set()
        seen.add(rel)
        out = set()
        for _, kind, name in includes(os.path.join(self.root, rel)):
            if kind == '"' and self.project(name):
                out |= self.needs(name, seen)
            else:
                b = backend_of(name)
                if b:
                    out.add(b)
        self.memo[rel] = out
        return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True)
    ap.add_argument("--area", required=True)
    ap.add_argument("--uses", default="")
    ap.add_argument("--backends", default="")
    ap.add_argument("--cmake", default="CMakeLists.txt", help="where the links are written, for the message")
    ap.add_argument("--stamp")
    ap.add_argument("files", nargs="*")
    a = ap.parse_args()
    uses = {u for u in a.uses.split(",") if u} | {a.area}
    backends = {b for b in a.backends.split(",") if b}
    tree = Tree(a.root)
    errors = []
    for path in a.files:
        rel = os.path.relpath(path, a.root)
        for n, kind, name in includes(path):
            where = f"{rel}:{n}"
            if kind == '"' and tree.project(name):
                other = area_of(name)
                if name not in ALWAYS and other is not None and other not in uses:
                    errors.append(f"{where}: includes \"{name}\" from {other}, but {a.area} links only "
                                  f"{', '.join(sorted(uses - {a.area})) or 'nothing'} (see {a.cmake})")
                    continue
                missing = tree.needs(name) - backends
                if missing and other != a.area:
                    errors.append(f"{where}: includes \"{name}\", a header private to {other} (it needs "
                                  f"{', '.join(sorted(missing))}, which {a.area} does not link)")
            else:
                b = backend_of(name)
                if b and b not in backends:
                    errors.append(f"{where}: includes <{name}> ({b}), which {a.area} does not link (see {a.cmake})")
    if errors:
        for e in errors:
            print(f"error: {e}", file=sys.stderr)
        return 1
    if a.stamp:
        with open(a.stamp, "w") as f:
            f.write("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
