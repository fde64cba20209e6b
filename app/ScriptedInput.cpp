/*
 * Reads a script of timed lines and plays it into a running world. Parse checks each line and
 * stores it as an Event in time order; BeginFrame then fires those that have come due, with next_
 * marking the first one not yet done. Axes and keys go to an input source of the script's own,
 * while the other verbs act on a node looked up by path. A scene line holds back what follows
 * until that scene opens, then restarts the clock through base_. The first error in play is kept
 * in error_, drops the remaining events and asks the world to quit.
 */
#include "app/ScriptedInput.h"

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Inspect.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiToggle.h"
#include "platform/window/InputMaps.h"

namespace ws {

namespace {
// BeginFrame and Fire must name the same source, or a pressed key would be released somewhere
// other than where it went down.
constexpr const char* kSource = "script";

// Accepts only a finite number that fills the whole word: "1.5" passes, while "1.5s", "nan",
// "1e999" and an empty word are refused. out is left alone on refusal. errno is cleared first
// because strtod sets it on a range error but does not reset it on success.
bool Number(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Splits a line into words; "..." keeps spaces; # outside quotes ends the line.
bool Words(const std::string& line, std::vector<std::string>& out, std::string& why) {
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        // Carriage returns count as blanks, so files with Windows line ends read the same.
        if (c == ' ' || c == '\t' || c == '\r') { ++i; continue; }
        // A # or a quote has its special meaning only where a word starts: a#b is one word, #
        // included.
        if (c == '#') break;
        std::string w;
        if (c == '"') {
            // An empty pair of quotes gives an empty word, which still counts as an argument.
            size_t close = line.find('"', i + 1);
            if (close == std::string::npos) { why = "a quote is not closed"; return false; }
            w = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w += line[i++];
        }
        out.push_back(std::move(w));
    }
    return true;
}

// Numbers are tried before names, so "5" means code 5 and not a key called 5. Negative, fractional
// or too large numbers give -1, and Parse refuses any negative result.
int KeyCodeArg(const std::string& s) {
    double v;
    if (Number(s, v)) return (v >= 0 && v == std::floor(v) && v < 100000) ? static_cast<int>(v) : -1;
    return KeyCodeFromName(s);
}
}  // namespace

// The mouse axes are there from the start, so the set is never empty and Parse's axis check stays
// on when it is used. A map that does not load adds no names.
std::set<std::string> ScriptedInput::AxesOf(const std::filesystem::path& root) {
    std::set<std::string> names = {"Mouse X", "Mouse Y", "Mouse ScrollWheel"};
    KeyboardMap keys;
    GamepadMap pad;
    std::string ignored;  // a broken map is reported where the window loads it
    if (keys.Load((root / "input" / "keyboard.json").string(), &ignored))
        for (auto& [name, axis] : keys.axes) names.insert(name);
    if (pad.Load((root / "input" / "gamepad.json").string(), &ignored))
        for (auto& [name, bindings] : pad.axes) names.insert(name);
    return names;
}

// A scenes folder that cannot be read gives an empty set, which Parse takes as "any name". The
// file scenes/GamePlay.json gives the name GamePlay.
std::set<std::string> ScriptedInput::ScenesOf(const std::filesystem::path& root) {
    std::set<std::string> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(root / "scenes", ec), end;
    for (; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") names.insert(it->path().stem().string());
    return names;
}

std::string ScriptedInput::UnendedWait(const World& world) const {
    // waitSince_ is negative until the line comes due, so a scene line the run never reached is
    // not reported. After Fail, next_ is at the end, so an error and an unended wait are not both
    // reported. With 10 events and next_ at 3, the message counts 6 later lines.
    if (next_ >= events_.size() || events_[next_].verb != Verb::Scene || waitSince_ < 0) return {};
    const Event& e = events_[next_];
    return fmt::format("{}:{}: scene \"{}\" never opened (waited from {:.2f} s to the end of the run, {:.2f} s); "
                       "the script's {} later lines did not run",
                       label_, e.line, e.name, waitSince_, world.time().unscaledTime, events_.size() - next_ - 1);
}

bool ScriptedInput::Load(const std::string& file, std::string* error) {
    std::error_code ec;
    // Checked apart because on some platforms a directory can be opened as a stream and would then
    // read as an empty script. A missing path passes here and gets the message below.
    if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec)) {
        if (error) *error = file + ": not an input script (not a file)";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = file + ": cannot read the input script";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), file, error);
}

