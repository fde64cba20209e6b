#pragma once
// The keyboard map and the gamepad map: data files (content/input/keyboard.json and gamepad.json)
// that turn held keys and controller sticks, triggers and buttons into named axes and key codes.
// The window feeds them into the "keyboard" and "gamepad" input sources; the input combination then
// lets no provider silently override another.
//
// keyboard.json: {"axes": {"Vertical": {"positive": ["w", "UpArrow"], "negative": ["s", "DownArrow"]}, ...}}
//   An axis reads +1 while a positive key is held, -1 for a negative one, 0 for both or neither.
// gamepad.json: {"deadZone": 0.25,
//                "axes": {"Horizontal": [{"axis": "leftx"}], "Vertical": [{"axis": "righttrigger"},
//                         {"axis": "lefttrigger", "scale": -1}], "ExcvatorHand": [{"positive": "rightshoulder",
//                         "negative": "leftshoulder"}], "ExcvatorArm": [{"axis": "righty", "scale": -1, "digital": true}]},
//                "keys": {"a": "Space", "start": "Escape"}}
//   Controller axis and button names are SDL's game-controller names. A digital binding snaps to
//   exactly +1 or -1 past half deflection (machines read full deflections only). A binding with
//   "yields": true reads 0 while the game reads another axis bound to the same controller axis in the
//   same layer (the camera's stick gives way to a machine that uses it).
//   Layers, for machines with more joints than a pad has sticks: "layers" lists buttons that switch
//   layers while held (the first held one wins); a binding with "when": BUTTON counts only in that
//   button's layer, one with "when": "plain" only while no layer button is held, one without "when"
//   always. A key entry may be {"plain": KEY, BUTTON: KEY, ...} the same way, each side one key name
//   or a list of them (one button holding several keys).
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ws {

struct KeyboardMap {
    struct Axis {
        std::vector<int> positive, negative;
    };
    std::map<std::string, Axis> axes;

    // Parses the file's text; false with the reason (naming `where` and the entry) on bad input.
    bool Parse(const std::string& text, const std::string& where, std::string* error);
    bool Load(const std::string& path, std::string* error);
    float Value(const std::string& axis, const std::set<int>& held) const;
};

struct GamepadMap {
    struct Binding {
        std::string axis;                // controller axis name, or empty for a button pair
        float scale = 1;
        bool digital = false;
        bool yields = false;
        std::string positive, negative;  // button names
        std::string when;                // empty: every layer; "plain" or a layer button
    };
    float deadZone = 0.25f;
    std::vector<std::string> layers;  // buttons that switch layers while held
    std::map<std::string, std::vector<Binding>> axes;
    std::map<std::string, int> keys;  // controller button name -> game key code, in every layer
    // controller button name -> layer ("plain" or a layer button) -> the keys it holds there
    std::map<std::string, std::map<std::string, std::vector<int>>> layerKeys;

    bool Parse(const std::string& text, const std::string& where, std::string* error);
    bool Load(const std::string& path, std::string* error);
    // `axisValue` gives a controller axis by name in [-1, 1] (triggers in [0, 1]); `button` whether a
    // button is held; `inUse(axis)` whether the game reads the named game axis.
    template <class AxisFn, class ButtonFn, class InUseFn>
    float Value(const std::string& name, AxisFn axisValue, ButtonFn button, InUseFn inUse) const;
    template <class AxisFn, class ButtonFn>
    float Value(const std::string& name, AxisFn axisValue, ButtonFn button) const {
        return Value(name, axisValue, button, [](const std::string&) { return false; });
    }
    // The game keys the held buttons hold now.
    template <class ButtonFn>
    std::set<int> HeldKeys(ButtonFn button) const;

private:
    template <class ButtonFn>
    std::string ActiveLayer(ButtonFn& button) const {
        for (const std::string& b : layers)
            if (button(b)) return b;
        return "plain";
    }
    // Whether another game axis than `name` that the game reads takes `controllerAxis` in `layer`.
    template <class InUseFn>
    bool Taken(const std::string& name, const std::string& controllerAxis, const std::string& layer, InUseFn& inUse) const {
        for (auto& [other, list] : axes)
            if (other != name && inUse(other))
                for (const Binding& b : list)
                    if (!b.yields && b.axis == controllerAxis && (b.when.empty() || b.when == layer)) return true;
        return false;
    }
};

template <class AxisFn, class ButtonFn, class InUseFn>
float GamepadMap::Value(const std::string& name, AxisFn axisValue, ButtonFn button, InUseFn inUse) const {
    auto it = axes.find(name);
    if (it == axes.end()) return 0;
    float sum = 0;
    const std::string layer = layers.empty() ? "plain" : ActiveLayer(button);
    for (const Binding& b : it->second) {
        if (!b.when.empty() && b.when != layer) continue;
        float v = 0;
        if (!b.axis.empty()) {
            if (b.yields && Taken(name, b.axis, layer, inUse)) continue;
            v = axisValue(b.axis);
            v = (v > -deadZone && v < deadZone) ? 0 : v;
            v *= b.scale;
            if (b.digital) v = v >= 0.5f ? 1.0f : (v <= -0.5f ? -1.0f : 0.0f);
        } else {
            v = (button(b.positive) ? 1.0f : 0.0f) - (button(b.negative) ? 1.0f : 0.0f);
        }
        sum += v;
    }
    return sum > 1 ? 1 : (sum < -1 ? -1 : sum);
}

template <class ButtonFn>
std::set<int> GamepadMap::HeldKeys(ButtonFn button) const {
    std::set<int> held;
    for (auto& [b, code] : keys)
        if (button(b)) held.insert(code);
    if (layerKeys.empty()) return held;
    const std::string layer = ActiveLayer(button);
    for (auto& [b, byLayer] : layerKeys) {
        auto it = byLayer.find(layer);
        if (it != byLayer.end() && button(b)) held.insert(it->second.begin(), it->second.end());
    }
    return held;
}

}  // namespace ws
