"""Level 13, the shipyard: the gantry crane takes the hull section from its trestles and lays it in
the berth; then the slider crane swings its boarding gangway round and runs it out onto the hull's
deck hatch; last the quay's jib crane lowers its magnet onto the hatch cover, swings it over the
hull and sets it on the cargo hatch. The gantry's bridge and trolley move along the camera's forward
and right directions; its spreader hook ties the hull by the hull's own point joint (Connectable)
and lets it go with the release button, shown only above the berth. The berth's relay hands over to
the slider crane, the deck hatch's to the jib crane; the cargo hatch's relay ends the level.
Positions are relative to the level's origin (level.json), on the shipyard quay: the rails run along
X, the trestles at the west end, the berth at the east end with the slider crane beyond it and the
jib crane south of them."""
from worksite_content.machines import gantry_crane, jib_crane, slider_crane
from worksite_content.nodes import BUILDINGS, card_view, comp, group, marker, part, trigger_box
from worksite_content.panels import canvas
from worksite_content.panels import gantry as gantry_panel
from worksite_content.panels import jib_crane as jib_panel
from worksite_content.panels import slider_crane as slider_panel
from worksite_content.props import guide_arrow, hatch_cover, highlight_ring, hull_section, level_camera

HULL_AT = (-16.0, 0.8, 0.0)     # on its trestles
BERTH_AT = (14.0, 0.0, 0.0)
SLIDER_AT = (26.5, 0.0, 0.0)
JIB_AT = (21.5, 0.0, -5.5)      # the quay's jib crane, south-east of the berth, clear of the gantry's legs
JIB_YAW = -90.0                 # its jib looks west, over the hatch cover
CONCRETE = "#a7a39a"


def trestles(x):
    kids = []
    for i, dx in enumerate((-2.4, 0, 2.4)):
        kids.append({"name": f"Trestle{i}", "layer": BUILDINGS, "position": [x + dx, 0.4, 0], "components": [
            {"type": "ContactVolume", "fields": {"shape": "Box", "size": [0.8, 0.8, 4.0]}}], "children": [
            part("Beam", "Box", (0, 0.3, 0), (0.8, 0.2, 4.0), "#7d4a2a"),
            part("LegL", "Box", (0, -0.1, -1.6), (0.6, 0.6, 0.3), "#3b3e44"),
            part("LegR", "Box", (0, -0.1, 1.6), (0.6, 0.6, 0.3), "#3b3e44"),
        ]})
    return group("Trestles", kids)


def berth(L):
    """A dry berth: concrete side walls and an end wall, keel blocks the hull sits on (tops at 0.8 m),
    a glowing outline, and the trigger that tells the level the hull lies in it."""
    x, _, z = BERTH_AT
    walls = [
        part("WallNorth", "Box", (0, 1.0, 3.9), (10.0, 2.0, 0.6), CONCRETE, solid=True),
        part("WallSouth", "Box", (0, 1.0, -3.9), (10.0, 2.0, 0.6), CONCRETE, solid=True),
        part("WallEnd", "Box", (5.3, 1.0, 0), (0.6, 2.0, 8.4), CONCRETE, solid=True),
        part("Floor", "Box", (0, 0.03, 0), (10.0, 0.06, 7.2), "#8d8a82", shadows=False),
    ]
    for i, dx in enumerate((-2.5, 0, 2.5)):
        walls.append(part(f"KeelBlock{i}", "Box", (dx, 0.4, 0), (0.8, 0.8, 2.0), "#7d4a2a", solid=True))
    walls.append(highlight_ring.place((0, 0.07, 0), name="Outline", size=7.5))
    walls.append({"name": "BerthCheck", "position": [0, 2.3, 0], "components": [
        trigger_box((8.0, 3.0, 6.0)),
        comp("TriggerContactRelay", useTag=True, otherTag="Untagged", contactCase="Stay",
             onContact=[{"node": f"{L}/Setup", "type": "ShipyardSetup", "method": "HullInBerth"}]),
        marker("#2f9bff", 1.4, kind="drop"),
    ]})
    return group("Berth", walls, (x, 0, z))


