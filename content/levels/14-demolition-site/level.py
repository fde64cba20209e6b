"""Level 14, the demolition site: what is left of a building stands on a gravel pad; its rubble lies
in a heap, and a skip waits to be filled. Five machines stand on the site and the player takes any of
them with the switch at the top: the bulldozer pushes the rubble into the skip through its open end,
the compact excavator scoops and carries pieces in its bucket, the tipper tips what it carries, the
drill rig drills into the standing wall, and the cutter excavator's jaws grip the steel girder.

Between the bulldozer and the heap a section of the ruin's wall stands across the way, a steel girder
lying in the notch on its top: the section's pieces hold fast (a blade stops against them) until the
drill rig has drilled into the section and the cutter has lifted the girder off (BreakFree). Then they
are rubble like the rest. The skip counts the pieces inside it on the HUD, and the section's pieces
apart; once both counts reach their goals, its relay ends the level. A held throttle only presses the
blade against the section, and one push of the heap does not fill the skip. Positions are relative to the level's origin (level.json): the avenue of the town lies to the
north, the skip's open end faces south toward the heap, the ruin stands to the west."""
import random

from worksite_content.machines import bulldozer, compact_excavator, cutter_excavator, drill_rig, tipper
from worksite_content.nodes import BUILDINGS, HIGHLIGHT, HIGHLIGHT_GLOW, comp, group, marker, part, trigger_box
from worksite_content.panels import canvas, driving
from worksite_content.panels import demolition as demolition_panel
from worksite_content.props import guide_arrow, level_camera, viewpoints

SKIP_AT = (0.0, 0.0, 9.0)        # the skip's middle; its open end faces south (-Z)
SKIP_IN = (3.7, 5.4)             # inside width (X) and length (Z)
SKIP_WALL = 1.25
HEAP_AT = (0.0, -1.0)            # the rubble heap's middle (X, Z)
PIECES = 23
GOAL = 20                        # pieces in the skip, of the heap's and the section's
SECTION_AT = (0.0, -3.3)         # the ruin's wall section across the way (X, Z): six blocks in two courses
SECTION_COURSES = [  # (height, [(x, width), ...]) from the ground up; the top course leaves a notch
    (0.7, [(-0.97, 0.95), (0.0, 0.95), (0.97, 0.95)]),
    (0.8, [(-1.1, 0.7), (1.1, 0.7)]),
]
SECTION_DEPTH = 0.8
SECTION_GOAL = 3                 # of the section's blocks in the skip
WALL_AT = (-12.2, -2.0)          # the standing wall at the back of the ruin
GIRDER_AT = (SECTION_AT[0], SECTION_AT[1])  # lies in the notch on the section's top, along Z
GIRDER_LENGTH = 2.6
TIP_STOP = (2.45, 9.5)           # the tipper's stop beam (X, Z), along the skip's east side
SKIP_PAINT = "#f26b1b"
SKIP_DARK = "#b94f12"
GRAVEL = "#9a968c"
CONCRETE = "#a7a39a"
BRICK = "#a9543a"


def solid_part(name, mesh, pos, size, color, rot=(0, 0, 0)):
    return part(name, mesh, pos, size, color, rot=rot, solid=True)


