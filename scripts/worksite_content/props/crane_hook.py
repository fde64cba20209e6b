"""A crane's hook block at the end of its rope: a solid block, the pick trigger under the hook and the
drop trigger (off until a load is carried), the attacher (AttachOnCollision) and the sway damper. The
level names what it picks, where it drops and the guidance it shows with `place`."""
from ..nodes import CHROME, comp, instance, part

PREFAB = "prefabs/props/CraneHook.json"
YELLOW = "#f2b61b"
DARK = "#3b3e44"


def trigger(name, enabled=True):
    volume = {"type": "ContactVolume", "fields": {"shape": "Sphere", "radius": 0.3, "isTrigger": True}}
    if not enabled:
        volume["enabled"] = False
    return {"name": name, "position": [0, -0.05, 0], "components": [volume]}


def build():
    root = "CraneHook"
    return {
        "name": root, "tag": "Hook",
        "components": [
            comp("PhysicsBody", mass=150, drag=0.05, angularDrag=6),
            {"type": "ContactVolume", "fields": {"shape": "Box", "center": [0, 0.55, 0], "size": [0.6, 0.9, 0.5]}},
            comp("AttachOnCollision", ropend=root, newtag="Carried", oldtag=True, add_rigidbody=False,
                 addnew_rigidboy=True, newparent=True, disbale_colliders=False, change_layer=False,
                 pick_collider=f"{root}/Pick", drop_collider=f"{root}/Drop"),
            comp("SwayDamper", body=root, damping=1.5),
        ],
        "children": [
            trigger("Pick"),
            trigger("Drop", enabled=False),
            part("Block", "Box", (0, 0.6, 0), (0.62, 0.7, 0.46), YELLOW),
            part("Stripe", "Box", (0, 0.6, 0), (0.64, 0.16, 0.48), DARK),
            part("SheaveL", "Cylinder", (-0.2, 0.95, 0), (0.5, 0.1, 0.5), DARK, rot=(0, 0, 90)),
            part("SheaveR", "Cylinder", (0.2, 0.95, 0), (0.5, 0.1, 0.5), DARK, rot=(0, 0, 90)),
            part("Shank", "Cylinder", (0, 0.18, 0), (0.14, 0.3, 0.14), CHROME),
            part("Bowl", "Cylinder", (0, 0.02, 0.08), (0.36, 0.09, 0.36), CHROME, rot=(90, 0, 0)),
            part("Point", "Cone", (0, 0.12, 0.22), (0.1, 0.2, 0.1), CHROME),
        ],
    }


def place(pos, parent, pick_tag, drop_tag, arrow, drop, rope_top, sway_label, name="Hook"):
    """The hook at `pos`, giving loads back to `parent` (the frame its drop volumes sit in), with the
    guidance `arrow` hidden and `drop` shown while carrying; the sway damper measures against
    `rope_top`. Paths are paths of the placing file."""
    return instance(PREFAB, name=name, pos=pos, overrides={".": {"components": [
        comp("AttachOnCollision", parent=parent, tagToAttach=pick_tag, droptag=drop_tag, arrow=arrow, drop=drop),
        comp("SwayDamper", anchor=rope_top, stateText=sway_label),
    ]}})
