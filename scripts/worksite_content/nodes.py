"""Building blocks of generated content: nodes made of primitives, components, prefab instances.

Coordinates are metres, Y up, Z forward (north). Every function returns plain JSON-ready data in the
scene format (docs/scene-format.md), so what a module builds is exactly what the game loads.
"""

BUILDINGS = 8  # physics layer of solid scenery; the follow camera's line of sight treats it as blocking
VEHICLES = 9   # physics layer of the player's machines

# The palette most props share.
STEEL = "#3b3e44"
RUBBER = "#1d1e20"
GLASS = "#86b4cf"
CHROME = "#c9ccd1"
HIGHLIGHT = "#ffcc00"
HIGHLIGHT_GLOW = "#806600"


def comp(type_, **fields):
    return {"type": type_, "fields": fields}


def mat(color, emissive=None, unlit=False, smoothness=None, water=False):
    fields = {"color": color}
    if emissive:
        fields["emissive"] = emissive
    if unlit:
        fields["unlit"] = True
    if smoothness is not None:
        fields["smoothness"] = smoothness
    if water:
        fields["water"] = True
    return {"type": "RenderMaterial", "fields": fields}


def part(name, mesh, pos, scale, color, rot=(0, 0, 0), solid=False, shadows=True, **extra):
    """One visible primitive; `solid` makes it a blocking box on the buildings layer."""
    comps = [{"type": "MeshRenderer", "fields": {"mesh": mesh, "castShadows": shadows}}, mat(color, **extra)]
    node = {"name": name, "position": list(pos), "scale": list(scale), "components": comps}
    if rot != (0, 0, 0):
        node["rotation"] = list(rot)
    if solid:
        node["layer"] = BUILDINGS
        comps.append({"type": "ContactVolume", "fields": {"shape": "Box"}})
    return node


def group(name, children, pos=(0, 0, 0), rot=(0, 0, 0)):
    node = {"name": name, "position": list(pos), "children": children}
    if rot != (0, 0, 0):
        node["rotation"] = list(rot)
    return node


def joint(name, pos, rot, children, components=()):
    node = {"name": name, "position": list(pos), "rotation": list(rot), "children": children}
    if components:
        node["components"] = list(components)
    return node


def marker(color, size=1.2, kind=None):
    """A minimap marker component; `kind` ("pickup", "drop", "goal", "load") gives its shape and its
    line in the map's legend."""
    fields = {"color": color, "size": size}
    if kind:
        fields["kind"] = kind
    return {"type": "MinimapMarker", "fields": fields}


def trigger_box(size, center=None):
    fields = {"shape": "Box"}
    if center is not None:
        fields["center"] = list(center)
    fields["size"] = list(size)
    fields["isTrigger"] = True
    return {"type": "ContactVolume", "fields": fields}


def instance(prefab, name=None, pos=None, rot=None, active=None, overrides=None, components=(), children=()):
    """A placed prefab. `overrides` maps a path below the instance root ("." for the root) to what
    differs there; paths inside override values are paths of the file the instance is written in."""
    node = {"prefab": prefab}
    if name is not None:
        node["name"] = name
    if active is not None:
        node["active"] = active
    if pos is not None:
        node["position"] = list(pos)
    if rot is not None:
        node["rotation"] = list(rot)
    if overrides:
        node["overrides"] = overrides
    if components:
        node["components"] = list(components)
    if children:
        node["children"] = list(children)
    return node


def fields_of(type_, **fields):
    """An override entry that changes the named component's fields."""
    return {"components": [comp(type_, **fields)]}


def model(name, path, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), shadows=True, color="#ffffff", **extra):
    """A generated model (models/*.glb, worksite_content.models) drawn in its own colours; `color`
    tints it (white leaves it as built)."""
    fields = {"model": path, "castShadows": shadows}
    node = {"name": name, "position": list(pos), "components": [{"type": "MeshRenderer", "fields": fields}, mat(color, **extra)]}
    if rot != (0, 0, 0):
        node["rotation"] = list(rot)
    if scale != (1, 1, 1):
        node["scale"] = list(scale)
    return node


def solid(name, pos, size, rot=(0, 0, 0)):
    """An unseen blocking box on the buildings layer: the collider of a model or of an edge."""
    node = {"name": name, "layer": BUILDINGS, "position": list(pos),
            "components": [{"type": "ContactVolume", "fields": {"shape": "Box", "size": list(size)}}]}
    if rot != (0, 0, 0):
        node["rotation"] = list(rot)
    return node


def card_view(eye, at):
    """Where the level-selection card's picture of a level is taken from, when the default (above
    and behind the level's spawn point) would look at a wall: a "CardView" node at the eye, its child
    "At" at the point looked at, both relative to the level's root."""
    return {"name": "CardView", "position": list(eye),
            "children": [{"name": "At", "position": [a - e for a, e in zip(at, eye)]}]}
