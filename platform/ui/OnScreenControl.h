#pragma once
// The common part of on-screen touch controls. A control is pressed by one or more pointers (mouse,
// fingers) and says which axes and keys it drives while pressed; all controls of a world together
// write the "touch" input source, so two buttons on one axis add up (and cancel when opposite) and
// releasing one never clears what another still holds. A control that is disabled, deactivated or
// destroyed while pressed lets go.
//
// Pointers reach a control through a UiButton on the same node: the control follows that button's
// pointer-down and pointer-up (so the mouse, every finger and scripted "pointer PATH down|up" all
// work, and the button shows its pressed look). The steering wheel and the thumb stick instead take
// pointer positions from the UI drawing's hit test. The bindable "PointerDown"/"PointerUp" methods let a scene wire a
// control to a button elsewhere.
#include <map>
#include <set>
#include <string>

#include "platform/core/Component.h"

namespace ws {

class World;

class OnScreenControl : public Component {
public:
    virtual void PointerDown(int pointerId, float x, float y);
    virtual void PointerMove(int pointerId, float x, float y) { (void)pointerId; (void)x; (void)y; }
    virtual void PointerUp(int pointerId);
    // The bindable forms (one anonymous pointer).
    void Press() { PointerDown(kBoundPointer, 0, 0); }
    void Release() { PointerUp(kBoundPointer); }

    bool pressed() const { return !pointers_.empty(); }
    // Whether the control takes pointer positions itself (drags) rather than following a button.
    bool TakesDrags() const { return !FollowsButton(); }

    // What this control drives right now: axis contributions and held keys.
    virtual void Contribute(std::map<std::string, float, std::less<>>& axes, std::set<int>& keys) const = 0;

    void OnCreate() override { FollowButton(); }
    void OnStart() override { FollowButton(); }  // a button added after the control
    void OnDisable() override;
    void OnDestroy() override;

    // Rewrites the world's "touch" source from every live control.
    static void Publish(World& world);

    static constexpr int kBoundPointer = -1;

protected:
    // Whether the control follows a UiButton on its node (the steering control does not).
    virtual bool FollowsButton() const { return true; }
    std::set<int> pointers_;

private:
    void FollowButton();
    bool following_ = false;
};

}  // namespace ws
