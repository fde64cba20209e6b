"""Every machine panel the content scripts generate follows the control language
(docs/controls-design.md): the two buttons of a pair are read from what they send (the axis and sign
of a hold button, the key of a key button) and where they sit, and the one that lowers, closes,
retracts or turns left is on the left or at the bottom; every machine button has an icon, a thumb's
size and room round it."""
import json
import sys
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
PANELS = ROOT / "content" / "prefabs" / "panels"
sys.path.insert(0, str(ROOT / "scripts"))
sys.dont_write_bytecode = True
from worksite_content.panels.excavator import FIRST, SECOND  # noqa: E402

MIN_SIZE, MIN_GAP = 83, 8  # at the 720-high reference canvas: 11.5 % of the shorter side, 8 px apart
SENDS = ("OnScreenHoldButton", "OnScreenKeyButton")


def fields(node, type_):
    for c in node.get("components", []):
        if c.get("type") == type_:
            return c.get("fields", {})
    return None


def machine_buttons(node, path=""):
    """(path, node, parent path) of every button of a machine's own controls (the ones the player may
    arrange as its "tools" or "cab" group) that works a part while held, in a panel tree; the
    pallet jack's fork buttons (held through their pointer events) count too."""
    here = f"{path}/{node['name']}" if path else node["name"]
    for child in node.get("children", []):
        cp = f"{here}/{child['name']}"
        slot = fields(child, "ControlSlot")
        works = any(fields(child, t) is not None for t in SENDS) or fields(child, "UiIcon") is not None
        if works and (slot or {}).get("group") in ("tools", "cab"):
            yield cp, child, here
        yield from machine_buttons(child, here)


def box(node):
    r = fields(node, "UiRect")
    (w, h), (x, y), pivot = r["size"], r["offset"], r.get("pivot", [0.5, 0.5])
    return x - pivot[0] * w, y - pivot[1] * h, w, h


def binding(node):
    hold = fields(node, "OnScreenHoldButton")
    if hold is not None:
        return hold["axis"], hold.get("value", 1)
    key = fields(node, "OnScreenKeyButton")
    return ("key", key["key"]) if key is not None else None


def stem(path):
    for suffix in ("Up", "Down", "Plus", "Minus"):
        if path.endswith(suffix):
            return path[: -len(suffix)]
    return None


def pairs(buttons):
    """The pairs of one parent's buttons, (first, second) with first the left or lower one: two hold
    buttons that drive one axis both ways, or (for buttons that hold keys or call their machine)
    the Up/Down or Plus/Minus buttons of one part."""
    out = []
    for i, (pa, a, _) in enumerate(buttons):
        for pb, b, _ in buttons[i + 1:]:
            ba, bb = binding(a), binding(b)
            if ba and bb and ba[0] != "key" and bb[0] != "key":
                if ba[0] != bb[0] or ba[1] != -bb[1]:
                    continue
            elif stem(pa) is None or stem(pa) != stem(pb):
                continue
            (ax, ay, _, _), (bx, by, _, _) = box(a), box(b)
            first_is_a = ax < bx if ay == by else ay < by
            out.append(((pa, a), (pb, b)) if first_is_a else ((pb, b), (pa, a)))
    return out


def load_panels():
    return {p.stem: json.loads(p.read_text()) for p in sorted(PANELS.glob("*.json"))}


class MachinePanels(unittest.TestCase):
    def setUp(self):
        self.panels = load_panels()
        self.assertIn("ExcavatorControls", self.panels)

    def by_parent(self, tree):
        groups = {}
        for path, node, parent in machine_buttons(tree):
            groups.setdefault(parent, []).append((path, node, parent))
        return groups

    def test_each_pair_puts_the_lowering_motion_on_the_left_or_bottom(self):
        seen = []
        for name, tree in self.panels.items():
            for buttons in self.by_parent(tree).values():
                for (pa, a), (pb, b) in pairs(buttons):
                    with self.subTest(pair=f"{pa} | {pb}"):
                        (ax, ay, aw, ah), (bx, by, _, _) = box(a), box(b)
                        self.assertTrue((ay == by and bx - ax <= aw + 2 * MIN_GAP)
                                        or (ax == bx and by - ay <= ah + 2 * MIN_GAP), "side by side")
                        ma, mb = fields(a, "UiIcon")["motion"], fields(b, "UiIcon")["motion"]
                        self.assertIn(ma, FIRST, f"{pa} ({ma}) is on the left/bottom")
                        self.assertIn(mb, SECOND, f"{pb} ({mb}) is on the right/top")
                        seen.append((name, ma, mb))
        # The table the rule is read from covers the machines the issue names.
        names = {n for n, _, _ in seen}
        for panel in ("ExcavatorControls", "DemolitionControls", "CraneControls", "JibCraneControls",
                      "GantryControls", "ForkControls", "TractorControls"):
            self.assertIn(panel, names)

    def test_the_same_joint_reads_the_same_on_every_machine(self):
        # Level 2's excavator and level 14's digger: the boom, stick and bucket rows match.
        def rows(tree, under):
            out = {}
            for path, node, parent in machine_buttons(tree):
                if parent.endswith(under):
                    icon = fields(node, "UiIcon")
                    out.setdefault(icon["shape"], {})[icon["motion"]] = box(node)[0]
            return out
        exc = rows(self.panels["ExcavatorControls"], "Excavator")
        dig = rows(self.panels["DemolitionControls"], "Digger")
        for shape in ("boom", "stick", "bucket"):
            self.assertEqual(exc[shape], dig[shape], shape)
        # Both cranes slew left on the left.
        for panel in ("CraneControls", "JibCraneControls"):
            slew = {fields(n, "UiIcon")["motion"]: box(n)[0] for p, n, _ in machine_buttons(self.panels[panel])
                    if fields(n, "UiIcon")["shape"] == "swing"}
            self.assertLess(slew["left"], slew["right"], panel)

    def test_every_machine_button_has_an_icon_a_thumbs_size_and_room(self):
        for name, tree in self.panels.items():
            for parent, buttons in self.by_parent(tree).items():
                for path, node, _ in buttons:
                    with self.subTest(button=path):
                        icon = fields(node, "UiIcon")
                        self.assertIsNotNone(icon, "no icon")
                        self.assertIn(icon["motion"], FIRST | SECOND)
                        _, _, w, h = box(node)
                        self.assertGreaterEqual(min(w, h), MIN_SIZE)
                rects = [(p, box(n)) for p, n, _ in buttons]
                for i, (pa, (ax, ay, aw, ah)) in enumerate(rects):
                    for pb, (bx, by, bw, bh) in rects[i + 1:]:
                        gap = max(bx - (ax + aw), ax - (bx + bw), by - (ay + ah), ay - (by + bh))
                        with self.subTest(apart=f"{pa} / {pb}"):
                            self.assertGreaterEqual(gap, MIN_GAP)


if __name__ == "__main__":
    unittest.main()
