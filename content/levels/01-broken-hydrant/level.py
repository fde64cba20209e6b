"""Level 1, broken hydrant: on the avenue's east sidewalk a car knocks the fire hydrant over, water
gushes from the broken main and the worker by it falls; after the fade the player, on foot by the
city's utility truck, carries the new hydrant from its bed to the base. Positions are relative to
the level's origin (level.json); the kerb top is 0.12 m."""
from worksite_content.machines import person
from worksite_content.nodes import VEHICLES, comp, group, marker, part, trigger_box
from worksite_content.panels import canvas, fader, onfoot
from worksite_content.props import (bobbing_arrow, car, drop_zone, hydrant, kerb, shoulder_camera,
                                    utility_truck)

HYDRANT_AT = (7.2, kerb.TOP, 0)


def standing_hydrant():
    """The old hydrant: held still (kinematic) until the knock, then it falls under physics."""
    return {"name": "Hydrant", "position": list(HYDRANT_AT), "components": [
        comp("PhysicsBody", mass=90, isKinematic=True, drag=3, angularDrag=3, centerOfMass=[0, 0.62, 0]),
        {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, 0.42, 0], "size": [0.36, 0.84, 0.36],
                                            "friction": 1.0}},
    ], "children": [hydrant.place()]}


def water_jet():
    """The jet from the broken main. At rest it points down into the kerb (its drops die at once,
    under the standing hydrant); the knock turns it to (121.24, 180, 0), which points the jet up and
    out over the road at about 60 degrees."""
    return {"name": "Water", "position": [HYDRANT_AT[0], kerb.TOP + 0.05, HYDRANT_AT[2]], "children": [
        {"name": "Jet", "rotation": [119.4, 0, 0], "components": [
            comp("ParticleEmitter", rate=240, maxParticles=600, speed=8.5, spread=6, lifetime=1.6, gravity=1,
                 size=0.2, color="#d8f0ffe6", collide=True, collidesWith=[0, 8], hitTriggers=False),
        ], "children": [
            part("Gush", "Cylinder", (0, 0, 0.6), (0.16, 1.2, 0.16), "#e8f6ffb0", rot=(90, 0, 0), shadows=False,
                 emissive="#7a9ab0", unlit=True),
        ]},
    ]}


def fallen_worker():
    """The worker by the hydrant, who falls over backwards when the water hits him ("isFall")."""
    return {"name": "Worker", "position": [8.4, kerb.TOP, 1.6], "rotation": [0, 215, 0], "components": [
        {"type": "AnimationDriver", "animation": {
            "parameters": ["isFall"],
            "states": [
                {"name": "Stand", "length": 0},
                {"name": "Fall", "length": 0.7, "tracks": [
                    {"node": "Figure", "property": "rotation", "keys": [[0, [0, 0, 0]], [0.5, [-70, 0, 0]], [0.7, [-86, 0, 0]]]},
                    {"node": "Figure", "property": "position", "keys": [[0, [0, 0, 0]], [0.7, [0, 0.16, -0.1]]]},
                    {"node": "Figure/ArmL", "property": "rotation", "keys": [[0, [0, 0, 0]], [0.7, [-150, 0, -20]]]},
                    {"node": "Figure/ArmR", "property": "rotation", "keys": [[0, [0, 0, 0]], [0.7, [-150, 0, 20]]]},
                ]},
            ],
            "transitions": [{"from": "Stand", "to": "Fall", "when": {"isFall": True}}],
        }},
    ], "children": [person.figure()]}


def runaway_car(L):
    """Up the avenue and onto the sidewalk, into the hydrant just after it is let go (3 s in); then
    back onto the road, round the parked utility truck and away north onto the ring road, so the
    sidewalk is clear by the time the player has the new hydrant."""
    return [
        {"name": "Car", "position": [3, 0, -32], "layer": VEHICLES, "components": [
            comp("PhysicsBody", mass=1200, isKinematic=True),
            {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, 0.45, 0], "size": [1.8, 0.5, 4.2]}},
            comp("PathFollower", path=f"{L}/CarPath", speed=9.6, turnSpeed=140),
        ], "children": [car.place()]},
        group("CarPath", [
            {"name": f"P{i}", "position": [x, 0, z]} for i, (x, z) in enumerate([
                (3, -32), (3, -10), (4.8, -5.5), (6.7, -0.8),  # the knock
                (5.2, 4), (0, 9.5), (-0.5, 16), (3, 24), (3, 71), (8, 77), (110, 77)])
        ]),
    ]


def new_hydrant():
    """The hydrant to fit, on the utility truck's bed; its trigger reaches past the bed's side so a
    person standing by the truck can take it. The arrow over it carries its minimap mark, so both go
    when it is picked up."""
    arrow = bobbing_arrow.place("Marker", 1.4)
    arrow["components"] = [marker("#ffd400", 1.2, kind="pickup")]
    return {"name": "NewHydrant", "tag": "Hydrant", "active": False,
            "position": [0, utility_truck.BED_TOP, -2.45], "components": [
                trigger_box((3.6, 2.6, 2.0), center=(0, 0.4, 0)),
            ], "children": [arrow, hydrant.place()]}


def build(level):
    L = level.name
    picker = dict(Hold=f"{L}/Panels/OnFoot/Hold", DropPoint=f"{L}/HydrantDrop", Cylinder=f"{L}/Water")
    intro = {"name": "Intro", "components": [comp(
        "Level1CutScene", Worker=f"{L}/Worker", Hydrant=f"{L}/Hydrant", waterfall=f"{L}/Water",
        fader=f"{L}/Panels/Fader", Player=f"{L}/Person", CylnderBase=f"{L}/NewBase",
        PickAbleHydrant=f"{L}/UtilityTruck/NewHydrant", PlayerCamera=f"{L}/PlayerCamera",
        PlayerControls=f"{L}/Panels/OnFoot", waterOnRoad=f"{L}/BrokenMain/Puddle")],
        # From the grass across the sidewalk: the car comes in from the left, the worker
        # stands in front of the hydrant, and nothing of the scene is behind the car.
        "children": [{"name": "IntroCam", "position": [14.5, 2.6, 4], "rotation": [11.4, 239.7, 0], "components": [
            comp("Camera", fieldOfView=50, depth=5, farClipPlane=500)]}]}
    base = group("NewBase", [
        part("Plate", "Cylinder", (0, 0.015, 0), (0.6, 0.03, 0.6), "#c9ccd1"),
        part("Bolts", "Cylinder", (0, 0.04, 0), (0.46, 0.03, 0.46), "#6b7078"),
    ], HYDRANT_AT)
    base["active"] = False
    return {"name": L, "children": [
        group("BrokenMain", [
            part("Stub", "Cylinder", (0, 0.05, 0), (0.24, 0.1, 0.24), "#50555c"),
            {**part("Puddle", "Cylinder", (0.3, 0.006, -0.2), (2.6, 0.01, 2.2), "#7fb3d6aa", shadows=False),
             "active": False},  # the water from the broken main, from the knock on
        ], HYDRANT_AT),
        kerb.place(7.5, -30, 30),
        standing_hydrant(),
        water_jet(),
        fallen_worker(),
        *runaway_car(L),
        utility_truck.place("UtilityTruck", (3.2, 0, 9.5), 180, [new_hydrant()]),
        base,
        drop_zone.place("HydrantDrop", "DropPoint", HYDRANT_AT),
        person.place(L, picker, f"{L}/PlayerCamera", (5.4, 0.05, 7.4)),
        shoulder_camera.place(f"{L}/Person"),
        intro,
        canvas([onfoot.place(), fader.place()]),
    ]}
