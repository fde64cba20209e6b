"""The fuel gauge of a driving level, at the top left under the pause button: a quarter dial from F (the needle up) to E
(turned 80 degrees to the left), its last quarter marked red (past 60 degrees the gauge pulses), the
needle (Petrol), the range mark that says whether the fuel left reaches the destination (FuelRange:
green when it does, red when it would run dry on the way; hidden when the level gives no route) and
the trip clock under the dial, labelled as such with a clock sign (it runs faster than the level's
own time, which the results panel shows as "Your time", so the two are never read as one clock). The
level fills in the vehicle (`car`), the route and what reaching the destination is bound to."""
import math

from ..nodes import comp, instance
from . import ui_rect

PREFAB = "prefabs/panels/FuelGauge.json"
HUB = (150, 34)   # the needle's pivot inside the dial, reference pixels from its bottom-left corner
PANEL = "#1c2532d9"
WARN = "#f26b1b"


def image(name, color, size, pivot, angle=0, offset=HUB):
    node = {"name": name, "components": [
        ui_rect(anchorMin=[0, 0], anchorMax=[0, 0], pivot=list(pivot), size=list(size), offset=list(offset)),
        {"type": "UiImage", "fields": {"color": color, "raycastTarget": False}}]}
    if angle:
        node["rotation"] = [0, 0, angle]
    return node


def text(name, words, at, size=22, color="#ffffff"):
    return {"name": name, "components": [
        ui_rect(anchorMin=[0, 0], anchorMax=[0, 0], size=[60, 30], offset=list(at)),
        {"type": "UiText", "fields": {"text": words, "fontSize": size, "color": color}}]}


def on_dial(angle, radius):
    """A point of the dial at `angle` degrees to the left of straight up."""
    a = math.radians(angle)
    return (round(HUB[0] - radius * math.sin(a), 1), round(HUB[1] + radius * math.cos(a), 1))


def build():
    ticks = []
    for a in range(0, 81, 10):
        h = 18 if a % 40 == 0 else 12
        ticks.append(image(f"Tick{a}", WARN if a >= 60 else "#e8e4d0", (6, h), (0.5, round(-100 / h, 4)), a))
    dial = {"name": "Gauge", "components": [
        ui_rect(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0.5, 0.5], size=[230, 170], offset=[139, -211]),
        {"type": "UiImage", "fields": {"color": PANEL, "raycastTarget": False}},
    ], "children": [
        *ticks,
        text("F", "F", on_dial(0, 132), 24),
        text("E", "E", on_dial(86, 128), 24, WARN),
        text("Label", "FUEL", (64, 22), 18, "#f2b61b"),
        image("RangeMark", "#4fc76b", (12, 22), (0.5, -72 / 22)),
        image("Needle", "#f26b1b", (8, 96), (0.5, 0.08)),
        image("Hub", "#e8e4d0", (18, 18), (0.5, 0.5)),
    ]}
    clock = {"name": "TripClock", "components": [
        ui_rect(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0.5, 0.5], size=[230, 40], offset=[139, -322]),
        {"type": "UiImage", "fields": {"color": PANEL, "raycastTarget": False}},
    ], "children": [
        {"name": "Label", "components": [
            ui_rect(anchorMin=[0, 0], anchorMax=[0.4, 1], size=[0, 0]),
            {"type": "UiText", "fields": {"text": "\u25f7 TRIP", "fontSize": 18, "color": "#f2b61b"}}]},
        {"name": "Text", "components": [
            ui_rect(anchorMin=[0.38, 0], anchorMax=[1, 1], size=[0, 0]),
            {"type": "UiText", "fields": {"text": "00:00:00", "fontSize": 24, "color": "#ffffff"}}]}]}
    return {"name": "FuelGauge", "components": [
        ui_rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0]),
        comp("Petrol", FuelNeedle="FuelGauge/Gauge/Needle", time="FuelGauge/TripClock/Text"),
        comp("FuelRange", petrol="FuelGauge", mark="FuelGauge/Gauge/RangeMark"),
    ], "children": [dial, clock]}


def place(at, car, factor, route=(), on_fuel_end=()):
    """The gauge at the path `at` (in the file it is written in; its last part names it) for the
    vehicle whose body is at `car`; `factor` sets how fast the needle turns (Petrol). `route` lists
    waypoint paths ending at the destination, for the range mark."""
    petrol = {"car": car, "factor": factor}
    if on_fuel_end:
        petrol["onFuelEnd"] = list(on_fuel_end)
    overrides = {".": {"components": [comp("Petrol", **petrol), comp("FuelRange", route=list(route))]}}
    if not route:
        overrides["Gauge/RangeMark"] = {"active": False}
    return instance(PREFAB, name=at.rsplit("/", 1)[-1], overrides=overrides)
