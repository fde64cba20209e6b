/*
 * Turns each frame's input into text lines by comparing it with the axis values and keys last
 * written, so unchanged input adds nothing. The frame hook and the buttons' shared observer both
 * append through Line, from Start until Stop unhooks them.
 */
#include "flow/InputRecorder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/UiButton.h"

namespace ws {

namespace {
// Pointer movements are deltas of the camera's orbit, not held values a script can set.
bool Recorded(std::string_view axis) { return !axis.starts_with("Mouse "); }
}  // namespace

InputRecorder::~InputRecorder() { Stop(); }

void InputRecorder::Start(World& world, double start) {
    // Ends a recording still running, so the hook is not added twice. Clearing the remembered axes
    // and keys makes input already held show up as new lines.
    Stop();
    world_ = &world;
    start_ = start;
    axes_.clear();
    keys_.clear();
    lines_.clear();
    world.AddHook(this);
    UiButton::pointerObserver = [this](UiButton& b, bool down) {
        Line(fmt::format("pointer \"{}\" {}", b.node().Path(), down ? "down" : "up"));
    };
}

void InputRecorder::Stop() {
    if (!world_) return;
    world_->RemoveHook(this);
    world_ = nullptr;
    UiButton::pointerObserver = nullptr;
}

// Times are written rounded down, so a line played back comes due in the frame it was recorded in.
void InputRecorder::Line(const std::string& what) {
    if (!world_) return;
    const double t = std::max(0.0, world_->time().time - start_);
    lines_ += fmt::format("{:.9f} {}\n", std::floor(t * 1e9) / 1e9, what);
}

void InputRecorder::AfterUpdate(World& world) {
    const InputAxes& in = world.input();
    for (auto& [name, v] : in.axes()) {
        if (!Recorded(name)) continue;
        const float value = std::clamp(v, -1.0f, 1.0f);
        auto it = axes_.find(name);
        if (it != axes_.end() && it->second == value) continue;
        // An axis first seen at rest needs no line, since nothing has moved it yet.
        if (it == axes_.end() && value == 0) continue;
        axes_[name] = value;
        Line(fmt::format("axis \"{}\" {}", name, value));
    }
    // An axis that drops out of the input while deflected gets a closing 0; otherwise the lines
    // would leave it held.
    for (auto& [name, v] : axes_)
        if (v != 0 && !in.axes().count(name)) {
            v = 0;
            Line(fmt::format("axis \"{}\" 0", name));
        }
    for (int k : in.heldKeys())
        if (keys_.insert(k).second) Line(fmt::format("key {} down", k));
    for (auto it = keys_.begin(); it != keys_.end();) {
        if (in.heldKeys().count(*it)) { ++it; continue; }
        Line(fmt::format("key {} up", *it));
        it = keys_.erase(it);
    }
}

}  // namespace ws
