#include "platform/ui/OnScreenPedal.h"

#include "platform/core/World.h"

namespace ws {

void OnScreenPedal::Contribute(std::map<std::string, float, std::less<>>& axes, std::set<int>& keys) const {
    if (!axis.empty() && amount_ > 0) axes[axis] += value * amount_;
    if (pressed() && key.code) keys.insert(key.code);
}

void OnScreenPedal::PointerDown(int pointerId, float x, float y) {
    if (pressTime <= 0) amount_ = 1;
    OnScreenControl::PointerDown(pointerId, x, y);
}

void OnScreenPedal::OnFrame() {
    // Pedals work in real time: a paused game still shows the pedal travel when it resumes.
    float dt = world().time().unscaledDeltaTime;
    float target = pressed() ? 1.0f : 0.0f;
    if (amount_ == target) return;
    if (!pressed()) amount_ = 0;  // letting go releases at once
    else amount_ = pressTime <= 0 ? 1 : std::min(1.0f, amount_ + dt / pressTime);
    Publish(world());
}

void OnScreenPedal::OnDisable() {
    amount_ = 0;
    OnScreenControl::OnDisable();
    Publish(world());
}

}  // namespace ws
