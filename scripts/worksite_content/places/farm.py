"""The farm in the town's south-west corner (level 8 plays in it): the farmyard with the barn, the
silo and hay bales, the track north to the field gate between a ploughed field and a field of
crops, and hedgerows round the fields. The barn, the silo, the bales and the hedgerows are solid."""
from ..models import farm
from ..nodes import group, model, part, solid

AT = (-160, 0, -160)
FIELDS_Z = 10.0          # the fields' and the track's middle, from the farm's origin
HEDGE_X = 27.5           # the hedgerows along the fields' long sides
GATE_Z = 27.0            # the field gate's fence line (the level's gate prop stands on it)
GRAVEL = "#9a9384"


def hedgerows():
    """Hedges in 6 m runs: up both long sides of the fields and across their north end from the
    gate's fence to the corners, each run with its own collider."""
    kids = []
    for side, tag in ((-1, "W"), (1, "E")):
        for k in range(6):
            z = -4 + k * 6
            kids.append(model(f"Hedge{tag}{k}", farm.HEDGE, (side * HEDGE_X, 0, z), rot=(0, 90, 0)))
        kids.append(solid(f"HedgeSolid{tag}", (side * HEDGE_X, 0.8, 11), (1.4, 1.6, 36)))
        for k, x in enumerate((17.5, 23.5)):
            kids.append(model(f"HedgeN{tag}{k}", farm.HEDGE, (side * x, 0, GATE_Z + 0.6)))
        kids.append(solid(f"HedgeSolidN{tag}", (side * 20.5, 0.8, GATE_Z + 0.6), (12.5, 1.6, 1.4)))
    return group("Hedgerows", kids)


def yard():
    """The yard behind the fields: gravel, the barn facing the track, the silo, bales by the barn."""
    barn_at, silo_at = (-12, 0, -14), (6, 0, -16)
    bales = [(-22.5, 0, -6.5), (-20.9, 0, -6.5), (-21.7, 1.35, -6.5), (9.5, 0, -6.0)]
    kids = [
        part("Gravel", "Box", (-4, 0.025, -13), (34, 0.05, 16), GRAVEL, shadows=False),
        model("Barn", farm.BARN, barn_at),
        solid("BarnBody", (barn_at[0], 3.0, barn_at[2]), (farm.BARN_SIZE[0], 6.0, farm.BARN_SIZE[2])),
        model("Silo", farm.SILO, silo_at),
        solid("SiloBody", (silo_at[0], 6.5, silo_at[2]), (5.0, 13.0, 5.0)),
    ]
    for i, p in enumerate(bales):
        kids.append(model(f"Bale{i}", farm.BALE, p, rot=(0, 90 if i == 3 else 0, 0)))
    kids.append(solid("BalesWest", (-21.7, 1.4, -6.5), (4.6, 2.8, 1.6)))
    kids.append(solid("BaleEast", (9.5, 0.75, -6.0), (1.6, 1.5, 1.3)))
    return group("Yard", kids)


def build():
    return group("Farm", [
        model("Fields", farm.FIELDS, (0, 0, FIELDS_Z), shadows=False),
        hedgerows(),
        yard(),
    ], AT)