def build(level):
    L = level.name
    panels = f"{L}/Panels"
    hx, _, hz = jib_crane.head_at(JIB_YAW, jib_crane.ROD_MIN)
    cover_at = (JIB_AT[0] + hx, 0.0, JIB_AT[2] + hz)  # under the magnet as the crane stands
    hull = hull_section.place(HULL_AT)
    # The gangway landing on the deck hands over to the jib crane.
    hull["overrides"] = {"Hatch": {"components": [comp("TriggerContactRelay", onContact=[
        {"node": f"{L}/Setup", "type": "ShipyardSetup", "method": "GangwayDocked"}])]}}
    return {"name": L, "children": [
        card_view((-2, 11, -26), (-14, 3, 2)),
        gantry_crane.place(f"{L}/GantryCam", (0, 0, 0), bridge_x=HULL_AT[0]),
        hull,
        trestles(HULL_AT[0]),
        guide_arrow.place("HullArrow", (HULL_AT[0], 7.4, 3.2)),
        berth(L),
        slider_crane.place(f"{panels}/SliderCrane/Rotate", f"{panels}/SliderCrane/Extend", SLIDER_AT),
        jib_crane.place(JIB_AT, JIB_YAW, f"{panels}/JibCrane"),
        hatch_cover.place(cover_at, f"{L}/JibCrane/MagnetBlock/Pull", f"{panels}/JibCrane/Magnet/Label"),
        guide_arrow.place("CoverArrow", (cover_at[0], 3.2, cover_at[2])),
        level_camera.place(L, "Gantry/Bridge/CameraTarget", name="GantryCam", views="GantryViews",
                           distance=26, height=4, Angle=24, smooth=0.6),
        group("GantryViews", [
            {"name": "Overhead", "position": [0, 34, -16], "rotation": [62, 0, 0]},
            {"name": "Side", "position": [0, 10, -30], "rotation": [12, 0, 0]},
        ]),
        level_camera.place(L, "SliderCrane/Arm/CameraTarget", name="SliderCam", views="SliderViews",
                           distance=18, height=1, Angle=36, smooth=0.6),
        group("SliderViews", [
            {"name": "Overhead", "position": [BERTH_AT[0] + 6, 24, -10], "rotation": [62, 0, 0]},
            {"name": "Side", "position": [BERTH_AT[0] + 4, 7, -18], "rotation": [14, 0, 0]},
        ]),
        level_camera.place(L, "JibCrane/Body/CameraTarget", name="JibCam", views="JibViews",
                           distance=20, height=2, Angle=32, smooth=0.6),
        group("JibViews", [
            {"name": "Overhead", "position": [JIB_AT[0] - 5, 26, JIB_AT[2] - 10], "rotation": [62, 0, 0]},
            {"name": "Side", "position": [JIB_AT[0] - 6, 8, JIB_AT[2] - 16], "rotation": [14, 0, 0]},
        ]),
        {"name": "Setup", "components": [comp(
            "ShipyardSetup", gantry=f"{L}/Gantry/Bridge", gantryCrane=f"{L}/Gantry", gantryPanel=f"{panels}/Gantry",
            gantryCam=f"{L}/GantryCam", hook=f"{L}/Gantry/Hook", releaseButton=f"{panels}/Gantry/Release",
            arrow=f"{L}/HullArrow", hull=f"{L}/HullSection", berth=f"{L}/Berth", berthHalfSize=[3.0, 0, 2.0],
            sliderCrane=f"{L}/SliderCrane", sliderControl=f"{L}/SliderCrane", sliderPanel=f"{panels}/SliderCrane",
            sliderCam=f"{L}/SliderCam", jibCrane=f"{L}/JibCrane", jibPanel=f"{panels}/JibCrane", jibCam=f"{L}/JibCam",
            cover=f"{L}/HatchCover", coverArrow=f"{L}/CoverArrow")]},
        canvas([gantry_panel.place(f"{L}/GantryCam", f"{L}/Gantry/Hook"),
                slider_panel.place(f"{L}/SliderCam", f"{L}/SliderCrane"),
                jib_panel.place(f"{L}/JibCam", f"{L}/HatchCover")]),
    ]}
