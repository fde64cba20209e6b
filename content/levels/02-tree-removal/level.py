"""Level 2, tree removal: the excavator digs up the tree and lays it on the drop truck's bed.
Positions are relative to the level's origin (level.json)."""
from worksite_content.machines import excavator
from worksite_content.nodes import marker, part
from worksite_content.places import site
from worksite_content.props import drop_truck, guide_arrow
from worksite_content.setups import excavator as excavator_setup


def tree():
    return {
        "name": "Tree", "tag": "Tree", "position": [0, 0, 7.5],
        "components": [
            {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, 1.6, 0], "size": [1.3, 3.2, 1.3]}},
            marker("#3ddc84", kind="pickup"),
        ],
        "children": [
            part("Trunk", "Cylinder", (0, 1.6, 0), (0.45, 3.2, 0.45), "#6b4a2f"),
            part("Crown", "Sphere", (0, 3.9, 0), (2.6, 2.8, 2.6), "#3f7a34"),
            part("CrownTop", "Sphere", (0.3, 4.9, -0.2), (1.6, 1.6, 1.6), "#4b8a3c"),
            part("Roots", "Cone", (0, 0.15, 0), (1.0, 0.3, 1.0), "#5a3e27"),
        ],
    }


def building_site():
    """A fenced garden plot being cleared: the fence round it with the way in at the south-west where
    the truck stands, a blue site cabin on the east side, heaps of dug earth at the north-east, the
    skip in the far corner and barriers with cones along the way in."""
    W, S, N = 12.25, -6.0, 15.0
    return site.place([
        site.fence("FenceSouth", (-W, S), (W, S), gaps=[(1.0, 8.0)]),
        site.fence("FenceNorth", (-W, N), (W, N)),
        site.fence("FenceWest", (-W, S), (-W, N)),
        site.fence("FenceEast", (W, S), (W, N)),
        site.cabin((10.0, 0, 1.5), -90),
        site.heap("HeapA", (8.0, 0, 11.5)),
        site.heap("HeapB", (9.8, 0, 8.6), size=2.6),
        site.skip((-9.0, 0, 12.6), 0),
        site.barriers("Barriers", (-3.0, S - 1.6), (5.0, S - 1.6)),
        site.cones("Cones", [(-12.0, S - 1.4), (-7.6, S - 1.4), (-10.0, S - 2.8)]),
    ])


def build(level):
    L = level.name
    return {"name": L, "children": [
        excavator.place(dict(tree=f"{L}/Tree", treeDropPoint=f"{L}/DropTruck/DropPlace", arrow_sign=f"{L}/TreeArrow")),
        tree(),
        guide_arrow.place("TreeArrow", (0, 6.4, 7.5)),
        drop_truck.place((-6.5, 0, 1.0)),
        building_site(),
        *excavator_setup.place(L, site=(0, 3)),
    ]}