def skip():
    """A roll-off skip: floor at the ground, two long sides and the closed north end, a sloped nose,
    the south doors swung open. Walls are solid scenery; the count volume fills the inside."""
    w, l = SKIP_IN
    t = 0.16
    h = SKIP_WALL
    kids = [
        part("Floor", "Box", (0, 0.03, 0), (w + 2 * t, 0.06, l), SKIP_DARK, shadows=False),
        solid_part("SideL", "Box", (-(w / 2 + t / 2), h / 2, 0), (t, h, l), SKIP_PAINT),
        solid_part("SideR", "Box", (w / 2 + t / 2, h / 2, 0), (t, h, l), SKIP_PAINT),
        solid_part("End", "Box", (0, h / 2, l / 2 + t / 2), (w + 2 * t, h, t), SKIP_PAINT),
        part("Nose", "Wedge", (0, h / 2, l / 2 + t + 0.35), (w + 2 * t, h, 0.7), SKIP_DARK, rot=(0, 0, 0)),
        part("RimL", "Box", (-(w / 2 + t / 2), h + 0.05, 0), (t + 0.1, 0.1, l + 0.1), SKIP_DARK),
        part("RimR", "Box", (w / 2 + t / 2, h + 0.05, 0), (t + 0.1, 0.1, l + 0.1), SKIP_DARK),
        *[part(f"Rib{s}{i}", "Box", (s * (w / 2 + t + 0.03), h / 2, -l / 2 + 0.9 + i * 1.2), (0.06, h, 0.12), SKIP_DARK)
          for s in (-1, 1) for i in range(4)],
        # The doors stand swung open against the sides, like a skip being loaded from its end.
        part("DoorL", "Box", (-(w / 2 + t + 0.65), h / 2, -l / 2 - 0.05), (1.3, h, 0.1), SKIP_PAINT, rot=(0, 80, 0)),
        part("DoorR", "Box", (w / 2 + t + 0.65, h / 2, -l / 2 - 0.05), (1.3, h, 0.1), SKIP_PAINT, rot=(0, -80, 0)),
        part("Stripe", "Box", (0, h * 0.6, l / 2 + t + 0.01), (w * 0.8, 0.2, 0.02), "#f4f4f0"),
    ]
    return group("Skip", kids, SKIP_AT)


def skip_check(L, panel):
    # The count's volume fills the inside up to the walls' top: a piece still held above it is not in.
    inside = (SKIP_AT[0], SKIP_WALL / 2, SKIP_AT[2])
    return {"name": "SkipCheck", "position": list(inside), "components": [
        trigger_box((SKIP_IN[0] - 0.1, SKIP_WALL, SKIP_IN[1] - 0.2)),
        comp("LoadingObjects", objectName="Rubble", counterText=f"{panel}/Counter", label="Rubble in the skip:",
             goal=GOAL, full=f"{L}/SkipCheck/SectionIn/Full"),
        comp("LoadingObjects", objectTag="RuinPiece", counterText=f"{panel}/RuinCounter",
             label="Blocks of the old wall in it:", goal=SECTION_GOAL, full=f"{L}/SkipCheck/SectionIn"),
        # The first piece in ends the objective line's digging stage.
        comp("LoadingObjects", objectName="Rubble", goal=1, full=f"{L}/SkipCheck/FirstLoad"),
        marker("#2f9bff", 1.4, kind="drop"),
    ], "children": [
        # Switched on by the counts at their goals (the section's opens the way, the whole count the
        # relay): from then on the rubble staying in the skip ends the level.
        {"name": "SectionIn", "active": False, "children": [
            {"name": "Full", "active": False, "components": [
                trigger_box((SKIP_IN[0] - 0.1, SKIP_WALL, SKIP_IN[1] - 0.2)),
                comp("TriggerContactRelay", useTag=True, otherTag="Rubble", contactCase="Stay")]}]},
        {"name": "FirstLoad", "active": False},
    ]}


