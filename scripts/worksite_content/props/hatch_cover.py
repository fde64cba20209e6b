"""A round steel hatch cover waiting on the quay: a disc with a raised rim, a middle boss and a
yellow edge, tagged "HatchCover". Its Magnet takes it to the jib crane's magnet block when the block comes
within reach (the level names the block's pull point with `place`)."""
from ..nodes import comp, instance, marker, part

PREFAB = "prefabs/props/HatchCover.json"
STEEL = "#6b7078"
YELLOW = "#ffd400"
SIZE, THICK = 1.4, 0.12
MASS = 400


def build():
    kids = [
        part("Plate", "Cylinder", (0, 0, 0), (SIZE, THICK, SIZE), STEEL),
        part("Edge", "Cylinder", (0, 0, 0), (SIZE + 0.04, THICK * 0.5, SIZE + 0.04), YELLOW),
        part("Rim", "Cylinder", (0, THICK / 2 + 0.02, 0), (SIZE - 0.25, 0.04, SIZE - 0.25), "#7d838c"),
        part("Boss", "Cylinder", (0, THICK / 2 + 0.05, 0), (0.34, 0.06, 0.34), "#3b3e44"),
    ]
    return {
        "name": "HatchCover", "tag": "HatchCover",
        "components": [
            # Some drag settles the plate on the magnet's pull instead of letting it bob.
            comp("PhysicsBody", mass=MASS, drag=25, angularDrag=8),
            {"type": "ContactVolume", "fields": {"shape": "Box", "size": [SIZE, THICK, SIZE], "friction": 0.8}},
            # Its weight is held 0.1 m under the pull point (400 kg at 0.1 m with the frame's 1/60 s),
            # so the plate rests pressed against the block's face; it answers from 0.55 m away, so
            # the block must come down almost onto it, as a lifting magnet does.
            comp("Magnet", forceFactor=MASS * 9.81 * 60 / 0.1, distance=0.55),
            marker("#ff8a1f", 1.2, kind="pickup"),
        ],
        "children": kids,
    }


def place(pos, magnet, label, name="HatchCover"):
    """The cover lying at `pos` (the height of what it lies on), pulled toward `magnet` and showing
    its state on `label` (paths of the placing file)."""
    return instance(PREFAB, name=name, pos=(pos[0], pos[1] + THICK / 2, pos[2]),
                    overrides={".": {"components": [comp("Magnet", magnet=magnet, stateText=label)]}})