// Starts over with an empty list and stops at the first bad line; the events before that line are
// already stored when it returns false. Names of axes and scenes are checked here, but node paths
// and components only when the event fires, since they depend on the world at that moment.
bool ScriptedInput::Parse(const std::string& text, const std::string& label, std::string* error) {
    label_ = label;
    events_.clear();
    next_ = 0;
    waitSince_ = -1;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    double last = 0;
    // Returns false so that each refusal can be written as one return statement. error may be
    // null.
    auto fail = [&](const std::string& why) {
        if (error) *error = fmt::format("{}:{}: {}", label, lineNo, why);
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        std::vector<std::string> w;
        std::string why;
        if (!Words(line, w, why)) return fail(why);
        if (w.empty()) continue;
        Event e;
        e.line = lineNo;
        if (!Number(w[0], e.time) || e.time < 0) return fail("\"" + w[0] + "\" is not a time in seconds (0 or more)");
        // BeginFrame stops at the first event not yet due, so the list has to be in time order.
        // Equal times are allowed and fire in file order.
        if (e.time < last) return fail(fmt::format("time {} comes before the previous event's time {}", w[0], last));
        last = e.time;
        // "5 scene GamePlay" may thus be followed by "0.5 click ...", whose time counts from the
        // opening of the scene.
        if (w.size() >= 2 && w[1] == "scene") last = 0;  // the clock starts again after it
        if (w.size() < 2) return fail("a verb is missing after the time");
        const std::string& verb = w[1];
        size_t args = w.size() - 2;
        auto want = [&](size_t n, const char* form) -> bool {
            if (args != n) return fail(std::string("expected: TIME ") + form);
            return true;
        };
        auto downUp = [&](const std::string& s, const char* a, const char* b, bool& on) -> bool {
            if (s == a) { on = true; return true; }
            if (s == b) { on = false; return true; }
            return fail("\"" + s + "\" is neither " + a + " nor " + b);
        };
        if (verb == "axis") {
            if (!want(2, "axis NAME VALUE")) return false;
            double v;
            if (!Number(w[3], v) || v < -1 || v > 1) return fail("axis value \"" + w[3] + "\" is not a number from -1 to 1");
            if (!knownAxes_.empty() && !knownAxes_.count(w[2])) {
                std::string names;
                for (auto& n : knownAxes_) names += (names.empty() ? "" : ", ") + n;
                return fail("unknown axis \"" + w[2] + "\" (the axes are: " + names + ")");
            }
            e.verb = Verb::Axis;
            e.name = w[2];
            e.value = static_cast<float>(v);
        } else if (verb == "key") {
            if (!want(2, "key CODE down|up")) return false;
            e.verb = Verb::Key;
            e.code = KeyCodeArg(w[2]);
            if (e.code < 0) return fail("\"" + w[2] + "\" is not a key code or key name");
            if (!downUp(w[3], "down", "up", e.on)) return false;
        } else if (verb == "press") {
            if (!want(1, "press CODE")) return false;
            e.verb = Verb::Press;
            e.code = KeyCodeArg(w[2]);
            if (e.code < 0) return fail("\"" + w[2] + "\" is not a key code or key name");
        } else if (verb == "click") {
            if (!want(1, "click PATH")) return false;
            e.verb = Verb::Click;
            e.name = w[2];
        } else if (verb == "pointer") {
            if (!want(2, "pointer PATH down|up")) return false;
            e.verb = Verb::Pointer;
            e.name = w[2];
            if (!downUp(w[3], "down", "up", e.on)) return false;
        } else if (verb == "toggle") {
            if (!want(2, "toggle PATH on|off")) return false;
            e.verb = Verb::Toggle;
            e.name = w[2];
            if (!downUp(w[3], "on", "off", e.on)) return false;
        } else if (verb == "slider") {
            if (!want(2, "slider PATH VALUE")) return false;
            double v;
            if (!Number(w[3], v) || v < 0 || v > 1) return fail("slider value \"" + w[3] + "\" is not a number from 0 to 1");
            e.verb = Verb::Slider;
            e.name = w[2];
            e.value = static_cast<float>(v);
        } else if (verb == "dump") {
            if (args == 1) {
                e.verb = Verb::Dump;
            } else if (args == 2) {
                e.verb = Verb::DumpField;
                // Splits at the first dot and needs text on both sides, which Fire relies on when
                // it cuts the word again.
                auto dot = w[3].find('.');
                if (dot == std::string::npos || dot == 0 || dot + 1 == w[3].size())
                    return fail("\"" + w[3] + "\" is not Type.field");
                e.field = w[3];
            } else {
                return fail("expected: TIME dump PATH [Type.field]");
            }
            e.name = w[2];
        } else if (verb == "scene") {
            if (!want(1, "scene NAME")) return false;
            if (!knownScenes_.empty() && !knownScenes_.count(w[2])) {
                std::string names;
                for (auto& n : knownScenes_) names += (names.empty() ? "" : ", ") + n;
                return fail("unknown scene \"" + w[2] + "\" (the scenes are: " + names + ")");
            }
            e.verb = Verb::Scene;
            e.name = w[2];
        } else {
            return fail("unknown verb \"" + verb + "\" (axis, key, press, click, pointer, toggle, slider, dump, scene)");
        }
        events_.push_back(std::move(e));
    }
    return true;
}

// Only the first error is kept. Moving next_ to the end makes done() true and keeps later events
// from firing.
void ScriptedInput::Fail(World& world, const Event& e, const std::string& why) {
    if (error_.empty()) error_ = fmt::format("{}:{}: {}", label_, e.line, why);
    next_ = events_.size();
    world.Quit();
}