def rubble():
    """Chunks of concrete and brickwork, each a physical piece with a warm marker on top that goes out
    once the piece lies in the skip."""
    rnd = random.Random(14)
    pieces = []
    # A mound: a wide bottom layer, a narrower one on it and a few on top, jittered and turned.
    spots = []
    for layer, (cols, rows) in enumerate(((5, 3), (3, 2), (2, 1))):
        for r in range(rows):
            for c in range(cols):
                spots.append(((c - (cols - 1) / 2) * 0.66, 0.28 + layer * 0.5, (r - (rows - 1) / 2) * 0.66))
    assert len(spots) >= PIECES
    for i in range(PIECES):
        sx, y, sz = spots[i]
        x = HEAP_AT[0] + sx + rnd.uniform(-0.1, 0.1)
        z = HEAP_AT[1] + sz + rnd.uniform(-0.1, 0.1)
        s = [round(rnd.uniform(0.42, 0.55), 2), round(rnd.uniform(0.34, 0.46), 2), round(rnd.uniform(0.42, 0.55), 2)]
        color = BRICK if i % 3 == 0 else CONCRETE
        piece = {"name": "Rubble", "tag": "Rubble", "position": [round(x, 3), round(y, 3), round(z, 3)],
                       "rotation": [0, rnd.randrange(0, 90), 0], "components": [
            comp("PhysicsBody", mass=70, angularDrag=0.5),
            {"type": "ContactVolume", "fields": {"shape": "Box", "size": s}},
        ], "children": [
            part("Marker", "Box", (0, s[1] / 2 + 0.01, 0), (0.2, 0.02, 0.2), HIGHLIGHT, emissive=HIGHLIGHT_GLOW,
                 shadows=False),
            part("Chunk", "Box", (0, 0, 0), s, color),
            part("Shard", "Box", (s[0] * 0.25, s[1] * 0.3, -s[2] * 0.2), (s[0] * 0.5, s[1] * 0.5, s[2] * 0.45), color,
                 rot=(12, 25, 8)),
        ]}
        # Every piece is named "Rubble" (the skip counts by name), so each stands under its own holder.
        pieces.append(group(f"Piece{i}", [piece]))
    return group("RubbleHeap", pieces)


def section(L):
    """The ruin's wall section standing across the way between the bulldozer and the heap: six brick
    blocks in two courses, the middle of the top course missing, and the steel girder lying in that
    notch (tag "PickAble", for the cutter's jaws). The blocks are named "Rubble" (the skip counts
    them with the heap) and tagged "RuinPiece" (counted apart); they hold fast until broken free."""
    bx, bz = SECTION_AT
    d = SECTION_DEPTH
    blocks = []
    y0 = 0.0
    for h, row in SECTION_COURSES:
        for x, w in row:
            s = [w, h, d]
            blocks.append(group(f"Block{len(blocks)}", [{
                "name": "Rubble", "tag": "RuinPiece",
                "position": [round(bx + x, 3), round(y0 + h / 2 + 0.005, 3), bz],
                "components": [comp("PhysicsBody", mass=140, angularDrag=0.5, isKinematic=True),
                               {"type": "ContactVolume", "fields": {"shape": "Box", "size": s}}],
                "children": [
                    part("Marker", "Box", (0, h / 2 + 0.01, 0), (0.24, 0.02, 0.24), HIGHLIGHT, emissive=HIGHLIGHT_GLOW,
                         shadows=False),
                    part("Bricks", "Box", (0, 0, 0), s, BRICK),
                    *[part(f"Course{i}", "Box", (0, -h / 2 + (i + 1) * h / 3, -d / 2 - 0.01), (w, 0.03, 0.02), "#8a4430")
                      for i in range(2)],
                    part("Crack", "Box", (w * 0.2, 0, -d / 2 - 0.015), (0.05, h * 0.8, 0.02), "#3b2a22", rot=(0, 0, 18)),
                ]}]))
        y0 += h
    w = 3.0
    h = SECTION_COURSES[0][0]
    # Where the drill's bit bites: the section's face, up to a little above its top.
    drill_zone = {"name": "DrillZone", "tag": "Drillable", "position": [bx, y0 / 2 + 0.25, bz], "components": [
        {"type": "ContactVolume", "fields": {"shape": "Box", "size": [w + 0.05, y0 + 0.5, d + 0.1], "isTrigger": True}}]}
    girder = {"name": "Girder", "tag": "PickAble", "position": [GIRDER_AT[0], h + 0.21, GIRDER_AT[1]],
              "components": [comp("PhysicsBody", mass=300),
                             {"type": "ContactVolume", "fields": {"shape": "Box", "size": [0.35, 0.4, GIRDER_LENGTH]}}],
              "children": [
                  part("Web", "Box", (0, 0, 0), (0.06, 0.4, GIRDER_LENGTH), "#6b7078"),
                  part("FlangeTop", "Box", (0, 0.18, 0), (0.35, 0.05, GIRDER_LENGTH), "#6b7078"),
                  part("FlangeBottom", "Box", (0, -0.18, 0), (0.35, 0.05, GIRDER_LENGTH), "#6b7078")]}
    pieces = [f"{L}/Section/Block{i}/Rubble" for i in range(len(blocks))]
    return {"name": "Section", "components": [
        comp("BreakFree", pieces=pieces, drill=f"{L}/DrillRig/Mast/Head/Bit/Tip", drillSeconds=1.0,
             pin=f"{L}/Section/Girder", pinHolder=f"{L}/Section", freed=f"{L}/Section/Free"),
        marker("#ff8a1b", 1.2, kind="goal"),
    ], "children": [*blocks, drill_zone, girder, {"name": "Free", "active": False}]}


