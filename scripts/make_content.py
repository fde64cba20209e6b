#!/usr/bin/env python3
"""Writes the game's generated content (see scripts/worksite_content/__init__.py for what is made
where, and docs/adding-a-level.md for the level folders).

  python3 scripts/make_content.py            regenerate into content/
  python3 scripts/make_content.py --out DIR  write into DIR instead (a content root of its own)
  python3 scripts/make_content.py --check    regenerate into a temporary folder and compare with
                                             content/; fails naming the first file that differs

Nothing is written when a level description is bad; the message names the level, the file and what
was expected.
"""
import argparse
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True  # keep the content tree free of caches
sys.path.insert(0, str(Path(__file__).resolve().parent))
import worksite_content  # noqa: E402
from worksite_content.levels import LevelError  # noqa: E402
from worksite_content.scenes import ShellError  # noqa: E402

CONTENT = Path(__file__).resolve().parent.parent / "content"


def write(files, root):
    for rel, data in files.items():
        path = root / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        if not path.exists() or path.read_bytes() != data:
            path.write_bytes(data)


def first_difference(files, generated, committed):
    for rel in sorted(files):
        mine = committed / rel
        if not mine.is_file():
            return f"content/{rel} is generated but not committed"
        if mine.read_bytes() != (generated / rel).read_bytes():
            a = mine.read_bytes().splitlines()
            b = (generated / rel).read_bytes().splitlines()
            line = next((i + 1 for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)) + 1)
            return f"content/{rel} differs from what its source generates (first at line {line})"
    return None


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--content", type=Path, default=CONTENT, help="the content root holding levels/ (default: the game's)")
    mode = ap.add_mutually_exclusive_group()
    mode.add_argument("--out", type=Path, help="write into this folder instead of the content root")
    mode.add_argument("--check", action="store_true", help="fail if the committed content differs from its sources")
    args = ap.parse_args()
    worksite_content.ensure_importable()
    try:
        files = worksite_content.generate(args.content)
    except (LevelError, ShellError) as e:
        print(f"make_content: {e}", file=sys.stderr)
        return 1
    if args.check:
        with tempfile.TemporaryDirectory() as tmp:
            write(files, Path(tmp))
            diff = first_difference(files, Path(tmp), args.content)
        if diff:
            print(f"make_content: {diff}; run python3 scripts/make_content.py and commit what it writes",
                  file=sys.stderr)
            return 1
        print(f"make_content: {len(files)} generated files match their sources")
        return 0
    root = args.out or args.content
    write(files, root)
    for rel in sorted(files):
        print(f"wrote {root.name}/{rel}" if args.out else f"wrote content/{rel}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
