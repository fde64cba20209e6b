"""Level 4, street light: a checkpoint chain leads the excavator to the street light, which stands at
the kerb in the narrow gap between two parked cars. The bucket must go in between them to dig it out,
and the drop truck waits on the other side of the street from level 2's, so the light is swung over
the parked car to the right and laid on its bed. The cars are solid: a machine that knocks into them
loses the level's clean star. Positions are relative to the level's origin (level.json)."""
from worksite_content.machines import excavator
from worksite_content.nodes import VEHICLES, comp, group, marker, part
from worksite_content.props import car, checkpoint, drop_truck, guide_arrow, pointer_arrow

LIGHT_Z = 27.2
# Parked along the kerb, nose to tail across the street's end: the light stands in the 1.7 m gap
# between the middle two.
PARKED = [("CarLeft", -2.9, "#c23b3b"), ("CarRight", 2.9, "#3b7bc2"), ("CarFarLeft", -7.4, "#e0c040")]
from worksite_content.setups import excavator as excavator_setup


def street_light():
    return {
        "name": "StreetLight", "tag": "StreetLight", "position": [0, 0, LIGHT_Z],
        "components": [
            {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, 1.5, 0], "size": [0.9, 3.0, 0.9]}},
            marker("#ffd84a", kind="pickup"),
        ],
        "children": [
            part("Base", "Cylinder", (0, 0.2, 0), (0.6, 0.4, 0.6), "#50555c"),
            part("Pole", "Cylinder", (0, 2.6, 0), (0.2, 5.2, 0.2), "#50555c"),
            part("Arm", "Box", (0, 5.1, 0.5), (0.16, 0.12, 1.1), "#50555c"),
            part("Lamp", "Box", (0, 5.0, 1.0), (0.45, 0.18, 0.7), "#e8e2c8", emissive="#8a7a40"),
        ],
    }


def parked_car(name, x, colour):
    """A hatchback parked across the view (along X), solid on the vehicles layer."""
    return {"name": name, "layer": VEHICLES, "position": [x, 0, LIGHT_Z], "rotation": [0, 90, 0], "components": [
        {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, 0.75, 0], "size": [1.8, 1.5, 4.15]}}],
        "children": car.body(colour)}


def build(level):
    L = level.name
    gates = [checkpoint.place(f"CP{i}", (0, 1.5, z)) for i, z in enumerate((8, 15))]
    return {"name": L, "children": [
        excavator.place(dict(Lamp=f"{L}/StreetLight", LampDropPoint=f"{L}/DropTruck/DropPlace",
                             arrow_sign_2=f"{L}/LightArrow"),
                        children=[pointer_arrow.place((0, 4.8, -1.2))]),
        street_light(),
        # The patch of bare ground at the light's foot stays where it stood when the light is dug out.
        part("Bent", "Box", (0, 0.02, 28.1), (0.8, 0.04, 1.4), "#7a6a58", shadows=False),
        *[parked_car(name, x, colour) for name, x, colour in PARKED],
        guide_arrow.place("LightArrow", (0, 7.0, LIGHT_Z)),
        drop_truck.place((6.5, 0, 22.0)),
        group("Route", gates),
        {"name": "Chain", "components": [comp("CheckpointController", CheckpointsList=[f"{L}/Route/CP0", f"{L}/Route/CP1"],
                                              Arrow=f"{L}/Excavator/Pointer")]},
        *excavator_setup.place(L, site=(0, 20)),
    ]}
