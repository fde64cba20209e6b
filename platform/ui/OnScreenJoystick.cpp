/*
 * Turns the driving finger's position into a knob offset, publishes it as axis values, and eases
 * the offset back to zero after release. The offset outlives the press, so the axes fade with the
 * knob instead of dropping at once.
 */
#include "platform/ui/OnScreenJoystick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"

namespace ws {

void OnScreenJoystick::Follow(float x, float y) {
    const float r = radius > 1 ? radius : 1;
    // With radius 90, a finger 45 pixels right and 45 above gives (0.5, 0.5); y is flipped because
    // canvas y grows down.
    float dx = (x - cx_) / r, dy = (cy_ - y) / r;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len > 1) dx /= len, dy /= len;
    kx_ = dx;
    ky_ = dy;
    Publish(world());
}

void OnScreenJoystick::PointerDown(int pointerId, float x, float y) {
    // Read before the base call, which inserts this pointer and would make the set non-empty.
    const bool first = pointers_.empty();
    OnScreenControl::PointerDown(pointerId, x, y);
    if (first) {
        driver_ = pointerId;
        Follow(x, y);
    }
}

void OnScreenJoystick::PointerMove(int pointerId, float x, float y) {
    if (pointerId == driver_ && pressed()) Follow(x, y);
}

void OnScreenJoystick::PointerUp(int pointerId) {
    OnScreenControl::PointerUp(pointerId);
    // The knob stays put until the new driver moves.
    if (pointerId == driver_ && !pointers_.empty()) driver_ = *pointers_.begin();
}

float OnScreenJoystick::Scaled(float v) const {
    const float len = std::sqrt(kx_ * kx_ + ky_ * ky_);
    if (len <= deadZone || len <= 0) return 0;
    const float dz = std::clamp(deadZone, 0.0f, 0.99f);
    // Scales by length, keeping the direction. With dead zone 0.15, a length of 0.575 gives (0.575
    // - 0.15) / 0.85 = 0.5, so output starts from 0 at the edge. The clamp above keeps the divisor
    // from reaching zero.
    return v / len * std::min(1.0f, (len - dz) / (1 - dz));
}

float OnScreenJoystick::valueX() const { return Scaled(kx_); }
float OnScreenJoystick::valueY() const { return Scaled(ky_); }

void OnScreenJoystick::Contribute(std::map<std::string, float, std::less<>>& axes, std::set<int>&) const {
    const float x = valueX(), y = valueY();
    if (!horizontalAxis.empty() && x != 0) axes[horizontalAxis] += x;
    if (!verticalAxis.empty() && y != 0) axes[verticalAxis] += y;
}

void OnScreenJoystick::OnFrame() {
    if (pressed() || (kx_ == 0 && ky_ == 0)) return;
    const float len = std::sqrt(kx_ * kx_ + ky_ * ky_);
    const float step = returnSpeed * world().time().unscaledDeltaTime;
    if (len <= step) kx_ = ky_ = 0;
    else kx_ -= kx_ / len * step, ky_ -= ky_ / len * step;
    Publish(world());
}

void OnScreenJoystick::OnDisable() {
    // Zeroed before publishing, or the old deflection would be contributed again. The base
    // publishes only when a pointer was down, so the last call covers a knob still springing back.
    kx_ = ky_ = 0;
    OnScreenControl::OnDisable();
    Publish(world());
}

}  // namespace ws
