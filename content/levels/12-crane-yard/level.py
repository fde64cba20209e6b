"""Level 12, the crane yard: the mobile crane lifts the container from the yard and sets it down on
the flatbed truck's bed. The hook (AttachOnCollision) takes the container when it is lowered onto its
roof and lets it go when the container comes down into the bed's drop volume; a loading counter on
the bed shows it on the HUD and a trigger relay there ends the level once the container lies on the
bed. Positions are relative to the level's origin (level.json): the crane stands in the middle facing
north, the container lies to its front left, the truck waits to its front right."""
from worksite_content.machines import mobile_crane
from worksite_content.nodes import HIGHLIGHT, HIGHLIGHT_GLOW, comp, group, marker, part, trigger_box
from worksite_content.panels import canvas
from worksite_content.panels import crane as crane_panel
from worksite_content.props import crane_hook, flatbed_truck, guide_arrow, level_camera
from worksite_content.props import shipping_container, viewpoints

CRANE_AT = (0.0, 0.0, -4.0)
CONTAINER_AT = (-8.9, 0.0, -1.5)
TRUCK_AT = (8.9, 0.0, -0.2)
HOOK_ANCHOR = 1.05  # the rope's eye above the hook's point


def bed_drop_place(at):
    """Where the container goes, shown once the hook has it: a warm ring on the bed under a
    translucent column of light, both the bed's length, so it reads from the cab's height; while it is
    shown the HUD's edge arrow points to it."""
    return {**group("BedDropPlace", [
        part("Ring", "Cylinder", (0, 0.02, 0), (2.4, 0.04, 7.2), HIGHLIGHT, emissive=HIGHLIGHT_GLOW, shadows=False,
             unlit=True),
        part("Column", "Cylinder", (0, 1.6, 0), (2.0, 3.2, 6.6), "#ffd40040", emissive="#332a00", shadows=False,
             unlit=True),
    ], at), "active": False, "components": [comp("GuideTarget")]}


def build(level):
    L = level.name
    tip = mobile_crane.tip_local()
    hook_at = (CRANE_AT[0] + tip[0], tip[1] - mobile_crane.ROPE_LINKS * mobile_crane.LINK - HOOK_ANCHOR,
               CRANE_AT[2] + tip[2])
    bed = (TRUCK_AT[0], flatbed_truck.BED_TOP, TRUCK_AT[2] + flatbed_truck.BED_Z)
    panel = f"{L}/Panels/Crane"
    return {"name": L, "children": [
        mobile_crane.place(f"{L}/Hook", CRANE_AT),
        crane_hook.place(hook_at, parent=L, pick_tag="Container", drop_tag="BedDrop", arrow=f"{L}/ContainerArrow",
                         drop=f"{L}/BedDropPlace", rope_top=f"{L}/Crane/{mobile_crane.TIP}",
                         sway_label=f"{panel}/SwayAid/Label"),
        shipping_container.place(CONTAINER_AT, name="Container"),
        guide_arrow.place("ContainerArrow", (CONTAINER_AT[0], 5.6, CONTAINER_AT[2])),
        flatbed_truck.place(TRUCK_AT, name="Truck"),
        # The container is let go when it comes down to within 0.9 m of the bed.
        {"name": "BedDrop", "tag": "BedDrop", "position": [bed[0], bed[1] + 0.45, bed[2]],
         "components": [trigger_box((3.2, 0.9, 7.6))]},
        bed_drop_place(bed),
        # Only a container standing on the bed is in: the check reaches 0.6 m above it, so one carried
        # over the truck at any height a player would swing it is not counted yet.
        {"name": "BedCheck", "position": [bed[0], bed[1] + 0.3, bed[2]], "components": [
            trigger_box((2.4, 0.6, 7.2)),
            comp("LoadingObjects", objectName="Container", counterText=f"{panel}/Counter",
                 label="Containers on the truck:", goal=1),
            comp("TriggerContactRelay", useTag=True, otherTag="Container", contactCase="Stay"),
            marker("#2f9bff", 1.3, kind="drop"),
        ]},
        {"name": "Aids", "components": [
            comp("HookDepthLine", hook=f"{L}/Hook", line=f"{L}/Aids/DepthLine", readout=f"{panel}/Depth",
                 stateText=f"{panel}/DepthAid/Label", groundMask=[0, 8]),
        ], "children": [
            part("DepthLine", "Cylinder", (0, 0, 0), (0.07, 1, 0.07), HIGHLIGHT, shadows=False,
                 emissive=HIGHLIGHT_GLOW, unlit=True),
        ]},
        level_camera.place(L, "Crane/Body/CameraTarget", name="CraneCam", distance=22, height=2.5, Angle=30,
                           smooth=0.5),
        viewpoints.place(0, 0),
        # The crane works from where it stands (the container and the truck are both in the boom's
        # reach), so the yard shows no wheel or pedals: only the crane's own controls.
        {"name": "Setup", "components": [comp("Level2and4AI", Vehicle=f"{L}/Crane", Vehiclecam=f"{L}/CraneCam",
                                              VehicleControls=panel, ExcControls=panel)]},
        canvas([crane_panel.place(f"{L}/CraneCam", f"{L}/Aids", f"{L}/Hook")]),
    ]}
