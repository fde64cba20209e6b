"""Level 4, street light: a checkpoint chain leads the excavator to the street light, which stands at
the kerb in the narrow gap between two parked cars. The bucket must go in between them to dig it
out, and the light is swung over the parked car on the left to the drop truck's bed. The cars are
solid: a machine that knocks into them loses the level's clean star. Positions are relative to the
level's origin (level.json)."""
from worksite_content.machines import excavator
from worksite_content.models import site as site_models
from worksite_content.nodes import VEHICLES, comp, group, marker, part
from worksite_content.places import site
from worksite_content.props import car, checkpoint, drop_truck, guide_arrow, pointer_arrow
from worksite_content.setups import excavator as excavator_setup

LIGHT_Z = 27.2
# Parked nose to tail across the site, the light in the 1.7 m gap between them.
PARKED = [("CarLeft", -2.9, "#c23b3b"), ("CarRight", 2.9, "#3b7bc2")]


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


def roadside_site():
    """Roadworks round the old light: a line of barriers with cones either side of the way from the
    street, then the fenced site with its gate in the south fence, a green cabin on the east side, a
    heap of sand and one of spoil, and an orange skip in the far west corner."""
    W, S, N = 12.25, 17.0, 38.0
    return site.place([
        site.barriers("BarriersWest", (-4.8, 3.0), (-4.8, 13.0)),
        site.barriers("BarriersEast", (4.8, 3.0), (4.8, 13.0)),
        site.cones("Cones", [(-4.8, 1.6), (4.8, 1.6), (-4.8, 14.6), (4.8, 14.6)]),
        site.fence("FenceSouth", (-W, S), (W, S), gaps=[(8.0, 16.5)]),
        site.fence("FenceNorth", (-W, N), (W, N)),
        site.fence("FenceWest", (-W, S), (-W, N)),
        site.fence("FenceEast", (W, S), (W, N)),
        site.cabin((10.0, 0, 31.0), -90, site_models.CABIN_GREEN),
        site.heap("Sand", (8.6, 0, 21.0), site_models.SAND, size=2.8, height=1.2),
        site.heap("Spoil", (-9.4, 0, 35.0)),
        site.skip((-3.5, 0, 35.8), 0, site_models.SKIP_ORANGE),
    ])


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
        drop_truck.place((-6.5, 0, 22.0)),
        roadside_site(),
        group("Route", gates),
        {"name": "Chain", "components": [comp("CheckpointController", CheckpointsList=[f"{L}/Route/CP0", f"{L}/Route/CP1"],
                                              Arrow=f"{L}/Excavator/Pointer")]},
        *excavator_setup.place(L, site=(0, 20)),
    ]}
