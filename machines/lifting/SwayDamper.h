#pragma once
// A crane aid: sway damping. Every physics step it pushes the hook (with what it carries) against its
// sideways motion relative to the point the rope hangs from, as a drag of `damping` per second on the
// swinging mass, so a swing settles in a few seconds instead of going on; it also damps the load's
// turning about the vertical (`twistDamping`, per second), so a container keeps its heading while it
// is slewed round. Vertical motion and the hook's following of the boom are left alone. A HUD button
// switches it on and off.
#include "platform/core/Engine.h"

namespace ws {

class PhysicsBody;
class UiText;

class SwayDamper : public Component {
public:
    Ref<PhysicsBody> body;      // the hook's body
    Ref<SceneNode> anchor;      // where the rope hangs from (the boom tip)
    Ref<UiText> stateText;
    float damping = 1.5f;
    float twistDamping = 3;
    bool on = true;

    void Toggle();

    void OnStart() override;
    void OnPhysicsStep() override;
    static void Describe(TypeBuilder<SwayDamper>& t);

private:
    Vec3 lastAnchor_{};
    bool hasAnchor_ = false;
};

}  // namespace ws
