"""The sounds a machine makes, fitted onto its root: the engine of its class (small, truck, tracked),
and under a child node "Sounds" the reversing beeper, the air brakes, a siren, the track clatter and the work
sounds that follow its moving parts (hydraulic whine, a drill, a winch, a bucket's scrape).

The engine stays the first SoundSource on the root, since the set-ups switch a vehicle's engine sound
by that component; everything else is an extra voice on the child nodes."""
from .nodes import comp

ENGINES = {"small": "sounds/engine_small.wav", "truck": "sounds/engine.wav", "tracked": "sounds/engine_tracked.wav"}
# Heard at full volume within a follow camera's distance, fading out across a town block.
NEAR, FAR = 9, 110
# The engine's voice for each class: idle and top pitch, idle, pulling and overrun volume.
CLASS = {
    "small": dict(idlePitch=0.85, topPitch=1.7, idleVolume=0.22, pullVolume=0.45, overrunVolume=0.16),
    "truck": dict(idlePitch=0.8, topPitch=1.55, idleVolume=0.25, pullVolume=0.5, overrunVolume=0.17),
    "tracked": dict(idlePitch=0.85, topPitch=1.35, idleVolume=0.28, pullVolume=0.55, overrunVolume=0.2),
}


def source(clip, volume, loop=True, near=NEAR, far=FAR, **fields):
    return {"type": "SoundSource", "fields": {"clip": clip, "loop": loop, "volume": volume, "spatialBlend": 1,
                                               "minDistance": near, "maxDistance": far, **fields}}


def work(name, root, clip, nodes, volume=0.35, rope=None, **fields):
    """A work sound under the machine: `clip` looping while the nodes (paths under the root) move."""
    motion = dict(nodes=[f"{root}/{n}" for n in nodes], volume=volume, **fields)
    if rope:
        motion["rope"] = f"{root}/{rope}"
    return {"name": name, "components": [source(clip, volume), comp("MotionSound", **motion)]}


def fit(machine, kind, beeper=True, air_brake=False, tracks=False, siren=False, works=()):
    """Fits the sounds onto the machine's root node (a dict, changed in place and returned). `works`
    are nodes made with `work`."""
    root = machine["name"]
    comps = machine.setdefault("components", [])
    engine = next((c for c in comps if c["type"] == "SoundSource"), None)
    if engine is None:
        engine = source(ENGINES[kind], 0.3, playOnAwake=True)
        comps.append(engine)
    engine["fields"].update(clip=ENGINES[kind], spatialBlend=1, minDistance=NEAR, maxDistance=FAR)
    kids = []
    fields = dict(CLASS[kind], engine=root)
    if beeper:
        kids.append({"name": "Beeper", "position": [0, 1.5, -2], "components": [source("sounds/beeper.wav", 0.18)]})
        fields["beeper"] = f"{root}/Sounds/Beeper"
    if air_brake:
        kids.append({"name": "AirBrake", "components": [source("sounds/air_brake.wav", 0.35, loop=False)]})
        fields["airBrake"] = f"{root}/Sounds/AirBrake"
    if siren:
        kids.append({"name": "Siren", "position": [0, 2.5, 1], "components": [source("sounds/siren.wav", 0.16)]})
        fields["siren"] = f"{root}/Sounds/Siren"
    if tracks:
        kids.append({"name": "Tracks", "components": [source("sounds/tracks.wav", 0.3)]})
        fields["tracks"] = f"{root}/Sounds/Tracks"
    kids.extend(works)
    if any(w["name"] == "Hydraulics" for w in works):
        fields["hydraulics"] = f"{root}/Sounds/Hydraulics"
    comps.append(comp("MachineSound", **fields))
    machine.setdefault("children", []).append({"name": "Sounds", "children": kids})
    return machine


def motors(machine, works):
    """Sounds for a machine without an engine of its own (the cranes on rails and towers)."""
    machine.setdefault("children", []).append({"name": "Sounds", "children": list(works)})
    return machine


def person(machine):
    """Footsteps on the person's own node."""
    machine["components"] += [source("sounds/step.wav", 0.45, loop=False, near=4, far=40), comp("Footsteps", stride=0.75)]
    return machine


def _hydraulics(root, nodes, volume=0.4):
    return work("Hydraulics", root, "sounds/hydraulics.wav", nodes, volume=volume, fullSpeed=30, minPitch=0.85, maxPitch=1.3)


def _excavator(m, kind="tracked"):
    r = m["name"]
    arm = ["Body", "Body/BoomJoint", "Body/BoomJoint/StickJoint", "Body/BoomJoint/StickJoint/BucketJoint"]
    scrape = work("Scrape", r, "sounds/scrape.wav", ["Body/BoomJoint/StickJoint/BucketJoint/Tip"] + arm[1:], volume=0.4,
                  fullSpeed=20, belowHeight=0.45, minPitch=0.9, maxPitch=1.15)
    return fit(m, kind, tracks=True, works=[_hydraulics(r, arm), scrape])


def _winch(root, rope, volume=0.3):
    return work("Winch", root, "sounds/winch.wav", [], volume=volume, rope=rope, fullSpeed=25, minPitch=0.8, maxPitch=1.2)


def clank(node, magnet=None):
    """The clank of the hook (or the load, for a magnet) as a load is taken."""
    fields = {"magnet": magnet} if magnet else {}
    node["components"] += [source("sounds/clank.wav", 0.5, loop=False), comp("TakeSound", **fields)]
    return node


