"""The concrete mixer truck: an orange cab, a steel chassis on three axles, a tilted yellow drum with
orange spiral fins that turns about its own axis, and at the rear the chute that swings out to the
truck's left over what it pours. Mixture drives the drum (Drum), the chute (ChuteMount/Chute) and
its pouring trough (ChuteMount/Chute/Trough) with the concrete stream at the trough's lip. The truck
reports itself to finish points through the "Mixture" volume on its child Sensor.

Chute frames: the chute runs along its local +X and the trough tilts about its local Z (negative
lowers the lip). ChuteMount turns the chute's stowed and swung-out poses (fixed in Mixture) so that
stowed the chute stands upright at the left rear corner and swung out it reaches over the left side."""
import math

from ..nodes import GLASS, RUBBER, STEEL, VEHICLES, comp, group, instance, joint, part

PREFAB = "prefabs/machines/MixerTruck.json"
DISPLAY_NAME = "concrete mixer"  # as the player knows it
FOLLOW_VIEW = (14, 3.0, 14)  # the play camera: distance, aim height, pitch (and side), tool in view
CAB = "#f26b1b"
DRUM = "#f2b61b"
FIN = "#d9561a"
CONCRETE = "#a3a19b"
PATCH_LAYER = 11   # physics layer of what the concrete stream may land on, besides the ground
WHEELS = ((-1.05, 2.55), (1.05, 2.55), (-1.05, -1.45), (1.05, -1.45), (-1.05, -2.75), (1.05, -2.75))
STREAM = "ChuteMount/Chute/Trough/Stream"


def wheel(i, x, z):
    side = -1 if x < 0 else 1
    return joint(f"Wheel{i}", (x, 0.55, z), (0, 0, 0), [
        part("Tyre", "Cylinder", (0, 0, 0), (1.1, 0.42, 1.1), RUBBER, rot=(0, 0, 90)),
        part("Hub", "Cylinder", (side * 0.2, 0, 0), (0.6, 0.06, 0.6), "#c9ccd1", rot=(0, 0, 90)),
        part("Nut", "Cylinder", (side * 0.24, 0, 0), (0.2, 0.04, 0.2), STEEL, rot=(0, 0, 90)),
    ])


def cab():
    return group("Cab", [
        part("Shell", "Box", (0, 1.05, 0), (2.4, 1.7, 1.9), CAB),
        part("Roof", "Box", (0, 1.96, -0.05), (2.3, 0.12, 1.7), "#d85a14"),
        part("Windscreen", "Box", (0, 1.35, 0.96), (2.1, 0.8, 0.04), GLASS, emissive="#10202a"),
        part("SideWindowL", "Box", (-1.21, 1.4, 0.25), (0.04, 0.7, 0.95), GLASS),
        part("SideWindowR", "Box", (1.21, 1.4, 0.25), (0.04, 0.7, 0.95), GLASS),
        part("Grille", "Box", (0, 0.6, 0.97), (1.5, 0.5, 0.04), "#2a2c30"),
        part("Bumper", "Box", (0, 0.28, 1.02), (2.45, 0.3, 0.2), "#c9ccd1"),
        part("LampL", "Box", (-0.95, 0.62, 0.98), (0.35, 0.22, 0.04), "#fff6d0", emissive="#b0a070"),
        part("LampR", "Box", (0.95, 0.62, 0.98), (0.35, 0.22, 0.04), "#fff6d0", emissive="#b0a070"),
        part("Stripe", "Box", (0, 0.95, 0), (2.42, 0.12, 1.92), "#f4f4f0"),
        part("Beacon", "Sphere", (0.7, 2.1, -0.3), (0.22, 0.18, 0.22), "#ff8a00", emissive="#ff6a00"),
        part("MirrorL", "Box", (-1.35, 1.35, 0.7), (0.06, 0.35, 0.2), "#2a2c30"),
        part("MirrorR", "Box", (1.35, 1.35, 0.7), (0.06, 0.35, 0.2), "#2a2c30"),
    ], (0, 0.35, 2.75))


def drum():
    """The drum turns about its own X axis, which runs along the truck (toward the rear)."""
    kids = [
        part("Shell", "Cylinder", (0, 0, 0), (2.2, 2.6, 2.2), DRUM, rot=(0, 0, 90)),
        part("FrontCone", "Cone", (-1.75, 0, 0), (2.2, 0.9, 2.2), DRUM, rot=(0, 0, 90)),
        part("RearCone", "Cone", (1.75, 0, 0), (2.2, 0.9, 2.2), DRUM, rot=(0, 0, -90)),
        part("Mouth", "Cylinder", (2.25, 0, 0), (0.7, 0.2, 0.7), "#3b3e44", rot=(0, 0, 90)),
        part("Band", "Cylinder", (0, 0, 0), (2.26, 0.12, 2.26), FIN, rot=(0, 0, 90)),
    ]
    # Two spiral fins wound round the shell: short plates along a helix, a full turn per 1.3 m.
    n = 0
    for start in (0, 180):
        for k in range(14):
            x = -1.25 + k * 0.19
            a = start + k * 360 * 0.19 / 1.3
            r = 1.11
            y, z = r * math.cos(math.radians(a)), r * math.sin(math.radians(a))
            kids.append(part(f"Fin{n}", "Box", (round(x, 3), round(y, 3), round(z, 3)), (0.26, 0.06, 0.3), FIN,
                             rot=(round(-a, 2), 0, 0), shadows=False))
            n += 1
    return joint("Drum", (0, 0, 0), (0, 90, 0), kids)


