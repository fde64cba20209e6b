"""A ship's hull section as a yard builds it: a small vessel's hull (a red bottom, grey sides with
frames, a raked bow, a rounded stern and a deckhouse aft), four lifting lugs, a deck hatch the gangway lands at and a cargo hatch for its cover.
Its node sits in the middle of its deck, the lifting point, where a fixed joint (PhysicsJoint, slack
until a hook ties it) holds it under the spreader. Both hatches are triggers the level gives relays
to."""
from ..models import harbour
from ..nodes import comp, group, instance, marker, model, part

PREFAB = "prefabs/props/HullSection.json"
DARK = "#3b3e44"
HIGHLIGHT = "#ffd400"
L, H, W = 7.0, 4.4, 5.0  # along X, height, across
CARGO_HATCH = (-2.4, 0, 0)  # on the deck, from the lifting point


def build():
    # The hull itself is one generated model (models/harbour.py): a small vessel's hull with a raked
    # bow and a rounded stern round the 7 x 4.4 x 5 m block its collider keeps.
    kids = [model("Hull", harbour.HULL, (0, 0, 0))]
    for cx in (-1, 1):
        for cz in (-1, 1):
            kids.append(part(f"Lug{'LR'[cx > 0]}{'BF'[cz > 0]}", "Box", (cx * 1.2, 0.15, cz * 0.5), (0.12, 0.3, 0.3), DARK))
    kids.append(group("Hatch", [
        part("Coaming", "Box", (0, 0.1, 0), (1.4, 0.2, 1.4), HIGHLIGHT, emissive="#806a00"),
        part("Lid", "Box", (0, 0.16, 0), (1.1, 0.1, 1.1), DARK),
    ], (2.4, 0, 0)))
    kids[-1]["components"] = [
        {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, 0.9, 0], "size": [1.6, 1.8, 1.6],
                                              "isTrigger": True}},
        comp("TriggerContactRelay", useTag=True, otherTag="GangwayTip", contactCase="Enter"),
    ]
    # The cargo hatch at the other end of the deck: a round open well in a warm outline, flush with the
    # deck, for the hatch cover. Its check reaches a hand's breadth above the deck, so only a cover
    # lying on the hatch is in, not one swung across it.
    kids.append(group("CargoHatch", [
        part("Outline", "Cylinder", (0, 0.01, 0), (1.7, 0.02, 1.7), HIGHLIGHT, emissive="#806a00", shadows=False),
        part("Well", "Cylinder", (0, 0.015, 0), (1.2, 0.02, 1.2), "#1d1e20", shadows=False),
    ], CARGO_HATCH))
    kids[-1]["components"] = [
        {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, 0.07, 0], "size": [0.6, 0.14, 0.6],
                                              "isTrigger": True}},
        comp("TriggerContactRelay", useTag=True, otherTag="HatchCover", contactCase="Stay"),
    ]
    return {
        "name": "HullSection", "tag": "Hull",
        "components": [
            comp("PhysicsBody", mass=3000, drag=0.2, angularDrag=4, centerOfMass=[0, -H / 2, 0]),
            {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, -H / 2, 0], "size": [L, H, W],
                                                  "friction": 0.8}},
            comp("PhysicsJoint", kind="Fixed"),
            marker("#ff8a1f", 1.6, kind="pickup"),
        ],
        "children": kids,
    }


def place(pos, name="HullSection"):
    """The section resting at `pos` (the height of what it rests on)."""
    return instance(PREFAB, name=name, pos=(pos[0], pos[1] + H, pos[2]))
