"""Where something carried is set down: a trigger box whose one child is its marker, a translucent
column of light on a warm ground ring, with a minimap mark; the drop switches the marker off, so a
delivered place leaves the map too, and the HUD's edge arrow stops pointing to it. Switched off until
it is wanted."""
from ..nodes import comp, instance, marker, part, trigger_box

PREFAB = "prefabs/props/DropZone.json"
YELLOW = "#ffd400"


def build():
    return {"name": "DropZone", "active": False, "components": [trigger_box((1.8, 2.2, 1.8), center=(0, 1.1, 0))],
            "children": [
        {"name": "Marker", "components": [marker(YELLOW, 1.3, kind="drop"), comp("GuideTarget")], "children": [
            part("Ring", "Cylinder", (0, 0.02, 0), (1.7, 0.04, 1.7), YELLOW, emissive="#806a00", shadows=False, unlit=True),
            part("Column", "Cylinder", (0, 1.2, 0), (1.3, 2.4, 1.3), "#ffd40055", emissive="#332a00", shadows=False,
                 unlit=True),
        ]},
    ]}


def place(name, tag, pos):
    """`tag` is what the picker answers to: "DropPoint" (the last drop) or "CylDropPoint"."""
    node = instance(PREFAB, name=name, pos=pos)
    node["tag"] = tag
    return node