def ruin():
    """What stands of the building at the back of the site: a brick wall, broken wall stubs and
    columns (the section across the way is apart: `section`)."""
    wx, wz = WALL_AT
    wall = {"name": "Wall", "layer": BUILDINGS, "position": [wx, 1.5, wz], "components": [
        {"type": "ContactVolume", "fields": {"shape": "Box", "size": [0.5, 3.0, 7.0]}}], "children": [
        part("Bricks", "Box", (0, 0, 0), (0.5, 3.0, 7.0), BRICK),
        part("Top", "Wedge", (0, 1.75, 1.5), (0.5, 0.5, 4.0), BRICK, rot=(0, 90, 0)),
        *[part(f"Course{i}", "Box", (0.26, -1.2 + i * 0.6, 0), (0.02, 0.04, 7.0), "#8a4430") for i in range(5)],
        part("Hole", "Box", (0.26, 0.1, 0), (0.02, 0.5, 0.5), "#3b2a22"),
    ]}
    stubs = [solid_part(f"Stub{i}", "Box", (x, h / 2, z), (sx, h, sz), BRICK)
             for i, (x, z, sx, sz, h) in enumerate([(-12.2, 4.5, 0.5, 3.0, 1.0), (-9.0, 9.5, 5.0, 0.5, 0.8),
                                                    (-12.2, -8.0, 0.5, 2.5, 1.4)])]
    columns = [solid_part(f"Column{i}", "Box", (x, h / 2, z), (0.45, h, 0.45), CONCRETE)
               for i, (x, z, h) in enumerate([(-9.5, -6.5, 2.2), (-9.5, 2.0, 1.6)])]
    return group("Ruin", [wall, *stubs, columns[0], columns[1]])


