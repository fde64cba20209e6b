"""Level 3, road works: the intro shows the workers breaking up the road; the player drives the
concrete mixer to the road works, swings the chute out and pours the patch, drives on to the road
roller, and rolls the patch flat. Positions are relative to the level's origin (level.json): the
avenue runs along Z through x = 0, the patch lies in its western lane."""
import math

from worksite_content.machines import mixer_truck, road_roller
from worksite_content.nodes import HIGHLIGHT, comp, group, marker, part, trigger_box
from worksite_content.panels import canvas, driving, fader, instruction, mixer, ui_rect
from worksite_content.props import guide_arrow, highlight_ring, level_camera, road_worker, viewpoints

PATCH = (-2.2, 0, 0)          # the broken stretch the concrete fills
FINISH = (2.4, 0.05, 3.3)     # where the mixer is parked to pour, facing north
SWITCH = (2.4, 0.05, 30)      # where the mixer is left and the roller taken over
ROLLER = (-2.2, 0.05, 40)     # the roller, waiting, facing south toward the patch
MIXER = (2.4, 0.05, -30)      # the mixer at the start, facing north
ZONES = 12                    # physics layer of the zones: the concrete flies through them
ASPHALT_OLD = "#2c2e32"
ASPHALT_NEW = "#33363b"
CONCRETE = "#b9b6ae"


