/*
 * Keeps one wheel value that drags, the two full-lock presses and the spring-back all change, each
 * publishing it afterwards. The value is contributed whether or not the wheel is pressed, so
 * steering eases out after release.
 */
#include "platform/ui/OnScreenSteering.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"

namespace ws {

void OnScreenSteering::PointerDown(int pointerId, float x, float y) {
    if (pointers_.empty()) {
        driver_ = pointerId;
        downX_ = x;
        startValue_ = value_;
    }
    OnScreenControl::PointerDown(pointerId, x, y);
}

void OnScreenSteering::PointerMove(int pointerId, float x, float) {
    if (pointerId != driver_ || !pressed()) return;
    float range = dragRange > 1 ? dragRange : 1;
    // Relative to the value at touch, so grabbing a wheel that is still returning does not make it
    // jump: from 0.2, a 75 pixel drag over a range of 150 gives 0.7.
    value_ = std::clamp(startValue_ + (x - downX_) / range, -1.0f, 1.0f);
    Publish(world());
}

void OnScreenSteering::PointerUp(int pointerId) {
    OnScreenControl::PointerUp(pointerId);
    if (pointerId == driver_ && !pointers_.empty()) {
        // Another finger still on the wheel takes over from where the wheel is.
        driver_ = *pointers_.begin();
        startValue_ = value_;
    }
}

void OnScreenSteering::SteerLeft() {
    // Set before the press, because PointerDown publishes it. The base version is called directly,
    // and taking over driver_ makes moves of a finger already on the wheel be ignored.
    value_ = -1;
    OnScreenControl::PointerDown(kBoundPointer, 0, 0);
    driver_ = kBoundPointer;
}

void OnScreenSteering::SteerRight() {
    value_ = 1;
    OnScreenControl::PointerDown(kBoundPointer, 0, 0);
    driver_ = kBoundPointer;
}

void OnScreenSteering::Contribute(std::map<std::string, float, std::less<>>& axes, std::set<int>&) const {
    if (!axis.empty() && value_ != 0) axes[axis] += value_;
}

void OnScreenSteering::OnFrame() {
    if (pressed() || value_ == 0) return;
    float step = returnSpeed * world().time().unscaledDeltaTime;
    // The last step lands on exactly 0 rather than swinging past it: with a step of 0.1, 0.25 goes
    // to 0.15, 0.05, then 0.
    value_ = std::fabs(value_) <= step ? 0 : value_ - std::copysign(step, value_);
    Publish(world());
}

void OnScreenSteering::OnDisable() {
    // Cleared first so that no publish sends the old value; the final one is needed when no
    // pointer was down.
    value_ = 0;
    OnScreenControl::OnDisable();
    Publish(world());
}

}  // namespace ws
