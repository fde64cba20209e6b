/*
 * Reads the keyboard and gamepad maps from JSON text, checks them entry by entry, and computes
 * keyboard axis values. Load reads a file and hands its text to Parse, which builds a new map in a
 * local variable and moves it into the object only after the last check. A failed load therefore
 * leaves the previous map in force. Parsing stops at the first problem, and the message starts
 * with the file or source it came from. The error pointer may be null, in which case only the
 * false result tells of the failure.
 */
#include "platform/window/InputMaps.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Input.h"
#include "platform/core/JsonNesting.h"

namespace ws {

namespace {
using json = nlohmann::json;

// Leaves `text` untouched when the file cannot be opened. The path goes into the message here
// because the Failer is made later, in Parse.
bool ReadFile(const std::string& path, std::string& text, std::string* error) {
    std::ifstream f(path);
    if (!f) {
        if (error) *error = path + ": cannot open the file";
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    text = ss.str();
    return true;
}

// Names are compared exactly, so "LeftX" is refused. The set is built on the first call and shared
// after that.
const std::set<std::string>& ControllerAxes() {
    static const std::set<std::string> s = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
    return s;
}
const std::set<std::string>& ControllerButtons() {
    static const std::set<std::string> s = {"a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick",
                                            "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright"};
    return s;
}

// Reports a problem as "WHERE: why" and answers false, so a parser can `return fail(...)`.
std::function<bool(const std::string&)> Failer(const std::string& where, std::string* error) {
    // `where` is copied into the function, but `error` stays a plain pointer, so the caller's
    // string must outlive the returned function.
    return [where, error](const std::string& why) {
        if (error) *error = where + ": " + why;
        return false;
    };
}

bool ReadJson(const std::string& text, json& doc, const std::function<bool(const std::string&)>& fail) {
    // The depth is measured on the raw text, before the parser builds any nested values from it.
    if (JsonNestingDepth(text) > kMaxJsonNesting)
        return fail("nested more than " + std::to_string(kMaxJsonNesting) + " deep (a map is a few levels deep)");
    try {
        doc = json::parse(text);
        return true;
    } catch (const json::exception& e) {  // a syntax error, or a number too large to read (1e400)
        return fail(std::string("not valid JSON: ") + e.what());
    }
}
// A value as a message shows it: a name or number as written (cut short when long), a list or an
// object by its kind.
std::string Shown(const json& v) {
    if (v.is_array()) return "a list";
    if (v.is_object()) return "an object";
    // dump() keeps the quotes round a string, so a message tells "5" from 5. Longer text is cut to
    // 57 characters plus three dots, 60 in all.
    std::string s = v.dump();
    return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}
}  // namespace

bool KeyboardMap::Parse(const std::string& text, const std::string& where, std::string* error) {
    auto fail = Failer(where, error);
    json doc;
    if (!ReadJson(text, doc, fail)) return false;
    // The checks run left to right: contains() and the [] lookup are reached only once the
    // document is known to be an object.
    if (!doc.is_object() || !doc.contains("axes") || !doc["axes"].is_object()) return fail("expected an object with \"axes\"");
    std::map<std::string, Axis> parsed;
    for (auto& [name, entry] : doc["axes"].items()) {
        if (!entry.is_object()) return fail("axis \"" + name + "\": expected {\"positive\": [...], \"negative\": [...]}");
        Axis a;
        for (const char* side : {"positive", "negative"}) {
            // A side may be left out, which gives an axis that moves one way only. The test comes
            // before the [] lookup, because [] on a json object that can be changed would add the
            // missing key.
            if (!entry.contains(side)) continue;
            if (!entry[side].is_array()) return fail("axis \"" + name + "\"." + side + ": expected a list of key names");
            for (auto& k : entry[side]) {
                if (!k.is_string()) return fail("axis \"" + name + "\"." + side + ": expected key names");
                int code = KeyCodeFromName(k.get<std::string>());
                // A negative code means the name is not known. One bad key refuses the whole file,
                // so a typing error cannot quietly leave an axis without its key.
                if (code < 0) return fail("axis \"" + name + "\"." + side + ": unknown key \"" + k.get<std::string>() + "\"");
                (std::string(side) == "positive" ? a.positive : a.negative).push_back(code);
            }
        }
        // Catches misspelt sides such as "postive", which the loop above would pass over without a
        // word.
        for (auto& [other, keys] : entry.items())
            if (other != "positive" && other != "negative") return fail("axis \"" + name + "\": unknown entry \"" + other + "\"");
        parsed[name] = a;
    }
    // Replaces all the axes at once: those of an earlier file that the new one does not name are
    // gone.
    axes = std::move(parsed);
    return true;
}

// The path doubles as `where`, so messages about the content name the file as well.
bool KeyboardMap::Load(const std::string& path, std::string* error) {
    std::string text;
    return ReadFile(path, text, error) && Parse(text, path, error);
}

// An axis the map does not name reads 0, the same as one with no key held.
float KeyboardMap::Value(const std::string& axis, const std::set<int>& held) const {
    auto it = axes.find(axis);
    if (it == axes.end()) return 0;
    float v = 0;
    // The loop stops at the first held key, so holding both "w" and "UpArrow" still gives 1 and
    // not 2. The negative keys work alike, which keeps the result at -1, 0 or 1.
    for (int k : it->second.positive)
        if (held.count(k)) { v += 1; break; }
    for (int k : it->second.negative)
        if (held.count(k)) { v -= 1; break; }
    return v;
}

// Reads the sections one after another and checks layer names last, since "axes" and "keys" may
// refer to buttons that only "layers" declares.
bool GamepadMap::Parse(const std::string& text, const std::string& where, std::string* error) {
    auto fail = Failer(where, error);
    json doc;
    if (!ReadJson(text, doc, fail)) return false;
    if (!doc.is_object()) return fail("expected an object");
    // Starts from the defaults, so a section the file leaves out goes back to its default and does
    // not keep the value loaded before.
    GamepadMap m;
    if (doc.contains("deadZone")) {
        if (!doc["deadZone"].is_number()) return fail("\"deadZone\": expected a number");
        const double dz = doc["deadZone"].get<double>();
        // Written as a negated range so that a value that compares false with everything is
        // refused too. At 1 the dead zone would swallow all but full deflection, so 1 itself is
        // excluded.
        if (!(dz >= 0 && dz < 1)) return fail("\"deadZone\": expected a value in [0, 1)");
        m.deadZone = static_cast<float>(dz);
    }
    if (doc.contains("axes")) {
        if (!doc["axes"].is_object()) return fail("\"axes\": expected an object");
        for (auto& [name, list] : doc["axes"].items()) {
            if (!list.is_array()) return fail("axis \"" + name + "\": expected a list of bindings");
            for (auto& b : list) {
                std::string at = "axis \"" + name + "\": ";
                if (!b.is_object()) return fail(at + "a binding must be an object");
                Binding bind;
                // "axis" is looked at first: a binding that also names buttons is read as an axis
                // binding and its buttons are ignored. "scale", "digital" and "yields" are read
                // only in this branch.
                if (b.contains("axis")) {
                    if (!b["axis"].is_string() || !ControllerAxes().count(b["axis"].get<std::string>()))
                        return fail(at + "unknown controller axis " + Shown(b["axis"]));
                    bind.axis = b["axis"].get<std::string>();
                    if (b.contains("scale")) {
                        const bool number = b["scale"].is_number();
                        // get<double>() throws on a value that is not a number, so the type is
                        // tested first and 0 stands in until the check below refuses it.
                        const double scale = number ? b["scale"].get<double>() : 0.0;
                        if (!number || !(scale >= -10 && scale <= 10))
                            return fail(at + "\"scale\" must be a number from -10 to 10");
                        bind.scale = static_cast<float>(scale);
                    }
                    if (b.contains("digital")) {
                        if (!b["digital"].is_boolean()) return fail(at + "\"digital\" must be true or false");
                        bind.digital = b["digital"].get<bool>();
                    }
                    if (b.contains("yields")) {
                        if (!b["yields"].is_boolean()) return fail(at + "\"yields\" must be true or false");
                        bind.yields = b["yields"].get<bool>();
                    }
                } else if (b.contains("positive") || b.contains("negative")) {
                    for (const char* side : {"positive", "negative"}) {
                        // One button is enough; the other name then stays empty.
                        if (!b.contains(side)) continue;
                        if (!b[side].is_string() || !ControllerButtons().count(b[side].get<std::string>()))
                            return fail(at + "unknown controller button " + Shown(b[side]));
                        (std::string(side) == "positive" ? bind.positive : bind.negative) = b[side].get<std::string>();
                    }
                } else {
                    return fail(at + "a binding needs \"axis\" or \"positive\"/\"negative\"");
                }
                // Read for axis and button bindings alike. Only the type is checked here, and the
                // name is compared with the layers at the end.
                if (b.contains("when")) {
                    if (!b["when"].is_string()) return fail(at + "\"when\" must be \"plain\" or a layer button");
                    bind.when = b["when"].get<std::string>();
                }
                // Bindings keep the file's order, and an axis with an empty list gets no entry at
                // all.
                m.axes[name].push_back(bind);
            }
        }
    }
    if (doc.contains("keys")) {
        if (!doc["keys"].is_object()) return fail("\"keys\": expected an object");
        // Takes a key name or a whole number used directly as the code. Anything else gives -1,
        // which the callers report as an unknown key, as they do a negative number.
        auto codeOf = [](const json& key) {
            return key.is_string() ? KeyCodeFromName(key.get<std::string>()) : (key.is_number_integer() ? key.get<int>() : -1);
        };
        for (auto& [button, key] : doc["keys"].items()) {
            if (!ControllerButtons().count(button)) return fail("keys: unknown controller button \"" + button + "\"");
            const std::string at = "keys.\"" + button + "\"";
            // An object goes to layerKeys and a single key to keys, so a button is in one of the
            // two maps, never both.
            if (key.is_object()) {
                auto& byLayer = m.layerKeys[button];
                for (auto& [layer, v] : key.items()) {
                    // Creates the layer's entry even for an empty list, so its name is still
                    // checked at the end.
                    auto& codes = byLayer[layer];
                    // One key name, or a list of them (read in place: the entry is never copied).
                    const size_t count = v.is_array() ? v.size() : 1;
                    for (size_t i = 0; i < count; ++i) {
                        const json& k = v.is_array() ? v[i] : v;
                        if (codeOf(k) < 0) return fail(at + "." + layer + ": unknown key " + Shown(k));
                        codes.push_back(codeOf(k));
                    }
                }
                continue;
            }
            if (codeOf(key) < 0) return fail(at + ": unknown key " + Shown(key));
            m.keys[button] = codeOf(key);
        }
    }
    if (doc.contains("layers")) {
        if (!doc["layers"].is_array()) return fail("\"layers\": expected a list of controller buttons");
        for (auto& b : doc["layers"]) {
            if (!b.is_string() || !ControllerButtons().count(b.get<std::string>()))
                return fail("\"layers\": unknown controller button " + Shown(b));
            m.layers.push_back(b.get<std::string>());
        }
    }
    // "plain" is built in and need not be listed. Other names must be in "layers", or the binding
    // could never become active.
    auto isLayer = [&](const std::string& l) {
        return l == "plain" || std::find(m.layers.begin(), m.layers.end(), l) != m.layers.end();
    };
    // An empty `when` belongs to every layer, so there is no name to check.
    for (auto& [name, list] : m.axes)
        for (auto& b : list)
            if (!b.when.empty() && !isLayer(b.when))
                return fail("axis \"" + name + "\": \"when\": \"" + b.when + "\" is neither \"plain\" nor in \"layers\"");
    // Layer names in "keys" follow the same rule: {"plain": "Space", "back": "Escape"} passes only
    // if "back" is in "layers".
    for (auto& [button, byLayer] : m.layerKeys)
        for (auto& [layer, codes] : byLayer)
            if (!isLayer(layer)) return fail("keys.\"" + button + "\": layer \"" + layer + "\" is neither \"plain\" nor in \"layers\"");
    *this = std::move(m);
    return true;
}

// Parse runs only when the file could be read, so a file that cannot be opened leaves the current
// map as it is.
bool GamepadMap::Load(const std::string& path, std::string* error) {
    std::string text;
    return ReadFile(path, text, error) && Parse(text, path, error);
}

}  // namespace ws