def chute():
    stream = {"name": "Stream", "position": [1.95, 0.08, 0], "rotation": [0, 90, 0], "components": [
        comp("ParticleEmitter", emitting=False, maxParticles=0, rate=60, speed=2.2, spread=9, lifetime=2.5,
             gravity=1, size=0.22, color=CONCRETE, collidesWith=[0, PATCH_LAYER]),
        comp("ParticleCollision"),
    ]}
    trough = joint("Trough", (0.25, 0, 0), (0, 0, 0), [
        part("Floor", "Box", (0.85, -0.1, 0), (1.8, 0.06, 0.5), STEEL),
        part("SideA", "Box", (0.85, 0.02, -0.24), (1.8, 0.22, 0.04), STEEL),
        part("SideB", "Box", (0.85, 0.02, 0.24), (1.8, 0.22, 0.04), STEEL),
        part("Lip", "Box", (1.75, -0.08, 0), (0.1, 0.1, 0.5), FIN),
        stream,
    ])
    return joint("Chute", (0.05, 0.8, -1.2), (0, 90, 90), [
        part("Hopper", "Cone", (0, 0.2, 0), (0.8, 0.5, 0.8), STEEL, rot=(180, 0, 0)),
        part("Hinge", "Cylinder", (0.1, 0, 0), (0.3, 0.6, 0.3), "#c9ccd1", rot=(90, 0, 0)),
        trough,
    ])


def build():
    frame = [
        part("Chassis", "Box", (0, 0.95, -0.1), (1.5, 0.32, 7.4), STEEL),
        part("Deck", "Box", (0, 1.15, -1.2), (2.2, 0.1, 4.6), "#50555c"),
        part("Pedestal", "Box", (0, 1.75, 0.9), (0.9, 1.2, 0.4), STEEL),
        part("RearStand", "Box", (0, 2.15, -3.0), (1.2, 1.9, 0.3), STEEL),
        part("Ladder", "Box", (0.45, 2.3, -3.2), (0.4, 2.0, 0.06), "#c9ccd1"),
        part("Tank", "Cylinder", (1.0, 1.45, 0.9), (0.6, 0.7, 0.6), "#c9ccd1", rot=(90, 0, 0)),
        part("Exhaust", "Cylinder", (-1.05, 2.6, 1.95), (0.12, 1.4, 0.12), STEEL),
        part("FenderF", "Box", (0, 1.15, 2.55), (2.5, 0.08, 1.3), "#2a2c30"),
        part("FenderR", "Box", (0, 1.15, -2.1), (2.5, 0.08, 2.4), "#2a2c30"),
        part("TailLamps", "Box", (0, 0.95, -3.85), (2.2, 0.16, 0.06), "#d62828", emissive="#6a1010"),
    ]
    drum_mount = joint("DrumMount", (0, 2.55, -1.0), (-9, 0, 0), [drum()])
    mount = joint("ChuteMount", (-0.2, 1.3, -3.55), (0, 90, 0), [chute()])
    sensor = {"name": "Sensor", "tag": "Mixture", "position": [0, 1.4, 0], "components": [
        {"type": "ContactVolume", "fields": {"shape": "Box", "size": [2.0, 1.2, 5.0], "isTrigger": True}}]}
    wheels = [wheel(i, x, z) for i, (x, z) in enumerate(WHEELS)]
    return {
        "name": "MixerTruck", "tag": "Player", "layer": VEHICLES,
        "components": [
            comp("PhysicsBody", mass=11000, angularDrag=2.0, centerOfMass=[0, 0.6, -0.3]),
            {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, 1.55, -0.2], "size": [2.4, 2.2, 7.6]}},
            comp("DriveController", canControl=False, wheels=[f"MixerTruck/Wheel{i}" for i in range(len(WHEELS))],
                 steeringWheels=2, frontWheelDrive=False, rearWheelDrive=True, wheelRadius=0.55,
                 suspensionRestLength=0.3, engineForce=42000, brakeForce=90000, idleBrake=0.25, maxSpeed=30,
                 maxReverseSpeed=10, maxSteerAngle=32),
            comp("Mixture", speed=90, body="MixerTruck/ChuteMount/Chute/Trough", body2="MixerTruck/DrumMount/Drum",
                 body3="MixerTruck/ChuteMount/Chute", particle=f"MixerTruck/{STREAM}", minBody=-34, maxBody=0),
            {"type": "MinimapMarker", "fields": {"color": "#ff8a1b", "size": 1.3, "rotateWithNode": True}},
            {"type": "SoundSource", "fields": {"clip": "sounds/engine.wav", "loop": True, "volume": 0.35,
                                                "playOnAwake": True, "spatialBlend": 1}},
        ],
        "children": [group("Frame", frame), cab(), drum_mount, mount, sensor, *wheels],
    }


def place(mixture, stream, name="MixerTruck", pos=(0, 0.05, 0), rot=None):
    """The level's mixer: `mixture` fills Mixture's buttons (onbtn, offbtn, unloadbtn), `stream` the
    ParticleCollision on the concrete stream (its cameras, panels and switch point)."""
    return instance(PREFAB, name=name, pos=pos, rot=rot, overrides={
        ".": {"components": [comp("Mixture", **mixture)]},
        STREAM: {"components": [comp("ParticleCollision", **stream)]}})
