"""Pieces for floor plans that only the minimap sees: a 1 x 1 m square that faces up and has no
underside, so from any camera below it (every camera but the map's) it is not drawn at all."""
from ..meshes import Mesh

TILE = "models/map/tile.glb"


def tile():
    m = Mesh()
    m.box((0, 0, 0), (1, 0, 1), "#ffffff", faces="+y")
    return m


MODELS = {TILE: tile}
