"""The fire truck: red, a long body with roller shutters, a ladder on the roof, the siren light bar on
the cab, and the water cannon (Cannon) at the back of the roof with its jet (Cannon/Nozzle: a particle
emitter that starts off, and the WaterJet that douses the fire its drops hit). It stands parked at
the fire house in every level (Town/ParkedFireTruck); the fire level hands it to the player."""
from ..nodes import CHROME, GLASS, STEEL, comp, group, instance, part
from ..road_vehicle import bumpers, cab, lights, siren_bar, vehicle, mudguard

PREFAB = "prefabs/machines/FireTruck.json"
DISPLAY_NAME = "fire truck"  # as the player knows it
FOLLOW_VIEW = (15, 3.2, 15)  # the play camera: distance, aim height, pitch (and side), tool in view
RED = "#d62828"
RED_DARK = "#a81e1e"
WHITE = "#f4f4f0"
SHUTTER = "#b9bcc2"


def ladder():
    rungs = [part(f"Rung{i}", "Cylinder", (0, 0, -2.6 + i * 0.5), (0.06, 0.9, 0.06), CHROME, rot=(0, 0, 90))
             for i in range(11)]
    return group("Ladder", [
        part("RailL", "Box", (-0.45, 0, 0), (0.08, 0.12, 5.6), CHROME),
        part("RailR", "Box", (0.45, 0, 0), (0.08, 0.12, 5.6), CHROME),
        *rungs,
        part("Rest", "Box", (0, -0.2, 2.3), (1.1, 0.3, 0.15), STEEL),
    ], (0, 3.45, -0.6))


def cannon():
    return group("Cannon", [
        part("Turret", "Cylinder", (0, 0.0, 0), (0.7, 0.3, 0.7), STEEL),
        part("Body", "Sphere", (0, 0.25, 0), (0.45, 0.45, 0.45), CHROME),
        part("Barrel", "Cylinder", (0, 0.25, 0.6), (0.16, 1.2, 0.16), CHROME, rot=(90, 0, 0)),
        part("Tip", "Cone", (0, 0.25, 1.25), (0.24, 0.22, 0.24), RED, rot=(90, 0, 0)),
        {"name": "Nozzle", "position": [0, 0.25, 1.35], "components": [
            comp("ParticleEmitter", emitting=False, maxParticles=500, rate=120, speed=17, spread=3, lifetime=2.4,
                 gravity=0.55, size=0.34, color="#bfe3ff", collide=True, collidesWith=[0, 8, 10], hitTriggers=True),
            comp("WaterJet"),
        ]},
    ], (0, 3.35, -3.1))


def build():
    body = group("Body", [
        part("Box", "Box", (0, 1.05, 0), (2.5, 2.1, 5.6), RED),
        part("Roof", "Box", (0, 2.13, 0), (2.4, 0.07, 5.5), RED_DARK),
        part("BandL", "Box", (-1.26, 0.35, 0), (0.03, 0.2, 5.6), WHITE),
        part("BandR", "Box", (1.26, 0.35, 0), (0.03, 0.2, 5.6), WHITE),
        *[part(f"Shutter{s}{i}", "Box", (side * 1.26, 1.15, -1.9 + i * 1.9), (0.03, 1.4, 1.6), SHUTTER)
          for s, side in (("L", -1), ("R", 1)) for i in range(3)],
        part("Back", "Box", (0, 1.1, -2.82), (2.2, 1.6, 0.05), SHUTTER),
        part("HoseReel", "Cylinder", (0, 0.55, -2.9), (0.8, 1.6, 0.8), "#e8e4d0", rot=(0, 0, 90)),
    ], (0, 1.2, -0.95))
    kids = [
        part("Chassis", "Box", (0, 0.85, -0.3), (1.6, 0.35, 7.6), STEEL),
        cab((0, 1.05, 2.95), 2.5, 2.1, 1.9, RED, RED_DARK),
        part("CabBand", "Box", (0, 1.3, 2.95), (2.54, 0.16, 1.92), WHITE),
        *bumpers(4.0, -3.95, 2.5),
        *lights(3.92, -3.9, 2.5, 1.35, 1.0),
        *[mudguard(f"Guard{i}", x, z) for i, (x, z) in enumerate(((-1.05, 2.9), (1.05, 2.9), (-1.05, -1.7), (1.05, -1.7)))],
        body, ladder(), cannon(),
        siren_bar((0, 3.15, 2.95), 1.6),
    ]
    return vehicle("FireTruck", "Player", 9000, (2.5, 2.4, 8.0), (0, 1.9, 0), [
        ("FL", (-1.05, 0.5, 2.9)), ("FR", (1.05, 0.5, 2.9)), ("RL", (-1.05, 0.5, -1.7)), ("RR", (1.05, 0.5, -1.7))],
        kids, "#d62828", sound_on=False, max_speed=50)


def place(pos, rot=None, name=None):
    return instance(PREFAB, name=name, pos=pos, rot=rot)
