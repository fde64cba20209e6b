"""Level 7, accident: the ambulance parked at the hospital (Town/ParkedAmbulance, which Level7AI hands
over) drives up the hospital drive, turns right onto the north ring road and stops at the crash. There
AccidentPoint parks it with its rear to the injured person, who walks to the open doors; after the fade
the person lies inside, and the hospital's finish point opens: back west along the ring road, left
down the drive to the canopy. The play scene's paths (the ambulance, its doors, the play camera) are
bound in level.json. Town coordinates."""
import math

from worksite_content.nodes import card_view, comp, group, instance, marker, part
from worksite_content.panels import canvas, driving, fader, instruction, parking_brake
from worksite_content.props import finish_volume, guide_arrow, highlight_ring

SCENE = (80, 0.05, 117)        # where the ambulance is parked for the pick-up, facing west (rear east)
CAR = (75.5, 0, 109.6)         # the crashed car on the verge south of the ring road
HOSPITAL = (52, 0.05, 80)      # the finish at the hospital canopy, on the drive
# The person's walk: one metre in the level's first second, five more to the ambulance's open rear.
WALK = [(81.0, 0, 111.3), (81.8, 0, 111.9), (83.6, 0, 113.4), (84.4, 0, 116.0)]
SHIRT = "#4f86c6"
JEANS = "#34425e"
SKIN = "#e0b48a"
HAIR = "#4a3424"


def look(frm, to):
    """Euler angles of a camera at `frm` looking at `to`."""
    dx, dy, dz = (to[i] - frm[i] for i in range(3))
    return [round(-math.degrees(math.atan2(dy, math.hypot(dx, dz))), 2), round(math.degrees(math.atan2(dx, dz)), 2), 0]


def limb(name, pos, color, end_color, length, end):
    return {"name": name, "position": list(pos), "rotation": [0, 0, 0], "children": [
        part("Upper", "Capsule", (0, -length / 2, 0), (0.16, length / 2, 0.16), color),
        part("End", end[0], (0, -length, end[1]), end[2], end_color),
    ]}


def walk_animation():
    """A limping walk while "isWalk", else standing holding the hurt arm ("isIdle" once the walk ends)."""
    def rot(path, keys):
        return {"node": path, "property": "rotation", "keys": keys}
    return {"type": "AnimationDriver", "animation": {
        "parameters": {"isWalk": False, "isIdle": False},
        "default": "Idle",
        "states": [
            {"name": "Walk", "length": 0.9, "loop": True, "tracks": [
                rot("LegL", [[0, [28, 0, 0]], [0.45, [-22, 0, 0]], [0.9, [28, 0, 0]]]),
                rot("LegR", [[0, [-22, 0, 0]], [0.45, [18, 0, 0]], [0.9, [-22, 0, 0]]]),
                rot("Torso", [[0, [6, 0, 3]], [0.45, [8, 0, -3]], [0.9, [6, 0, 3]]]),
                rot("Torso/ArmL", [[0, [-22, 0, -4]], [0.45, [20, 0, -4]], [0.9, [-22, 0, -4]]]),
                rot("Torso/ArmR", [[0, [-60, 0, 28]], [0.9, [-60, 0, 28]]]),
            ]},
            {"name": "Idle", "length": 2.6, "loop": True, "tracks": [
                rot("LegL", [[0, [0, 0, 0]], [2.6, [0, 0, 0]]]),
                rot("LegR", [[0, [0, 0, 0]], [2.6, [0, 0, 0]]]),
                rot("Torso", [[0, [10, 0, 0]], [1.3, [13, 3, 0]], [2.6, [10, 0, 0]]]),
                rot("Torso/ArmL", [[0, [0, 0, -5]], [2.6, [0, 0, -5]]]),
                rot("Torso/ArmR", [[0, [-60, 0, 28]], [2.6, [-60, 0, 28]]]),
            ]},
        ],
        "transitions": [
            {"to": "Walk", "when": {"isWalk": True}},
            {"to": "Idle", "when": {"isWalk": False, "isIdle": True}},
        ]}}


