#include "platform/ui/OnScreenControl.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/UiButton.h"

namespace ws {

namespace {
// Axes and keys the touch source was given by the world's controls, so that a released axis goes
// back to 0 and a released key is let go even when no control names it any more.
struct Written {
    std::set<std::string, std::less<>> axes;
    std::set<int> keys;
};
}  // namespace

void OnScreenControl::FollowButton() {
    if (following_ || !FollowsButton()) return;
    UiButton* button = node().GetComponent<UiButton>();
    if (!button) return;
    following_ = true;
    button->onPointerDown.AddListener(*this, [this] {
        if (IsActiveAndEnabled()) Press();
    });
    button->onPointerUp.AddListener(*this, [this] { Release(); });
}

void OnScreenControl::PointerDown(int pointerId, float, float) {
    pointers_.insert(pointerId);
    Publish(world());
}

void OnScreenControl::PointerUp(int pointerId) {
    if (!pointers_.erase(pointerId)) return;
    Publish(world());
}

void OnScreenControl::OnDisable() {
    if (pointers_.empty()) return;
    pointers_.clear();
    Publish(world());
}

void OnScreenControl::OnDestroy() {
    pointers_.clear();
    Publish(world());
}

void OnScreenControl::Publish(World& world) {
    std::map<std::string, float, std::less<>> axes;
    std::set<int> keys;
    for (OnScreenControl* c : world.FindAll<OnScreenControl>())
        if (!c->node().destroyed()) c->Contribute(axes, keys);
    InputSource& touch = world.input().Source("touch");
    Written& w = world.services().Get<Written>([] { return std::make_shared<Written>(); });
    for (const std::string& a : w.axes)
        if (!axes.count(a)) touch.SetAxis(a, 0);
    for (auto& [a, v] : axes) {
        touch.SetAxis(a, std::clamp(v, -1.0f, 1.0f));
        w.axes.insert(a);
    }
    for (int k : w.keys) {
        if (keys.count(k)) continue;
        // A key pressed and let go before the input was combined would never be seen held: make it
        // a tap, so the press still counts.
        if (touch.held.count(k) && !world.input().GetKey(k)) touch.Tap(k);
        touch.SetKey(k, false);
    }
    for (int k : keys) touch.SetKey(k, true);
    w.keys.insert(keys.begin(), keys.end());
}

}  // namespace ws
