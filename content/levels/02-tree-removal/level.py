"""Level 2, tree removal: the excavator digs up the tree and lays it on the drop truck's bed.
Positions are relative to the level's origin (level.json)."""
from worksite_content.machines import excavator
from worksite_content.nodes import marker, part
from worksite_content.props import drop_truck, guide_arrow
from worksite_content.setups import excavator as excavator_setup


def tree():
    return {
        "name": "Tree", "tag": "Tree", "position": [0, 0, 7.5],
        "components": [
            {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, 1.6, 0], "size": [1.3, 3.2, 1.3]}},
            marker("#3ddc84"),
        ],
        "children": [
            part("Trunk", "Cylinder", (0, 1.6, 0), (0.45, 3.2, 0.45), "#6b4a2f"),
            part("Crown", "Sphere", (0, 3.9, 0), (2.6, 2.8, 2.6), "#3f7a34"),
            part("CrownTop", "Sphere", (0.3, 4.9, -0.2), (1.6, 1.6, 1.6), "#4b8a3c"),
            part("Roots", "Cone", (0, 0.15, 0), (1.0, 0.3, 1.0), "#5a3e27"),
        ],
    }


def build(level):
    L = level.name
    return {"name": L, "children": [
        excavator.place(dict(tree=f"{L}/Tree", treeDropPoint=f"{L}/DropTruck/DropPlace", arrow_sign=f"{L}/TreeArrow")),
        tree(),
        guide_arrow.place("TreeArrow", (0, 6.4, 7.5)),
        drop_truck.place((-6.5, 0, 1.0)),
        *excavator_setup.place(L, site=(0, 3)),
    ]}