def patient(L):
    """The injured person: blue shirt, jeans, a bandaged head, the right arm held to the chest."""
    torso = {"name": "Torso", "position": [0, 0.92, 0], "rotation": [0, 0, 0], "children": [
        part("Shirt", "Box", (0, 0.28, 0), (0.46, 0.56, 0.26), SHIRT),
        part("Neck", "Cylinder", (0, 0.6, 0), (0.12, 0.08, 0.12), SKIN),
        part("Head", "Sphere", (0, 0.75, 0), (0.25, 0.27, 0.25), SKIN),
        part("Hair", "Sphere", (0, 0.82, -0.02), (0.26, 0.16, 0.25), HAIR),
        part("Bandage", "Cylinder", (0, 0.8, 0), (0.27, 0.07, 0.27), "#ffffff"),
        limb("ArmL", (-0.3, 0.5, 0), SHIRT, SKIN, 0.6, ("Sphere", 0, (0.11, 0.11, 0.11))),
        limb("ArmR", (0.3, 0.5, 0), SHIRT, SKIN, 0.6, ("Sphere", 0, (0.11, 0.11, 0.11))),
    ]}
    return {"name": "Patient", "position": list(WALK[0]), "components": [
        comp("PathFollower", path=f"{L}/Walk", speed=1, faceTravel=True, turnSpeed=240),
        walk_animation(),
    ], "children": [
        limb("LegL", (-0.12, 0.92, 0), JEANS, "#3a2a1e", 0.86, ("Box", 0.05, (0.16, 0.1, 0.27))),
        limb("LegR", (0.12, 0.92, 0), JEANS, "#3a2a1e", 0.86, ("Box", 0.05, (0.16, 0.1, 0.27))),
        torso,
    ]}


def crashed_car():
    """A small car that left the road and hit a tree: crumpled bonnet, cracked glass, one wheel off,
    hazard lights on and steam from the engine."""
    red = "#c0392b"
    kids = [
        part("Body", "Box", (0, 0.62, 0), (1.8, 0.7, 4.2), red),
        part("Cabin", "Box", (0, 1.25, -0.35), (1.65, 0.6, 2.2), red),
        part("Windscreen", "Box", (0, 1.25, 0.78), (1.5, 0.5, 0.04), "#4a6a80", rot=(-28, 0, 0)),
        part("Crack", "Box", (0.2, 1.3, 0.8), (0.6, 0.04, 0.05), "#e8e4d0", rot=(-28, 0, 35), shadows=False),
        part("SideGlassL", "Box", (-0.83, 1.28, -0.35), (0.03, 0.42, 1.9), "#4a6a80"),
        part("SideGlassR", "Box", (0.83, 1.28, -0.35), (0.03, 0.42, 1.9), "#4a6a80"),
        part("Bonnet", "Box", (0, 1.02, 1.45), (1.7, 0.12, 1.2), red, rot=(-18, 0, 6)),
        part("Bumper", "Box", (0.2, 0.35, 2.1), (1.7, 0.22, 0.2), "#3b3e44", rot=(0, 14, 8)),
        part("BumperRear", "Box", (0, 0.35, -2.12), (1.8, 0.22, 0.16), "#3b3e44"),
        part("HazardL", "Box", (-0.7, 0.8, -2.11), (0.3, 0.14, 0.04), "#ffa11a", emissive="#ff8a00", shadows=False),
        part("HazardR", "Box", (0.7, 0.8, -2.11), (0.3, 0.14, 0.04), "#ffa11a", emissive="#ff8a00", shadows=False),
    ]
    for name, (x, y, z), rot in (("WheelFL", (-0.85, 0.33, 1.3), (0, 0, 90)), ("WheelRL", (-0.85, 0.33, -1.3), (0, 0, 90)),
                                 ("WheelRR", (0.85, 0.33, -1.3), (0, 0, 90)), ("WheelFR", (1.35, 0.16, 2.5), (70, 20, 90))):
        kids.append(part(name, "Cylinder", (x, y, z), (0.66, 0.24, 0.66), "#222428", rot=rot))
    kids.append({"name": "Steam", "position": [0, 1.15, 1.7], "rotation": [-90, 0, 0], "components": [
        comp("ParticleEmitter", emitting=True, maxParticles=90, rate=18, speed=1.2, spread=22, lifetime=2.6,
             gravity=-0.25, size=0.6, color="#d8dadc", collide=False)]})
    glass = [part(f"Glass{i}", "Box", (x, 0.02, z), (0.12, 0.02, 0.09), "#b9d3e2", rot=(0, r, 0), shadows=False)
             for i, (x, z, r) in enumerate(((0.6, 2.6, 10), (-0.3, 2.8, 40), (0.9, 3.1, 75), (0.1, 3.3, 20), (-0.7, 2.4, 60)))]
    tree = group("HitTree", [
        part("Trunk", "Cylinder", (0, 1.6, 0), (0.4, 3.2, 0.4), "#6b4a2f", rot=(0, 0, -12), solid=True),
        part("Crown", "Sphere", (0.65, 3.6, 0), (2.6, 2.4, 2.6), "#4f8a3a"),
    ], (0.3, 0, 2.9))
    triangle = group("Warning", [
        part("Foot", "Box", (0, 0.02, 0), (0.5, 0.04, 0.2), "#3b3e44"),
        part("Sign", "Cone", (0, 0.33, 0), (0.62, 0.6, 0.06), "#d62828", emissive="#400808"),
    ], (-0.2, 0, -4.6), (0, 180, 0))
    return group("CrashedCar", kids + glass + [tree, triangle], CAR, (0, 100, 0))