def look(frm, to):
    """Euler angles of a camera at `frm` looking at `to`."""
    dx, dy, dz = (to[i] - frm[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return [round(pitch, 2), round(yaw, 2), 0]


def camera(name, pos, at, depth, active=False, components=()):
    return {"name": name, "active": active, "position": list(pos), "rotation": look(pos, at),
            "components": [comp("Camera", fieldOfView=50, depth=depth, farClipPlane=600), *components]}


def zone(name, pos, size, color, components, active=True, arrow=True):
    """A trigger zone: its first child is the visible marker (ring, disc and arrow)."""
    kids = [part("Ring", "Cylinder", (0, 0.03, 0), (size[0] + 0.4, 0.05, size[0] + 0.4), color, emissive="#806a00",
                 shadows=False),
            part("Disc", "Cylinder", (0, 0.05, 0), (size[0] - 0.4, 0.05, size[0] - 0.4), "#fff1a6", emissive="#807850",
                 shadows=False),
            part("Light", "Cylinder", (0, 1.3, 0), (size[0] - 0.6, 2.5, size[0] - 0.6), color + "38", emissive="#403300",
                 shadows=False)]
    if arrow:
        kids.append(guide_arrow.place("Arrow", (0, 5.5, 0)))
    node = {"name": name, "layer": ZONES, "position": list(pos), "components": [
        trigger_box(size, center=(0, size[1] / 2, 0)), marker(color, kind="goal"), *components],
        "children": [group("Marker", kids)]}
    if not active:
        node["active"] = False
    return node


def road_piece(name, color, marks, active=True, extra=()):
    kids = [part("Surface", "Box", (0, 0.045, 0), (4.2, 0.03, 6.0), color, shadows=False)]
    kids += [part(f"Crack{i}", "Box", (x, 0.062, z), (0.06, 0.01, l), "#15161a", rot=(0, r, 0), shadows=False)
             for i, (x, z, l, r) in enumerate(marks)]
    kids += list(extra)
    node = group(name, kids, PATCH)
    if not active:
        node["active"] = False
    return node


def broken_road():
    cracks = [(-1.2, -1.5, 2.4, 25), (0.4, 0.2, 3.0, -35), (1.1, 1.8, 1.8, 60), (-0.6, 2.1, 1.6, -10),
              (0.2, -2.2, 1.4, 80), (-1.4, 0.8, 1.2, 45)]
    rubble = [part(f"Rubble{i}", "Box", (x, 0.07, z), (s, 0.08, s * 0.8), "#4a4b4e", rot=(0, r, 0))
              for i, (x, z, s, r) in enumerate([(-1.6, -2.4, 0.35, 20), (1.5, -1.0, 0.28, 50), (1.2, 2.6, 0.4, 10),
                                                 (-1.5, 1.9, 0.3, 70), (0.1, 0.9, 0.25, 35)])]
    return road_piece("BrokenRoad", ASPHALT_OLD, cracks, extra=rubble)


def repaired_road():
    return road_piece("RepairedRoad", ASPHALT_NEW, [], active=False, extra=[
        part("Seam", "Box", (0, 0.05, 3.0), (4.2, 0.012, 0.08), "#6b6e73", shadows=False),
        part("SeamB", "Box", (0, 0.05, -3.0), (4.2, 0.012, 0.08), "#6b6e73", shadows=False)])


def patch():
    """The patch the concrete fills: its first child is the fill, whose Y scale grows to 0.48 when
    poured and settles to 0.28 when rolled (flush with the road)."""
    return {"name": "RoadPatch", "tag": "RoadPatch", "layer": mixer_truck.PATCH_LAYER, "active": False,
            "position": [PATCH[0], 0, PATCH[2]],
            "components": [trigger_box((3.8, 0.5, 5.2), center=(0, 0.25, 0)), marker("#b9b6ae", 1.4, kind="goal")],
            "children": [
                {"name": "Fill", "position": [0, -0.1, 0], "scale": [1, 0.04, 1], "children": [
                    part("Concrete", "Box", (0, 0.25, 0), (3.8, 0.5, 5.4), CONCRETE)]},
                highlight_ring.place((0, 0.02, 0), size=6.2),
                guide_arrow.place("Arrow", (0, 4.5, 0)),
            ]}


def cones():
    spots = [(-4.5, z) for z in (-3, -1.5, 0, 1.5, 3)] + [(0.1, z) for z in (-3, -1.5, 0, 1.5)] + [(-3, -3.4), (-1.4, -3.4)]
    kids = []
    for i, (x, z) in enumerate(spots):
        kids.append(group(f"Cone{i}", [
            part("Base", "Box", (0, 0.03, 0), (0.42, 0.06, 0.42), "#222428"),
            part("Body", "Cone", (0, 0.38, 0), (0.34, 0.7, 0.34), "#f26b1b"),
            part("Band", "Cylinder", (0, 0.42, 0), (0.22, 0.09, 0.22), "#f4f4f0"),
        ], (x, 0, PATCH[2] + z)))
    kids.append(group("Sign", [
        part("Board", "Box", (0, 1.3, 0), (1.2, 1.0, 0.06), "#f2b61b"),
        part("Mark", "Box", (0, 1.3, -0.04), (0.6, 0.6, 0.02), "#222428", rot=(0, 0, 45)),
        part("LegA", "Box", (-0.45, 0.4, 0), (0.06, 0.8, 0.06), "#6b7078"),
        part("LegB", "Box", (0.45, 0.4, 0), (0.06, 0.8, 0.06), "#6b7078"),
    ], (-2.2, 0, -5.5)))
    return group("Cones", kids)


def work_animation():
    """Workers bend and swing their picks until "isIdle", then stand at ease."""
    def rot(path, keys):
        return {"node": path, "property": "rotation", "keys": keys}
    return {"type": "AnimationDriver", "animation": {
        "parameters": {"isIdle": False},
        "default": "Work",
        "states": [
            {"name": "Work", "length": 0.7, "loop": True, "tracks": [
                rot("Torso", [[0, [12, 0, 0]], [0.35, [32, 0, 0]], [0.7, [12, 0, 0]]]),
                rot("Torso/ArmL", [[0, [-150, 0, 0]], [0.35, [-30, 0, 0]], [0.7, [-150, 0, 0]]]),
                rot("Torso/ArmR", [[0, [-150, 0, 0]], [0.35, [-30, 0, 0]], [0.7, [-150, 0, 0]]]),
            ]},
            {"name": "Idle", "length": 2.4, "loop": True, "tracks": [
                rot("Torso", [[0, [0, 0, 0]], [1.2, [2, 4, 0]], [2.4, [0, 0, 0]]]),
                rot("Torso/ArmL", [[0, [0, 0, -6]], [2.4, [0, 0, -6]]]),
                rot("Torso/ArmR", [[0, [-35, 0, 6]], [2.4, [-35, 0, 6]]]),
            ]},
        ],
        "transitions": [{"to": "Idle", "when": {"isIdle": True}}]}}


def jackhammer(L):
    return {"name": "Cracker", "active": False, "position": [-3.42, 0.82, -1.0], "components": [
        {"type": "ContactVolume", "fields": {"shape": "Sphere", "radius": 0.45, "isTrigger": True}},
        comp("Cracker", px=0.0, py=-0.35, pz=0.25)], "children": [
        part("Handle", "Cylinder", (0, 0, 0), (0.06, 0.5, 0.06), "#222428", rot=(0, 0, 90)),
        part("Body", "Cylinder", (0, -0.35, 0), (0.2, 0.6, 0.2), "#d62828"),
        part("Motor", "Box", (0, -0.12, 0), (0.26, 0.2, 0.26), "#3b3e44"),
        part("Bit", "Cylinder", (0, -0.85, 0), (0.05, 0.45, 0.05), "#c9ccd1"),
    ]}


def breaking_up():
    """Chunks of asphalt jumping under the picks (the intro's breaking effect)."""
    chunks, tracks = [], []
    for i, (x, z, phase) in enumerate([(-0.8, -0.6, 0), (0.6, 0.9, 0.2), (-0.2, 1.6, 0.4), (1.0, -1.3, 0.1),
                                       (-1.3, 0.7, 0.3)]):
        chunks.append(part(f"Chunk{i}", "Box", (x, 0.1, z), (0.22, 0.12, 0.18), "#3a3b3f", rot=(0, i * 37, 0)))
        hop = [[0, [x, 0.1, z]], [0.25 + phase, [x, 0.45 + 0.1 * i, z]], [0.8, [x, 0.1, z]]]
        tracks.append({"node": f"Chunk{i}", "property": "position", "keys": hop})
    return {"name": "BreakingUp", "position": [PATCH[0], 0, PATCH[2]], "components": [
        {"type": "AnimationDriver", "animation": {"states": [{"name": "Hop", "length": 0.8, "loop": True, "tracks": tracks}]}}],
        "children": chunks}


def dust():
    return {"name": "Dust", "position": [PATCH[0], 0.2, PATCH[2]], "rotation": [-90, 0, 0], "components": [
        comp("ParticleEmitter", rate=40, maxParticles=120, speed=1.6, spread=50, lifetime=1.4, gravity=-0.05,
             size=0.3, color="#b8a98f", collide=False)]}


def intro(L):
    workers = [road_worker.place(f"Worker{i}", pos, rot=(0, yaw, 0) if yaw else None, components=[work_animation()])
               for i, (pos, yaw) in enumerate([((-3.8, 0.05, -1.0), 0), ((-0.6, 0.05, 1.4), 240),
                                               ((-2.6, 0.05, 2.6), 160), ((-1.2, 0.05, -2.4), 20)])]
    cam = camera("IntroCam", (6.5, 3.2, -7.5), (-2.2, 0.8, 0), 6, active=True)
    return {"name": "Intro", "children": [*workers, cam], "components": [
        comp("Level3CutScene", cracker=f"{L}/Cracker", TootiJaga=f"{L}/BreakingUp", paticle=f"{L}/Dust",
             fader=f"{L}/Panels/Fader", cutscene2=f"{L}/Intro2", sahiJaga=f"{L}/RepairedRoad")]}


def intro2(L):
    """The second stage: the camera drifts past the waiting mixer toward the site."""
    cam = camera("Stage2Cam", (9, 4.5, -44), MIXER, 6, active=True)
    start, end = [9, 4.5, -44], [7, 3.2, -33]
    cam["components"].append({"type": "AnimationDriver", "animation": {"states": [{"name": "Drift", "length": 6,
        "tracks": [{"property": "position", "keys": [[0, start], [6, end]]},
                   {"property": "rotation", "keys": [[0, look(start, (2.4, 1.5, -30))], [6, look(end, (2.4, 1.5, -22))]]}]}]}})
    return {"name": "Intro2", "active": False, "children": [cam], "components": [
        comp("Level3Cutscene2", fader=f"{L}/Panels/Fader", finishpoint=f"{L}/Finish", origCam=f"{L}/DriveCam",
             Mixture=f"{L}/MixerTruck", UnloadMixtureInstruction=f"{L}/Panels/Steps/ToSite",
             VehicleControls=f"{L}/Panels/Driving")]}


def build(level):
    L = level.name
    mixer_node = mixer_truck.place(
        dict(onbtn=f"{L}/Panels/Mixer/ChuteOut", offbtn=f"{L}/Panels/Mixer/ChuteIn", unloadbtn=f"{L}/Panels/Mixer/Unload"),
        dict(MixtureAnimCam=f"{L}/PourCam", OrigCam=f"{L}/DriveCam", Mixture=f"{L}/MixerTruck",
             UnloadBtn=f"{L}/Panels/Mixer", GoToGarageInst=f"{L}/Panels/Steps/ToRoller", SwitchPoint=f"{L}/SwitchPoint"),
        pos=MIXER)
    finish = zone("Finish", FINISH, (3.6, 3, 5), HIGHLIGHT, [
        comp("FinishPoint", UnloadBtn=f"{L}/Panels/Mixer", patch=f"{L}/RoadPatch", origCam=f"{L}/DriveCam",
             MixtureAnimCam=f"{L}/PourCam")], active=False)
    switch = zone("SwitchPoint", SWITCH, (3.6, 3, 5), "#4fbf7a", [
        comp("MixtureToRoller", OrigCamera=f"{L}/DriveCam", Roller=f"{L}/RoadRoller",
             gotoConstSiteInst=f"{L}/Panels/Steps/Roll")], active=False)
    roller = road_roller.place(dict(tootiRoad=f"{L}/BrokenRoad", SahiRoad=f"{L}/RepairedRoad"), pos=ROLLER, rot=(0, 180, 0))
    steps = {"name": "Steps", "components": [ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0])], "children": [
        instruction.place("ToSite"),
        instruction.place("ToRoller"),
        instruction.place("Roll"),
    ]}
    return {"name": L, "children": [
        intro(L),
        intro2(L),
        mixer_node,
        roller,
        broken_road(),
        repaired_road(),
        patch(),
        cones(),
        breaking_up(),
        dust(),
        jackhammer(L),
        finish,
        switch,
        level_camera.place(L, "MixerTruck", name="DriveCam", distance=12, height=3.2, Angle=20),
        camera("PourCam", (-8.5, 5.0, -6.5), (-1.0, 0.6, 0.8), 5),
        viewpoints.place(PATCH[0], PATCH[2]),
        canvas([driving.place(), mixer.place(f"{L}/MixerTruck"), steps, fader.place()]),
    ]}
