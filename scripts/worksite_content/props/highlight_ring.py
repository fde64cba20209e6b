"""The warm ring that marks something the player must act on; place it under the object. It is an
open ring of short segments, so what it marks (a patch, a load) stays in sight inside it, and it
breathes slowly so the eye finds it."""
import math

from ..nodes import HIGHLIGHT, HIGHLIGHT_GLOW, instance, part

PREFAB = "prefabs/props/HighlightRing.json"
SEGMENTS = 32
RADIUS = 1.0      # metres, before `place` scales it
WIDTH = 0.09


def build():
    length = 2 * math.pi * RADIUS / SEGMENTS * 1.08   # a little overlap closes the joints
    segments = []
    for i in range(SEGMENTS):
        a = 2 * math.pi * i / SEGMENTS
        segments.append(part(f"Segment{i}", "Box", (round(RADIUS * math.sin(a), 4), 0.03, round(RADIUS * math.cos(a), 4)),
                             (length, 0.04, WIDTH), HIGHLIGHT, rot=(0, round(math.degrees(a), 3), 0),
                             emissive=HIGHLIGHT_GLOW, shadows=False))
    pulse = {"type": "AnimationDriver", "animation": {"states": [{"name": "Pulse", "length": 1.2, "loop": True, "tracks": [
        {"property": "scale", "keys": [[0, [1, 1, 1]], [0.6, [1.07, 1, 1.07]], [1.2, [1, 1, 1]]]}]}]}}
    return {"name": "Highlight", "children": [{"name": "Ring", "components": [pulse], "children": segments}]}


def place(pos, name=None, size=None):
    """A ring `size` metres across (2 m unless given)."""
    node = instance(PREFAB, name=name, pos=pos)
    if size is not None:
        node["scale"] = [size / 2.0, 1, size / 2.0]
    return node
