"""The fuel gauge and trip clock of a driving level, under the pause button at the top left: a dial
whose needle turns from F (straight up) over the green, yellow and red marks to E, 80 degrees on, and
the clock beside it. The level adds the Petrol component that turns the needle and fails the level
when it reaches E (`place(car=...)`). The needle's parent, the dial, is what pulses when fuel runs low."""
from ..nodes import comp, instance
from . import ui_rect

PREFAB = "prefabs/panels/FuelGauge.json"
PANEL = "#1c2532d9"


def text(name, value, size, offset, color="#ffffff", box=(60, 30)):
    return {"name": name, "components": [
        ui_rect(anchorMin=[0, 0], anchorMax=[0, 0], pivot=[0.5, 0.5], size=list(box), offset=offset),
        {"type": "UiText", "fields": {"text": value, "fontSize": size, "color": color}}]}


def tick(i, angle, color):
    """A mark on the dial at `angle` degrees from F, sitting on the needle's circle."""
    return {"name": f"Tick{i}", "components": [
        ui_rect(anchorMin=[0, 0], anchorMax=[0, 0], pivot=[0.5, -5.2], size=[10, 16], offset=[150, 30]),
        {"type": "UiImage", "fields": {"color": color}}], "rotation": [0, 0, angle]}


def build():
    marks = [(0, "#3ddc84"), (20, "#3ddc84"), (40, "#ffd400"), (60, "#ff8a00"), (80, "#d62828")]
    dial = {"name": "Dial", "components": [
        ui_rect(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0.5, 0.5], size=[230, 150], offset=[135, -191]),
        {"type": "UiImage", "fields": {"color": PANEL}}], "children": [
        label_at("Title", "FUEL", 20, [52, 130], "#f2b61b"),
        *[tick(i, a, c) for i, (a, c) in enumerate(marks)],
        text("Full", "F", 22, [180, 124]),
        text("Empty", "E", 22, [52, 52], "#ff6b5b"),
        {"name": "Needle", "components": [
            ui_rect(anchorMin=[0, 0], anchorMax=[0, 0], pivot=[0.5, 0], size=[8, 84], offset=[150, 30]),
            {"type": "UiImage", "fields": {"color": "#f26b1b"}}]},
        {"name": "Hub", "components": [
            ui_rect(anchorMin=[0, 0], anchorMax=[0, 0], pivot=[0.5, 0.5], size=[20, 20], offset=[150, 30]),
            {"type": "UiImage", "fields": {"color": "#e8e4d0"}}]},
        text("Clock", "00:00:00", 20, [190, 14], "#e8e4d0", box=(90, 24)),
    ]}
    return {"name": "Fuel", "components": [ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0])],
            "children": [dial]}


def label_at(name, value, size, offset, color):
    return text(name, value, size, offset, color, box=(90, 26))


def place(at, car, factor):
    """The gauge placed at the path `at` (in the file it is written in), for the vehicle whose
    PhysicsBody is at `car`; `factor` sets how fast the needle turns for a given speed."""
    return instance(PREFAB, name=at.rsplit("/", 1)[-1], components=[comp(
        "Petrol", FuelNeedle=f"{at}/Dial/Needle", time=f"{at}/Dial/Clock", car=car, factor=factor)])
