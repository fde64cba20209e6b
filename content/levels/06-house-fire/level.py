"""Level 6, house fire: the fire truck parked at the fire house (Town/ParkedFireTruck, which level6ai
hands over) drives up to the north ring road and east to the burning house; in the fire scene's ring
Waterflow stops it, turns its cannon on the fire and sprays until the fire is out. The play scene's
paths (the truck, its cannon, the play camera) are bound in level.json. Town coordinates."""
from worksite_content.nodes import BUILDINGS, card_view, comp, group, marker, part, trigger_box
from worksite_content.panels import canvas, driving, instruction, parking_brake
from worksite_content.props import guide_arrow, highlight_ring

HOUSE = (18, 0, 103)
SCENE = (22.5, 0, 116.5)  # its east edge stops the truck in front of the house
BRICK = "#a9543a"
ROOF = "#7a3b2e"
SOOT = "#2a2526"
EMBER = "#ff7a1a"


def burning_house():
    w, d, h = 9.0, 8.0, 4.6
    kids = [
        part("Walls", "Box", (0, h / 2, 0), (w, h, d), BRICK, solid=True),
        part("Roof", "Wedge", (0, h + 0.9, d / 4), (w + 0.4, 1.8, d / 2 + 0.2), ROOF),
        part("RoofBack", "Wedge", (0, h + 0.9, -d / 4), (w + 0.4, 1.8, d / 2 + 0.2), ROOF, rot=(0, 180, 0)),
        part("Door", "Box", (0, 1.1, d / 2 + 0.03), (1.1, 2.2, 0.08), "#4a3424"),
        part("Soot", "Box", (-w / 4, h * 0.85, d / 2 + 0.04), (2.6, 1.4, 0.02), SOOT, shadows=False),
        part("SootR", "Box", (w / 4, h * 0.8, d / 2 + 0.04), (2.2, 1.2, 0.02), SOOT, shadows=False),
    ]
    for side, x in (("L", -w / 4), ("R", w / 4)):
        kids.append(part(f"Window{side}", "Box", (x, h * 0.6, d / 2 + 0.05), (1.3, 1.1, 0.04), "#ffb347",
                         emissive="#d0601a"))
    kids.append(part("Hole", "Box", (-1.5, h + 0.9, d / 4 + 0.6), (2.0, 0.3, 1.6), SOOT, rot=(24, 0, 0)))
    return group("BurningHouse", kids, HOUSE)


def fire():
    """Flames through the roof and the front, smoke above them and an orange glow; water weakens it
    (Blaze) until Waterflow puts it out. Its trigger box catches the water drops."""
    return {"name": "Fire", "layer": 10, "position": [HOUSE[0], 0, HOUSE[2] + 2.6], "components": [
        trigger_box((10, 8, 5), center=(0, 4, 0)),
        comp("Blaze", flames="Level6/Fire/Flames", smoke="Level6/Fire/Smoke", glow="Level6/Fire/Glow",
             hitsToDouse=420, minStrength=0.12),
    ], "children": [
        {"name": "Flames", "position": [-1.2, 4.6, -1.5], "rotation": [-90, 0, 0], "components": [
            comp("ParticleEmitter", emitting=True, maxParticles=260, rate=110, speed=2.6, spread=38, lifetime=1.1,
                 gravity=-0.45, size=0.75, color=EMBER, collide=False)]},
        {"name": "Smoke", "position": [-1.0, 6.6, -1.8], "rotation": [-90, 0, 0], "components": [
            comp("ParticleEmitter", emitting=True, maxParticles=160, rate=22, speed=1.8, spread=18, lifetime=5,
                 gravity=-0.22, size=1.4, color="#5b5b60", collide=False)]},
        {"name": "Glow", "position": [0, 3.5, 0.5], "components": [
            comp("LightSource", type="Point", color="#ff8a3a", intensity=3, range=14)]},
    ]}


def build(level):
    L = level.name
    return {"name": L, "children": [
        card_view((-57, 8, 90), (-66, 1.5, 74)),
        burning_house(),
        fire(),
        {"name": "FireLookAt", "position": [HOUSE[0] - 1, 3.6, HOUSE[2] + 4.2]},
        {"name": "FireScene", "position": list(SCENE), "components": [
            trigger_box((3, 4, 18), center=(0, 2, 0)), marker("#d62828", 1.8, kind="goal"),  # across the road and the kerb
            comp("Waterflow", fire=f"{L}/Fire", AnimationCamera=f"{L}/SceneCamera", fireLookAt=f"{L}/FireLookAt"),
        ], "children": [
            highlight_ring.place((-4, 0, 0), name="Ring", size=7),
            guide_arrow.place("Arrow", (-4, 6, 0)),
        ]},
        {"name": "SceneCamera", "active": False, "position": [31, 8.5, 135], "rotation": [14, 214, 0],
         "components": [comp("Camera", fieldOfView=55, depth=5, farClipPlane=600)]},
        {"name": "Setup", "components": [comp("level6ai", TakeVictumHouseInst=f"{L}/Panels/TakeVictumHouseInst",
                                              VehicleControls=f"{L}/Panels/Driving")]},
        canvas([
            driving.place(children=[parking_brake.place(None, active=True)],
                          components=[driving.hidden_while_not_drivable(f"{L}/Panels/Driving", extra=[f"{L}/Panels/Driving/ParkingBrake"])]),
            instruction.place("TakeVictumHouseInst"),
        ]),
    ]}