def accident_scene(L):
    """The ambulance's stop: a trigger across the road and the kerb; its first child is the marker
    (ring, arrow) that goes away when the ambulance arrives."""
    return {"name": "AccidentScene", "position": list(SCENE), "rotation": [0, -90, 0], "components": [
        {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, 2, 0], "size": [20, 4, 6], "isTrigger": True}},
        marker("#d62828", 1.8, kind="goal"),
        comp("AccidentPoint", Patient=f"{L}/Patient", AnimationCamera=f"{L}/SceneCamera",
             FinishPoint=f"{L}/Hospital", TakeToHospInst=f"{L}/Panels/TakeToHospInst", faderImg=f"{L}/Panels/Fader"),
    ], "children": [
        group("Marker", [
            highlight_ring.place((0, 0, 0), name="Ring", size=7),
            guide_arrow.place("Arrow", (0, 6, 0)),
        ]),
    ]}


def build(level):
    L = level.name
    camera_at = (94.5, 3.3, 111.0)
    return {"name": L, "children": [
        card_view((62, 7.5, 88), (52, 1.2, 72)),
        crashed_car(),
        group("Walk", [{"name": f"P{i}", "position": list(p)} for i, p in enumerate(WALK)]),
        patient(L),
        accident_scene(L),
        instance(finish_volume.PREFAB, name="Hospital", pos=HOSPITAL, rot=(0, 180, 0), active=False,
                 components=[marker("#2f9bff", 1.8, kind="drop"), comp("FinishPoint")], children=[guide_arrow.place("Arrow", (0, 6, 0))]),
        {"name": "SceneCamera", "active": False, "position": list(camera_at), "rotation": look(camera_at, (82.8, 1.2, 116.0)),
         "components": [comp("Camera", fieldOfView=50, depth=5, farClipPlane=600)]},
        {"name": "Setup", "components": [comp("Level7AI", TakeAcidentInst=f"{L}/Panels/TakeAcidentInst",
                                              VehicleControls=f"{L}/Panels/Driving")]},
        canvas([
            driving.place(children=[parking_brake.place(None, active=True)],
                          components=[driving.hidden_while_not_drivable(f"{L}/Panels/Driving", extra=[f"{L}/Panels/Driving/ParkingBrake"])]),
            instruction.place("TakeAcidentInst"),
            instruction.place("TakeToHospInst"),
            fader.place(),
        ]),
    ]}
