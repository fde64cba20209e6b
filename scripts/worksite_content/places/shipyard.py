"""The shipyard quay on the town's north shore: the quay with its crane rails, bollards along the
edge, a cargo ship moored alongside, container stacks and a quay crane at the west end; and the
shore itself, the sea out to the horizon with a stone embankment where the grass meets the water.
The quay's and the shore's edges are solid, so nothing drives or falls into the water."""
from ..models import harbour
from ..nodes import group, model, part, solid

AT = (0, 0, 222)             # the quay's middle
SHORE_Z = AT[2] + harbour.QUAY_DEPTH / 2   # where land ends
SEA_Y = harbour.WATER_Y
WATER = "#2f6f95"
STONE = "#8f8677"
CONTAINER_COLOURS = ["#2f6fb0", "#c0432f", "#3f8f4f", "#d98c1f", "#6b7078", "#7a3b8f"]


def quay_crane(name, x, z):
    """A level-luffing harbour crane standing on the rails: a portal, a turning house and a jib out
    over the water."""
    red, white, dark = "#d62828", "#f4f4f0", "#3b3e44"
    kids = []
    for i, (dx, dz) in enumerate(((-3, -7.5), (3, -7.5), (-3, 7.5), (3, 7.5))):
        kids.append(part(f"Leg{i}", "Box", (dx, 4.0, dz), (0.8, 8.0, 0.8), red))
        kids.append(part(f"Bogie{i}", "Box", (dx, 0.45, dz), (2.2, 0.7, 0.9), dark))
    kids += [part("Portal", "Box", (0, 8.4, 0), (7.0, 1.0, 16.0), red),
             part("Slew", "Cylinder", (0, 9.2, 0), (4.0, 0.6, 4.0), dark),
             part("House", "Box", (0, 11.0, -1.0), (4.0, 3.0, 6.0), white),
             part("Window", "Box", (0, 11.4, 2.02), (3.0, 1.0, 0.05), "#4a6a80", emissive="#10202a"),
             part("Tower", "Box", (0, 15.5, 0.5), (1.0, 6.0, 1.0), red),
             part("Jib", "Box", (0, 16.5, 12.0), (0.9, 0.9, 24.0), red, rot=(-8, 0, 0)),
             part("Counterweight", "Box", (0, 12.0, -4.8), (3.0, 2.0, 1.6), dark)]
    return group(name, kids, (x, harbour.QUAY_TOP, z))


def containers():
    """Two stacks of containers at the quay's west end, three long and two high."""
    kids, k = [], 0
    for sx, sz in ((-52.0, -4.0), (-52.0, -7.0)):
        for i in range(3):
            for j in range(2 if (i + int(sz)) % 2 == 0 else 1):
                kids.append(part(f"Container{k}", "Box", (sx + i * 6.3, harbour.QUAY_TOP + 1.3 + j * 2.6, sz),
                                 (6.0, 2.6, 2.45), CONTAINER_COLOURS[k % len(CONTAINER_COLOURS)]))
                k += 1
    kids.append(solid("Stack", (-45.7, harbour.QUAY_TOP + 2.6, -5.5), (18.6, 5.2, 5.5)))
    return group("Containers", kids)


def build():
    x, _, z = AT
    half = harbour.QUAY_DEPTH / 2
    bollards = [model(f"Bollard{i}", harbour.BOLLARD, (-55 + i * 10, harbour.QUAY_TOP, half - 0.8)) for i in range(12)]
    return group("Shipyard", [
        model("Quay", harbour.QUAY),
        solid("QuayBody", (0, harbour.QUAY_TOP / 2, 0), (harbour.QUAY_LENGTH, harbour.QUAY_TOP, harbour.QUAY_DEPTH)),
        group("Bollards", bollards),
        model("Ship", harbour.SHIP, (76, SEA_Y, half + 8.2)),  # east of the level's cameras, which look from the sea
        containers(),
        quay_crane("QuayCrane", -34, -2),
    ], (x, 0, z))


def _sea():
    """The sea: one plane of water out into the fog. Nothing stands on it to shadow it, so it takes
    no shadows (the variant that looks them up would cost every pixel of the horizon)."""
    sea = part("Sea", "Plane", (0, SEA_Y, SHORE_Z + 400), (1600, 1, 800), WATER, shadows=False, smoothness=0.85, water=True)
    sea["components"][0]["fields"]["receiveShadows"] = False
    return sea


def shore():
    """The sea north of the shore line, out into the fog, the embankment either side of the quay, and
    the edge: an unseen wall along the whole shore (the town's solid ground runs on under the water)."""
    half_quay = harbour.QUAY_LENGTH / 2
    bank = 800 - half_quay
    return group("Shore", [
        _sea(),
        part("BankWest", "Wedge", (-half_quay - bank / 2, SEA_Y / 2 - 0.3, SHORE_Z + 1.5), (bank, 1.2, 3), STONE, shadows=False),
        part("BankEast", "Wedge", (half_quay + bank / 2, SEA_Y / 2 - 0.3, SHORE_Z + 1.5), (bank, 1.2, 3), STONE, shadows=False),
        solid("ShoreEdge", (0, -1.0, SHORE_Z + 0.6), (600, 6.0, 0.6)),
    ])
