"""The main menu's scene behind its buttons: a lit corner of the town (a street with its kerb and a
lamp, houses and trees across it, a fenced site with a heap and cones) where an excavator works, its
upper works swinging slowly while the boom, stick and bucket dig; the sun and sky of the play scene,
and the camera that frames the machine on the right of the screen, leaving the left to the buttons."""
from . import town
from .machines import excavator
from .models import site as site_models
from .nodes import comp, group, model, part
from .places import site

MACHINE_AT = (2.0, 0.0, 4.0)
MACHINE_YAW = 215.0


def _turn(t, body, boom, stick, bucket):
    return t, body, boom, stick, bucket


# One working cycle of 16 s: dig in front, lift, swing left and tip, swing back.
CYCLE = [_turn(0, 0, 20, -70, -10), _turn(3, 0, 8, -95, -60), _turn(5.5, 0, 38, -110, -90),
         _turn(9, 70, 40, -95, -80), _turn(10.5, 70, 34, -70, 20), _turn(13.5, 0, 26, -70, 0), _turn(16, 0, 20, -70, -10)]


def machine():
    """The excavator on show: the play machine's parts without its physics and controls, with an
    AnimationDriver playing the working cycle over and over."""
    def track(path, index, make):
        return {"node": path, "property": "rotation", "keys": [[c[0], make(c[index])] for c in CYCLE]}
    anim = {"default": "Work", "states": [{"name": "Work", "length": CYCLE[-1][0], "loop": True, "tracks": [
        track("Body", 1, lambda v: [0, v, 0]),
        track("Body/BoomJoint", 2, lambda v: [0, -90, v]),
        track("Body/BoomJoint/StickJoint", 3, lambda v: [0, 0, v]),
        track("Body/BoomJoint/StickJoint/BucketJoint", 4, lambda v: [0, 0, v]),
    ]}]}
    node = group("Excavator", [excavator.undercarriage(), excavator.turntable(excavator.arm(detector=False))],
                 MACHINE_AT, (0, MACHINE_YAW, 0))
    node["components"] = [{"type": "AnimationDriver", "fields": {"speed": 1}, "animation": anim}]
    return node


def street_corner():
    """Everything that stands still, drawn merged: the grass, the street along the back with its
    sidewalk and kerb, two houses and trees across it, a lamp, and the site's fence, heap and cones."""
    kids = [
        part("Grass", "Plane", (0, 0, 0), (400, 1, 400), town.GRASS, shadows=False),
        part("Dirt", "Cylinder", (MACHINE_AT[0], 0.01, MACHINE_AT[2]), (13, 0.02, 11), "#8a7350", shadows=False),
        part("Road", "Box", (0, 0.02, 22), (400, 0.04, 12), town.ROAD, shadows=False),
        part("Sidewalk", "Box", (0, 0.06, 14.5), (400, 0.12, 3), town.SIDEWALK, shadows=False),
        part("Kerb", "Box", (0, 0.08, 15.9), (400, 0.16, 0.24), town.KERB, shadows=False),
        *[part(f"Mark{i}", "Box", (-60 + 8 * i, 0.045, 22), (3.5, 0.01, 0.25), town.MARK, shadows=False) for i in range(16)],
        town.house("HouseA", -10, 34, 8, 8, 4.5, "#e2b8a4", "#8c3b2f", 180),
        town.house("HouseB", 4, 35, 9, 8, 4.0, "#c9d6df", "#3f4a5a", 180),
        town.house("HouseC", 18, 34, 8, 7.5, 5.0, "#cfd8b0", "#5b4636", 180),
        town.tree("TreeA", -3, 31, 5.2, 0), town.tree("TreeB", 11.5, 30, 4.8, 1), town.tree("TreeC", 26, 31, 5.5, 2),
        town.lamp("Lamp", -4, 13.6),
        site.fence("Fence", (-7, 12.4), (14, 12.4), gaps=[(6.0, 9.5)]),
        site.fence("FenceSide", (14, 12.4), (14, -4)),
        site.heap("Heap", (-3.5, 0, 7.5)),
        site.heap("HeapSmall", (-1.0, 0, 9.6), size=2.2),
        model("Skip", site_models.SKIP, (9.5, 0, 9.5), rot=(0, 15, 0)),
        site.cones("Cones", [(-6.5, 11.3), (-5.2, 10.8), (15.2, 3.0)]),
    ]
    return {"name": "Corner", "components": [comp("StaticMeshes")], "children": kids}


def nodes():
    """The scene's root nodes for the stage: the sun with the play scene's sky, the camera and the set."""
    return [
        {"name": "Sun", "position": [0, 30, 0], "rotation": [38, 130, 0], "components": [
            comp("LightSource", type="Directional", color="#fff1dc", intensity=1.15, shadows=True),
            comp("RenderSettings", skyColor="#5a8fd0", horizonColor="#cfe3f2", groundColor="#5f7f45",
                 ambientColor="#b8c8d8", ambientIntensity=0.55, fog=True, fogColor="#cfe3f2", fogStart=60,
                 fogEnd=260, shadowDistance=50)]},
        {"name": "MenuCamera", "position": [-8.0, 3.6, -9.5], "rotation": [11, 27, 0], "components": [
            comp("Camera", fieldOfView=50, depth=0, farClipPlane=400)]},
        {"name": "Stage", "children": [street_corner(), machine()]},
    ]
