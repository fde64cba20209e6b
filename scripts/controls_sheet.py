#!/usr/bin/env python3
"""A contact sheet of every machine's on-screen controls: each level is played by its replay in a
2340x1080 window to a moment its machine's panel is up, and the frames are tiled, at half size,
two a row, into one picture, BUILD/controls/sheet.png, so the control language can be seen at a
glance. Run under a display: xvfb-run -a -s "-screen 0 2340x1080x24" scripts/controls_sheet.py [BUILD]
(the frames are read back through `convert FILE.png ppm:-`)."""
import struct
import subprocess
import sys
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
# level, replay folder, the moment (s) to picture, the machine shown
SHOTS = [(2, "02-tree-removal", 3, "excavator"), (3, "03-road-works", 4, "mixer truck"),
         (8, "08-farm-tractor", 6, "tractor"), (9, "09-workshop", 4, "pallet jack"),
         (12, "12-crane-yard", 3, "mobile crane"), (13, "13-shipyard", 3, "gantry"),
         (14, "14-demolition-site", 3, "digger"), (14, "14-demolition-site", 28.5, "drill rig"),
         (14, "14-demolition-site", 33.5, "cutter"), (14, "14-demolition-site", 46, "bulldozer")]
W, H, COLS = 1170, 540, 2


def shoot(build, out, level, folder, at):
    png = out / f"level{level}-{at}.png"
    subprocess.run([str(build / "worksite"), "--window", "2340x1080", "--scene", "GamePlay", "--set", f"level={level}",
                    "--set", f"levelUnlock={level}", "--data-dir", str(out / "data"), "--frame-time", "0.0166667",
                    "--input", str(ROOT / "content" / "levels" / folder / "replay.txt"), "--screenshot", str(png),
                    "--at", str(at), "--seconds", str(at + 0.2)], check=True, capture_output=True)
    return png


def half(png):
    """The frame at half size as rows of RGB bytes."""
    ppm = subprocess.run(["convert", str(png), "ppm:-"], check=True, capture_output=True).stdout
    parts = ppm.split(maxsplit=4)
    w, h, data = int(parts[1]), int(parts[2]), parts[4]
    rows = []
    for y in range(0, min(h, 2 * H), 2):
        row = data[y * w * 3:(y + 1) * w * 3]
        px = bytearray()
        for x in range(0, min(w, 2 * W), 2):
            px += row[x * 3:x * 3 + 3]
        rows.append(bytes(px))
    return rows


def write_png(path, rows, width):
    raw = b"".join(b"\0" + r for r in rows)
    chunk = lambda tag, body: struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body))
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, len(rows), 8, 2, 0, 0, 0))
                     + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else "build").resolve()
    out = build / "controls"
    out.mkdir(parents=True, exist_ok=True)
    tiles = []
    for level, folder, at, what in SHOTS:
        tiles.append(half(shoot(build, out, level, folder, at)))
        print(f"level {level}, {what}: row {(len(tiles) - 1) // COLS + 1}, column {(len(tiles) - 1) % COLS + 1}")
    gap = bytes([0x1c, 0x25, 0x32]) * 8
    blank = [bytes(W * 3)] * H
    sheet = []
    for i in range(0, len(tiles), COLS):
        group = tiles[i:i + COLS] + [blank] * (COLS - len(tiles[i:i + COLS]))
        sheet += [gap.join(t[y] for t in group) for y in range(H)] + [bytes([0x1c, 0x25, 0x32]) * (COLS * W + 8 * (COLS - 1))] * 8
    write_png(out / "sheet.png", sheet, COLS * W + 8 * (COLS - 1))
    print(out / "sheet.png")


if __name__ == "__main__":
    main()