def _gantry(m):
    clank(next(c for c in m["children"] if c.get("name") == "Hook"))
    return motors(m, [
        work("Winch", m["name"], "sounds/winch.wav", ["Bridge/Trolley/Rope"], volume=0.3, fullSpeed=25, minPitch=0.8,
             maxPitch=1.2),
        work("Travel", m["name"], "sounds/winch.wav", ["Bridge", "Bridge/Trolley"], volume=0.2, fullSpeed=40,
             minPitch=0.55, maxPitch=0.75)])


# What each machine prefab sounds like. The tractor keeps the sounds its own rules give it.
FITTINGS = {
    "prefabs/machines/Excavator.json": _excavator,
    "prefabs/machines/CutterExcavator.json": lambda m: fit(m, "tracked", tracks=True, works=[_hydraulics(
        m["name"], ["Body", "Body/BoomJoint", "Body/BoomJoint/StickJoint", "Body/BoomJoint/StickJoint/Cutter"])]),
    "prefabs/machines/CompactExcavator.json": lambda m: fit(m, "small", tracks=True, works=[_hydraulics(
        m["name"], ["Boom", "Boom/Stick", "Boom/Stick/Bucket"], 0.25)]),
    "prefabs/machines/Bulldozer.json": lambda m: fit(m, "tracked", tracks=True, works=[_hydraulics(
        m["name"], ["PushArms", "PushArms/Blade"])]),
    "prefabs/machines/DrillRig.json": lambda m: fit(m, "tracked", tracks=True, works=[
        _hydraulics(m["name"], ["Mast"]),
        work("Drill", m["name"], "sounds/drill.wav", ["Mast/Head"], volume=0.45, fullSpeed=15, minPitch=0.95, maxPitch=1.1)]),
    "prefabs/machines/Tipper.json": lambda m: fit(m, "truck", air_brake=True, works=[_hydraulics(m["name"], ["Hinge/Body"])]),
    "prefabs/machines/MobileCrane.json": lambda m: fit(m, "truck", air_brake=True, works=[
        _hydraulics(m["name"], ["Body", "Body/Boom", "Body/Boom/Sections/Arm2", "Body/Boom/Sections/Arm2/Arm3"]),
        _winch(m["name"], "Body/Boom/Sections/Arm2/Arm3/Tip")]),
    "prefabs/machines/MixerTruck.json": lambda m: fit(m, "truck", air_brake=True, works=[
        work("Pour", m["name"], "sounds/pouring.wav", [], volume=0.35, emitter=f"{m['name']}/ChuteMount/Chute/Trough/Stream"),
        _hydraulics(m["name"], ["ChuteMount/Chute"], 0.2)]),
    "prefabs/machines/RoadRoller.json": lambda m: fit(m, "small"),
    "prefabs/machines/GarbageTruck.json": lambda m: fit(m, "truck", air_brake=True, works=[
        work("Lift", m["name"], "sounds/garbage_lift.wav", ["Lifter"], volume=0.45, once=True)]),
    "prefabs/machines/FireTruck.json": lambda m: fit(m, "truck", air_brake=True, siren=True, works=[
        work("Water", m["name"], "sounds/water.wav", [], volume=0.4, emitter=f"{m['name']}/Cannon/Nozzle")]),
    "prefabs/machines/Bus.json": lambda m: fit(m, "truck", beeper=False, air_brake=True, works=[
        {"name": "Door", "position": [1.3, 1.2, 4.35], "components": [source("sounds/bus_door.wav", 0.45, loop=False)]}]),
    "prefabs/machines/Ambulance.json": lambda m: fit(m, "small", beeper=False, siren=True),
    "prefabs/machines/DeliveryTruck.json": lambda m: fit(m, "truck", beeper=False),
    "prefabs/machines/GantryCrane.json": _gantry,
    "prefabs/machines/JibCrane.json": lambda m: motors(m, [
        _winch(m["name"], "Rope"),
        work("Slew", m["name"], "sounds/winch.wav", ["Body", "Body/Rod"], volume=0.2, fullSpeed=20, minPitch=0.5, maxPitch=0.7)]),
    "prefabs/machines/SliderCrane.json": lambda m: motors(m, [_hydraulics(m["name"], ["Arm", "Arm/Extender"], 0.25)]),
    "prefabs/machines/Person.json": person,
    "prefabs/props/CraneHook.json": clank,
    "prefabs/props/HatchCover.json": lambda m: clank(m, magnet=m["name"]),
}


def fitted(prefab, machine):
    """The machine (or prop) with its sounds, or as it is when it has none."""
    make = FITTINGS.get(prefab)
    return make(machine) if make else machine


# The background of each level's place: the town's far traffic and its birds, or the wind of open
# country (the farm, the quay) with birds in it.
PLACES = {
    "town": ("sounds/town.wav", 0.16, 3.0, 8.0),
    "country": ("sounds/country.wav", 0.14, 1.8, 5.0),
}
LEVEL_PLACES = {8: "country", 13: "country"}


def with_ambient(level_node, number):
    """The level's root with its place's background under it (a child "Ambient")."""
    clip, volume, min_gap, max_gap = PLACES[LEVEL_PLACES.get(number, "town")]
    path = f"Levels/{level_node['name']}/Ambient"
    ambient = {"name": "Ambient", "children": [
        {"name": "Bed", "components": [{"type": "SoundSource", "fields": {"clip": clip, "loop": True, "volume": volume}}]},
        {"name": "Birds", "components": [{"type": "SoundSource", "fields": {"clip": "sounds/bird.wav", "volume": 0.08}}]},
    ], "components": [comp("AmbientSound", bed=f"{path}/Bed", calls=f"{path}/Birds", minGap=min_gap, maxGap=max_gap,
                           seed=number)]}
    level_node.setdefault("children", []).append(ambient)
    return level_node