def site():
    kids = [part("Pad", "Box", (0, 0.02, 0), (30, 0.04, 26), GRAVEL, shadows=False)]
    # Low barriers round the pad, open to the north where the site meets the avenue.
    for i, (x, z, sx, sz) in enumerate([(-15, 0, 0.3, 26), (15, 0, 0.3, 26), (0, -13, 30, 0.3)]):
        kids.append(solid_part(f"Barrier{i}", "Box", (x, 0.5, z), (sx, 1.0, sz), "#e8e4d0"))
        n = int(max(sx, sz) // 2)
        for k in range(n):
            t = -max(sx, sz) / 2 + 1 + k * 2
            pos = (x, 0.55, z + t) if sz > sx else (x + t, 0.55, z)
            kids.append(part(f"Band{i}_{k}", "Box", pos, (sx + 0.02, 0.3, 1.0) if sz > sx else (1.0, 0.3, sz + 0.02),
                             "#d62828"))
    kids.append(group("Sign", [
        part("Board", "Box", (0, 2.0, 0), (2.6, 1.2, 0.08), "#f2b61b"),
        part("Mark", "Box", (0, 2.0, 0.05), (0.7, 0.7, 0.02), "#222428", rot=(0, 0, 45)),
        part("LegA", "Box", (-1.0, 0.9, 0), (0.08, 1.8, 0.08), "#6b7078"),
        part("LegB", "Box", (1.0, 0.9, 0), (0.08, 1.8, 0.08), "#6b7078"),
    ], (9.5, 0, 12.6)))
    # The tipper backs up to the stop beside the skip, its tail over the skip's side; the stop's contact
    # log says whether a loader met it. It stands high enough for the truck's tail to meet it.
    kids.append({"name": "TipStop", "layer": BUILDINGS, "position": [TIP_STOP[0], 0.25, TIP_STOP[1]], "components": [
        {"type": "ContactVolume", "fields": {"shape": "Box", "size": [0.3, 0.5, 4.0]}}, comp("PickObjects"),
        marker("#ff8a1b", 1.0, kind="goal")],
        "children": [part("Beam", "Box", (0, 0, 0), (0.3, 0.5, 4.0), "#7d4a2a"),
                     part("Band", "Box", (0, 0.26, 0), (0.32, 0.02, 4.0), HIGHLIGHT)]})
    return group("Site", kids)


MACHINES = [
    # (name, place function, position, heading, where its camera looks from (a point on the machine and
    # a turn off its heading, so the tool is seen from behind one shoulder), camera follow fields)
    ("Bulldozer", bulldozer.place, (0.0, 0.05, -8.0), 0, ((0, 1.0, 1.5), 0), dict(distance=11, height=4.0, Angle=26)),
    ("DrillRig", drill_rig.place, (8.5, 0.05, -3.3), -90, ((0, 1.6, 1.8), -28), dict(distance=11, height=3.8, Angle=26)),
    ("CompactExcavator", compact_excavator.place, (4.0, 0.05, 1.34), -120, ((0, 1.3, 2.6), 40),
     dict(distance=6.5, height=2.6, Angle=18)),
    ("CutterExcavator", cutter_excavator.place, (-5.1, 0.05, -3.8), 90, ((0, 2.0, 2.5), -28),
     dict(distance=14, height=4.5, Angle=24)),
    # The tipper backs onto its stop: its camera looks back over the cab at the tail, the stop and the skip.
    ("Tipper", tipper.place, (7.0, 0.05, 9.5), 90, ((0, 1.0, -3.0), 140), dict(distance=12, height=5.5, Angle=30)),
]


def build(level):
    L = level.name
    panel = f"{L}/Panels/Demolition"
    sub_panels, lits = demolition_panel.paths(panel)
    machines = []
    for name, place, pos, yaw, (look_at, look_turn), _ in MACHINES:
        m = place(name=name, pos=pos, rot=(0, yaw, 0) if yaw else None)
        m["children"] = [{"name": "CameraTarget", "position": list(look_at), "rotation": [0, look_turn, 0]}]
        machines.append(m)
    cameras = [level_camera.place(L, f"{name}/CameraTarget", name=f"{name}Cam", **follow)
               for name, _, _, _, _, follow in MACHINES]
    return {"name": L, "children": [
        site(),
        ruin(),
        section(L),
        skip(),
        skip_check(L, panel),
        rubble(),
        *machines,
        guide_arrow.place("SkipArrow", (SKIP_AT[0], 5.0, SKIP_AT[2])),
        {"name": "HeapMarker", "position": [HEAP_AT[0], 0, HEAP_AT[1]], "components": [marker(HIGHLIGHT, 1.2, kind="pickup")]},
        *cameras,
        viewpoints.place(0, 2),
        {"name": "Setup", "components": [comp(
            "DemolitionSetup", VehicleControls=f"{L}/Panels/Driving",
            machines=[f"{L}/{name}" for name, *_ in MACHINES], cameras=[f"{L}/{name}Cam" for name, *_ in MACHINES],
            panels=sub_panels, marks=lits)]},
        canvas([demolition_panel.place(f"{L}/Setup", f"{L}/Tipper"), driving.place()]),
    ]}
