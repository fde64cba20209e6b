"""What the road vehicles share: a sprung body on four driven wheels (DriveController), tyres that
spin and steer, bumpers and lights, the engine sound, a minimap marker, and the siren light bar of
the emergency vehicles. The machine modules (garbage truck, fire truck, ambulance) build on it."""
from .nodes import CHROME, GLASS, RUBBER, STEEL, VEHICLES, comp, group, part

TYRE = "#222428"
HEADLIGHT = "#fff6d8"
TAIL = "#c81e1e"


def wheel(name, pos, diameter=1.0, width=0.42):
    side = -1 if pos[0] < 0 else 1
    return group(name, [
        part("Tyre", "Cylinder", (0, 0, 0), (diameter, width, diameter), TYRE, rot=(0, 0, 90)),
        part("Hub", "Cylinder", (side * width * 0.5, 0, 0), (diameter * 0.55, 0.04, diameter * 0.55), CHROME,
             rot=(0, 0, 90)),
        part("Nut", "Cylinder", (side * width * 0.53, 0, 0), (diameter * 0.18, 0.05, diameter * 0.18), STEEL,
             rot=(0, 0, 90)),
    ], pos)


def mudguard(name, x, z, diameter=1.0, color="#2a2b2e"):
    """The dark guard over a wheel, just above its tyre."""
    return part(name, "Box", (x, diameter + 0.1, z), (0.48, 0.07, diameter * 1.15), color, shadows=False)


def lights(front_z, rear_z, width, height_front, height_rear):
    x = width / 2 - 0.35
    return [
        part("HeadlightL", "Box", (-x, height_front, front_z), (0.45, 0.28, 0.06), HEADLIGHT, emissive="#bfb48a"),
        part("HeadlightR", "Box", (x, height_front, front_z), (0.45, 0.28, 0.06), HEADLIGHT, emissive="#bfb48a"),
        part("TailL", "Box", (-x, height_rear, rear_z), (0.3, 0.3, 0.06), TAIL, emissive="#601010"),
        part("TailR", "Box", (x, height_rear, rear_z), (0.3, 0.3, 0.06), TAIL, emissive="#601010"),
    ]


def bumpers(front_z, rear_z, width, y=0.55):
    return [
        part("BumperFront", "Box", (0, y, front_z), (width + 0.1, 0.32, 0.22), STEEL),
        part("BumperRear", "Box", (0, y, rear_z), (width + 0.1, 0.32, 0.22), STEEL),
    ]


def cab(pos, width, height, depth, color, roof_color=None):
    """A cab with a windscreen, side windows and a roof; its front face is at z = depth / 2."""
    return group("Cab", [
        part("Shell", "Box", (0, height / 2, 0), (width, height, depth), color),
        part("Roof", "Box", (0, height + 0.03, -0.05), (width - 0.1, 0.08, depth - 0.1), roof_color or color),
        part("Windscreen", "Box", (0, height * 0.68, depth / 2 + 0.02), (width - 0.3, height * 0.4, 0.04), GLASS,
             emissive="#10202a"),
        part("SideWindowL", "Box", (-width / 2 - 0.02, height * 0.68, depth * 0.12), (0.04, height * 0.36, depth * 0.55),
             GLASS, emissive="#10202a"),
        part("SideWindowR", "Box", (width / 2 + 0.02, height * 0.68, depth * 0.12), (0.04, height * 0.36, depth * 0.55),
             GLASS, emissive="#10202a"),
        part("Grille", "Box", (0, height * 0.25, depth / 2 + 0.02), (width * 0.6, height * 0.22, 0.04), STEEL),
        part("MirrorL", "Box", (-width / 2 - 0.2, height * 0.7, depth / 2 - 0.1), (0.08, 0.35, 0.2), STEEL),
        part("MirrorR", "Box", (width / 2 + 0.2, height * 0.7, depth / 2 - 0.1), (0.08, 0.35, 0.2), STEEL),
    ], pos)


def siren_bar(pos, width=1.4):
    """The light bar: a red and a blue light that SirenEffect lights in turn ("_redLight", "_blueLight").
    Each shines down in a wide cone that stops short of the horizontal and reaches 9 m: the road round
    the vehicle, its own roof and bonnet and the vehicles beside it take the colour, house walls
    across the street do not. Their light colour is dimmer than the lens, as the effect lights them
    at a fixed, strong intensity."""
    def lamp(name, x, color, light, glow):
        return {"name": name, "position": [x, 0.12, 0], "rotation": [90, 0, 0], "components": [
            comp("LightSource", type="Spot", color=light, intensity=0, range=9, spotAngle=150)], "children": [
            part("Lens", "Box", (0, 0, 0), (width * 0.42, 0.2, 0.34), color, rot=(-90, 0, 0), emissive=glow, shadows=False)]}
    return {"name": "LightBar", "position": list(pos), "components": [comp("SirenEffect")], "children": [
        part("Base", "Box", (0, 0, 0), (width, 0.08, 0.4), STEEL),
        lamp("_redLight", -width * 0.24, "#ff2020", "#b01a1a", "#a01010"),
        lamp("_blueLight", width * 0.24, "#2060ff", "#1a40c0", "#1030a0"),
    ]}


def vehicle(name, tag, mass, body_size, body_center, wheels, children, marker_color, sound_on=True,
            max_speed=45, engine=None, brake=None, rolling_brake=None):
    """The root of a road vehicle: body, solid box, driving controller over the wheel nodes (the first
    two steer), engine sound and minimap marker. `wheels` are (node name, position) pairs."""
    wheel_nodes = [wheel(n, p) for n, p in wheels]
    sound = {"type": "SoundSource", "fields": {"clip": "sounds/engine.wav", "loop": True, "volume": 0.35,
                                                "playOnAwake": True, "spatialBlend": 1}}
    if not sound_on:
        sound["enabled"] = False
    return {
        "name": name, "tag": tag, "layer": VEHICLES,
        "components": [
            comp("PhysicsBody", mass=mass, angularDrag=1.5, centerOfMass=[0, 0.6, 0]),
            {"type": "ContactVolume", "fields": {"shape": "Box", "center": list(body_center), "size": list(body_size)}},
            comp("DriveController", canControl=False, wheels=[f"{name}/Wheels/{n}" for n, _ in wheels],
                 steeringWheels=2, rearWheelDrive=True, wheelRadius=0.5, suspensionRestLength=0.3,
                 engineForce=engine or mass * 4.0, brakeForce=brake or mass * 10.0, maxSpeed=max_speed,
                 maxReverseSpeed=15, maxSteerAngle=32, **({"rollingBrakeForce": rolling_brake} if rolling_brake else {})),
            {"type": "MinimapMarker", "fields": {"color": marker_color, "size": 1.4, "rotateWithNode": True}},
            sound,
            comp("Brake"),
        ],
        "children": [group("Wheels", wheel_nodes)] + list(children),
    }