void ScriptedInput::BeginFrame(World& world) {
    InputSource& src = world.input().Source(kSource);
    // Releases come before this frame's events, so a pressed key is down for one frame, and a new
    // press of the same key in this frame still takes hold.
    for (int k : releaseNext_) src.SetKey(k, false);
    releaseNext_.clear();
    // True only in the frame where the current scene's name differs from the previous frame's.
    // lastScene_ has to be updated each frame, even when no scene line is waiting.
    const bool opened = world.currentScene() != lastScene_;
    lastScene_ = world.currentScene();
    // The small margin lets an event fire in its own frame when the summed frame times fall just
    // short of its time.
    const double now = world.time().unscaledTime + 1e-9;
    while (next_ < events_.size() && events_[next_].time <= now - base_) {
        const Event& e = events_[next_];
        if (e.verb == Verb::Scene) {
            // A scene that opened before this line came due does not end the wait; it has to open
            // in a frame where the line is already due.
            if (!opened || world.currentScene() != e.name) {  // not yet: wait
                if (waitSince_ < 0) waitSince_ = world.time().unscaledTime;
                return;
            }
            // If the scene's first frame is at 12.50 s with a step of 0.02 s, base_ becomes 12.48:
            // a next line timed 0.02 fires in this same frame, and one timed 0.50 at 12.98 s.
            waitSince_ = -1;
            // This frame is the scene's first: it counts as the first frame of a run started there.
            base_ = world.time().unscaledTime - world.time().unscaledDeltaTime;
            ++next_;
            continue;
        }
        // Advanced before Fire because Fail sets next_ to the end, and a later increment would
        // push it past that.
        ++next_;
        Fire(world, e);
        if (failed()) return;
    }
}

void ScriptedInput::Fire(World& world, const Event& e) {
    InputSource& src = world.input().Source(kSource);
    // These three verbs need no node and must return before the lookup, where an axis name would
    // be taken for a path.
    switch (e.verb) {
        case Verb::Axis: src.SetAxis(e.name, e.value); return;
        case Verb::Key: src.SetKey(e.code, e.on); return;
        case Verb::Press:
            src.SetKey(e.code, true);
            releaseNext_.push_back(e.code);
            return;
        default: break;
    }
    // Inactive nodes are found too, so a hidden node can be dumped, and only a path that leads
    // nowhere ends the run.
    SceneNode* node = world.FindIncludingInactive(e.name);
    if (!node) return Fail(world, e, "no node at path \"" + e.name + "\"");
    // Calls Fail itself, so the cases below only have to return. A missing component ends the run,
    // whereas a control that refuses the action is just logged through ignored.
    auto need = [&](auto* c, const char* type) {
        if (!c) Fail(world, e, "node \"" + e.name + "\" has no " + type);
        return c != nullptr;
    };
    auto ignored = [&](const char* what) { world.services().log().Diagf("{}:{}: {} \"{}\" cannot be used now; ignored", label_, e.line, what, e.name); };
    switch (e.verb) {
        case Verb::Click: {
            auto* b = node->GetComponent<UiButton>();
            if (!need(b, "UiButton")) return;
            if (!b->Press()) ignored("button");
            return;
        }
        case Verb::Pointer: {
            auto* b = node->GetComponent<UiButton>();
            if (!need(b, "UiButton")) return;
            bool took = e.on ? b->PointerDown() : b->PointerUp(true);
            // A release that the button does not take is passed over without a log line.
            if (!took && e.on) ignored("button");
            return;
        }
        case Verb::Toggle: {
            auto* t = node->GetComponent<UiToggle>();
            if (!need(t, "UiToggle")) return;
            if (!t->SetFromUser(e.on)) ignored("toggle");
            return;
        }
        case Verb::Slider: {
            auto* s = node->GetComponent<UiSlider>();
            if (!need(s, "UiSlider")) return;
            if (!s->SetFromUser(e.value)) ignored("slider");
            return;
        }
        case Verb::Dump:
            // The flag is up only while Out runs, so that a log sink called from there can tell a
            // dump from a game line.
            printingDump_ = true;
            world.services().log().Out("dump " + e.name + " " + Inspect::NodeState(*node));
            printingDump_ = false;
            return;
        case Verb::DumpField: {
            auto dot = e.field.find('.');
            std::string type = e.field.substr(0, dot), field = e.field.substr(dot + 1);
            const TypeInfo* t = TypeRegistry::Instance().Find(type);
            if (!t) return Fail(world, e, "unknown component type \"" + type + "\"");
            Component* c = nullptr;
            // Takes the node's first component of exactly this type: the type records are compared
            // by address, so a component of a derived type does not match.
            for (auto& comp : node->components())
                if (comp->typeInfo() == t) { c = comp.get(); break; }
            if (!c) return Fail(world, e, "node \"" + e.name + "\" has no " + type);
            const FieldInfo* f = t->FindField(field);
            if (!f) return Fail(world, e, type + " has no field \"" + field + "\"");
            printingDump_ = true;
            world.services().log().Out("dump " + e.name + " " + e.field + "=" + Inspect::FieldValue(*c, *f));
            printingDump_ = false;
            return;
        }
        default: return;
    }
}

}  // namespace ws
