"""The tipper truck, the site's loader: the mixer's cab and wheels on a short two-axle chassis with a
steel tipping body. Loader tips the body up about its rear hinge (the unload button, "TIP") and lets
it down again, the tail door swinging open twice as far, with a dust stream at the tail while it is
tilted. The body's floor, sides and front wall are solid, so what is loaded rides in it and slides
out when it tips. The truck carries the tag "Loader"."""
from ..nodes import STEEL, VEHICLES, comp, group, instance, joint, part
from .mixer_truck import cab, wheel

PREFAB = "prefabs/machines/Tipper.json"
DISPLAY_NAME = "tipper"  # as the player knows it
FOLLOW_VIEW = (12, 2.8, 17)  # the play camera: distance, aim height, pitch (and side), tool in view
BODY_PAINT = "#f2b61b"
BODY_DARK = "#c28f10"
WHEELS = ((-1.05, 1.2), (1.05, 1.2), (-1.05, -1.9), (1.05, -1.9))
HINGE = "Tipper/Hinge"
BODY = "Tipper/Hinge/Body"
DOOR = "Tipper/Hinge/Door"
DUST = "Tipper/Hinge/Body/Dust"


def solid(name, pos, size, color):
    """A visible plate of the body that is also one of the truck's solid volumes."""
    node = part(name, "Box", pos, size, color)
    node["components"].append({"type": "ContactVolume", "fields": {"shape": "Box"}})
    return node


def body():
    """The hinge node turns the body's frame so that its local -X runs forward along the truck: the
    body then tips (its front rising) toward negative angles about its local Z."""
    return joint("Body", (0, 0, 0), (0, 0, 0), [
        solid("Floor", (-1.75, 0.05, 0), (3.5, 0.1, 2.3), BODY_PAINT),
        solid("SideL", (-1.75, 0.55, -1.12), (3.5, 0.9, 0.08), BODY_PAINT),
        solid("SideR", (-1.75, 0.55, 1.12), (3.5, 0.9, 0.08), BODY_PAINT),
        solid("Front", (-3.46, 0.65, 0), (0.1, 1.1, 2.3), BODY_PAINT),
        part("Canopy", "Box", (-3.6, 1.2, 0), (0.5, 0.08, 2.3), BODY_DARK),
        *[part(f"Rib{i}{'L' if s < 0 else 'R'}", "Box", (-0.5 - 1.0 * i, 0.55, s * 1.17), (0.1, 0.9, 0.04), BODY_DARK)
          for i in range(3) for s in (-1, 1)],
        {"name": "Dust", "position": [0.1, 0.2, 0], "rotation": [0, 90, 0], "active": False, "components": [
            comp("ParticleEmitter", rate=50, maxParticles=0, speed=1.2, spread=40, lifetime=1.2, gravity=0.6,
                 size=0.28, color="#b8a98f", collide=False)]},
    ])


def build():
    frame = [
        part("Chassis", "Box", (0, 0.9, -0.6), (1.4, 0.3, 5.0), STEEL),
        part("Fenders", "Box", (0, 1.15, -1.9), (2.4, 0.08, 1.4), "#2a2c30"),
        part("Ram", "Cylinder", (0, 1.35, 0.25), (0.2, 0.7, 0.2), "#c9ccd1"),
        part("TailLamps", "Box", (0, 0.95, -3.15), (2.0, 0.16, 0.06), "#d62828", emissive="#6a1010"),
    ]
    wheels = [wheel(i, x, z) for i, (x, z) in enumerate(WHEELS)]
    return {
        "name": "Tipper", "tag": "Loader", "layer": VEHICLES,
        "components": [
            comp("PhysicsBody", mass=8000, angularDrag=2.0, centerOfMass=[0, 0.6, 0]),
            {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, 1.0, 0.35], "size": [2.4, 1.3, 6.4]}},
            comp("DriveController", canControl=False, wheels=[f"Tipper/Wheel{i}" for i in range(len(WHEELS))],
                 steeringWheels=2, frontWheelDrive=False, rearWheelDrive=True, wheelRadius=0.55,
                 suspensionRestLength=0.3, engineForce=30000, brakeForce=80000, idleBrake=0.3, maxSpeed=12,
                 maxReverseSpeed=6, maxSteerAngle=34),
            comp("Loader", sandParticles=DUST, maxparticles=120, minBody=-48, maxBody=0, body=BODY, door=DOOR),
            {"type": "MinimapMarker", "fields": {"color": "#ff8a1b", "size": 1.3, "rotateWithNode": True}},
        ],
        "children": [
            group("Frame", frame),
            {**cab(), "position": [0, 0.35, 2.2]},
            # The tail door stands on the hinge line and, turned the same way as the body but twice as
            # far, falls open backward as the body rises.
            joint("Hinge", (0, 1.2, -3.0), (0, 90, 0), [
                body(), joint("Door", (0, 0, 0), (0, 0, 0), [part("Plate", "Box", (0.05, 0.55, 0), (0.1, 1.0, 2.3), BODY_DARK)])]),
            *wheels,
        ],
    }


def place(name="Tipper", pos=(0, 0.05, 0), rot=None):
    return instance(PREFAB, name=name, pos=pos, rot=rot)
