/*
 * Merges what providers leave in their InputSource slots into one per-frame view of axes, held
 * keys and key edges, and maps key names to codes and back. A provider gets its slot from Source
 * and writes into it; the view changes only when BeginFrame runs, so a later write shows at the
 * next one. Edges come from comparing the held set with that of the frame before. GetAxis also
 * stamps the frame of each read, which ReadRecently measures against.
 */
#include "platform/core/Input.h"

#include <cmath>

#include "platform/core/Math.h"

namespace ws {

void InputSource::SetAxis(std::string_view axis, float v) {
    auto it = axes.find(axis);
    if (it == axes.end()) axes.emplace(std::string(axis), Clamp(v, -1.0f, 1.0f));
    else it->second = Clamp(v, -1.0f, 1.0f);
}

void InputSource::SetDelta(std::string_view axis, float v) {
    // The value stays in the slot after it is combined, so a provider must overwrite or clear it
    // once the movement stops.
    auto it = axes.find(axis);
    if (it == axes.end()) axes.emplace(std::string(axis), v);
    else it->second = v;
}

namespace {
struct NamedKey { const char* name; int code; };
constexpr NamedKey kNamedKeys[] = {
    {"Backspace", Key::Backspace}, {"Tab", Key::Tab}, {"Return", Key::Return}, {"Escape", Key::Escape},
    {"Space", Key::Space}, {"Delete", Key::Delete}, {"UpArrow", Key::UpArrow}, {"DownArrow", Key::DownArrow},
    {"RightArrow", Key::RightArrow}, {"LeftArrow", Key::LeftArrow}, {"Insert", Key::Insert},
    {"Home", Key::Home}, {"End", Key::End}, {"PageUp", Key::PageUp}, {"PageDown", Key::PageDown},
    {"KeypadPlus", Key::KeypadPlus}, {"KeypadMinus", Key::KeypadMinus},
    {"RightShift", Key::RightShift}, {"LeftShift", Key::LeftShift}, {"RightControl", Key::RightControl},
    {"LeftControl", Key::LeftControl}, {"RightAlt", Key::RightAlt}, {"LeftAlt", Key::LeftAlt},
    {"F1", Key::F1}, {"F2", Key::F2}, {"F3", Key::F3}, {"F4", Key::F4}, {"F5", Key::F5}, {"F6", Key::F6},
    {"F7", Key::F7}, {"F8", Key::F8}, {"F9", Key::F9}, {"F10", Key::F10}, {"F11", Key::F11}, {"F12", Key::F12},
};
}  // namespace

int KeyCodeFromName(std::string_view name) {
    for (auto& k : kNamedKeys)
        if (name == k.name) return k.code;
    // "Alpha7" gives 48 + 7 = 55, the same code the single character "7" gets below.
    if (name.size() == 6 && name.substr(0, 5) == "Alpha" && name[5] >= '0' && name[5] <= '9')
        return Key::Alpha0 + (name[5] - '0');
    if (name.size() == 7 && name.substr(0, 6) == "Keypad" && name[6] >= '0' && name[6] <= '9')
        return Key::Keypad0 + (name[6] - '0');
    if (name.size() == 1) {
        char c = name[0];
        // Letter codes are lower-case, so "W" and "w" both give 119.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c > 32 && c < 127) return c;
    }
    return -1;
}

std::string KeyCodeName(int code) {
    for (auto& k : kNamedKeys)
        if (k.code == code) return k.name;
    if (code >= Key::Alpha0 && code <= Key::Alpha9) return "Alpha" + std::to_string(code - Key::Alpha0);
    if (code >= 'a' && code <= 'z') return std::string(1, static_cast<char>(code));
    // Codes with no name here come back as digits: Keypad3 gives "259".
    return std::to_string(code);
}

InputAxes::InputAxes() = default;

InputSource& InputAxes::Source(std::string_view name) {
    for (auto& s : sources_)
        if (s->name == name) return *s;
    // Each slot is allocated separately, so references handed out earlier stay valid when the
    // vector grows.
    sources_.push_back(std::make_unique<InputSource>());
    sources_.back()->name = std::string(name);
    return *sources_.back();
}

void InputAxes::BeginQuietFrame() {
    ++frame_;
    // With both sets equal, the next BeginFrame takes its edges from the keys held before the
    // quiet frame. Taps queued meanwhile wait in their slots until then.
    previousHeld_ = held_;
    down_.clear();
    up_.clear();
}

void InputAxes::BeginFrame() {
    ++frame_;
    previousHeld_ = held_;
    held_.clear();
    down_.clear();
    up_.clear();
    axes_.clear();
    std::set<int> tapped;
    for (auto& s : sources_) {
        if (!onlySource_.empty() && s->name != onlySource_) {
            // Taps of a shut-out provider are dropped, or they would all fire once the restriction
            // ends; its axes and held keys stay in the slot.
            s->taps.clear();
            continue;
        }
        held_.insert(s->held.begin(), s->held.end());
        for (int k : s->taps) tapped.insert(k);
        s->taps.clear();
        for (auto& [name, v] : s->axes) {
            auto it = axes_.find(name);
            if (it == axes_.end()) { axes_.emplace(name, v); continue; }
            float cur = it->second;
            // Readings of 0.4 and -0.9 give -0.9; 0.5 and -0.5 give 0.
            if (std::fabs(v) > std::fabs(cur)) it->second = v;
            else if (std::fabs(v) == std::fabs(cur) && v != cur) it->second = 0;  // equal and opposite
        }
    }
    for (int k : held_)
        if (!previousHeld_.count(k)) down_.insert(k);
    for (int k : previousHeld_)
        if (!held_.count(k)) up_.insert(k);
    // A tap is a press and release inside one frame: down and up both this frame.
    for (int k : tapped) {
        // A tapped key never enters held_, so GetKey stays false for it. If another provider holds
        // the key throughout, the tap adds neither edge.
        if (!previousHeld_.count(k)) down_.insert(k);
        if (!held_.count(k)) up_.insert(k);
    }
}

float InputAxes::GetAxis(std::string_view name) const {
    // The read is noted even for an axis nobody defines.
    if (auto r = readAt_.find(name); r != readAt_.end()) r->second = frame_;
    else readAt_.emplace(std::string(name), frame_);
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

bool InputAxes::ReadRecently(std::string_view name, int frames) const {
    auto it = readAt_.find(name);
    // With 30 frames, a read at frame 100 counts through frame 129.
    return it != readAt_.end() && frame_ - it->second < frames;
}

std::vector<std::string> InputAxes::SourceNames() const {
    std::vector<std::string> out;
    for (auto& s : sources_) out.push_back(s->name);
    return out;
}

}  // namespace ws
