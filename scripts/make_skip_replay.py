#!/usr/bin/env python3
"""Writes a level's replay-skip.txt from its replay.txt: the same play, with the scene that plays by
itself (the intro, or the first scene in the middle of the level that takes control away) skipped
at once by the Skip button, and every later line moved earlier by the time the skip saved.

    python3 scripts/make_skip_replay.py BUILD_DIR LEVEL

It plays the full replay headless once, watching the Skip button frame by frame, to find when the
scene starts and ends (the button is shown exactly while such a scene runs and the level is not
standing still behind a panel), then writes the skipping replay beside the full one."""
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
FRAME = 1 / 60


def events(path):
    out = []
    for line in path.read_text(encoding="utf-8").splitlines():
        words = line.split(" ", 1)
        try:
            out.append((float(words[0]), words[1]))
        except (ValueError, IndexError):
            continue
    return out


def shown_frames(binary, level, replay, seconds):
    """The frames (0-based, at 1/60 s) at which the Skip button is shown in the full replay."""
    with tempfile.TemporaryDirectory() as tmp:
        script = Path(tmp) / "watch.txt"
        lines = [f"{t:.4f} {rest}" for t, rest in events(replay)]
        lines += [f"{(i + 0.5) * FRAME:.4f} dump Canvas/Skip" for i in range(int(seconds / FRAME))]
        lines.sort(key=lambda l: float(l.split(" ", 1)[0]))
        script.write_text("\n".join(lines) + "\n", encoding="utf-8")
        run = subprocess.run([binary, "--headless", "--data-dir", tmp, "--scene", "GamePlay", "--set", f"level={level}",
                              "--set", f"levelUnlock={level}", "--input", str(script), "--seconds", str(seconds)],
                             capture_output=True, text=True, check=False)
    frames, i = [], 0
    for line in run.stdout.splitlines():
        if line.startswith("dump Canvas/Skip "):
            if " active=1 " in line:
                frames.append(i)
            i += 1
    return frames


def main():
    build, level = Path(sys.argv[1]), int(sys.argv[2])
    folder = next((ROOT / "content" / "levels").glob(f"{level:02d}-*"))
    replay = folder / "replay.txt"
    frames = shown_frames(str(build / "worksite"), level, replay, 60)
    if not frames:
        sys.exit(f"make_skip_replay: level {level} shows no Skip button in its first minute")
    first = frames[0]
    last = first
    while last + 1 in frames:
        last += 1
    press = (first + 6) * FRAME  # a tenth of a second after the button comes up
    saved = last * FRAME - press  # the frames the skip plays out at once (the scene ends in frame `last`)
    lines = [f"# Level {level} as replay.txt, with the scene that plays by itself skipped (written by",
             "# scripts/make_skip_replay.py from replay.txt: the lines after the skip come earlier by the time",
             "# the skip saved). The next line says when and how much, for the test that compares the two.",
             f"# skip: at {press:.4f} s, saves {saved:.4f} s"]
    skipped = False
    for t, rest in events(replay):
        if t > press and not skipped:
            lines.append(f"{press:.4f} click Canvas/Skip")
            skipped = True
        if t > press:
            t = max(press + FRAME, t - saved)
        lines.append(f"{t:.4f} {rest}")
    (folder / "replay-skip.txt").write_text("\n".join(lines) + "\n", encoding="utf-8")
    print(f"wrote {folder / 'replay-skip.txt'}: skip at {press:.2f} s, {saved:.2f} s saved")


if __name__ == "__main__":
    main()
