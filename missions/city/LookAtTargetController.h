#pragma once
// A guidance pointer that turns toward its target, gradually or at once.
#include "platform/core/Engine.h"

namespace ws {

// The pointers' turning rule: face `target` about the world up axis, at once, or gradually by the
// weight (dt x damping) clamped to [0, 1] of a spherical interpolation toward that facing.
void TurnToward(SceneNode& self, const SceneNode& target, bool smooth, float damping, float dt);

class LookAtTargetController : public Component {
public:
    Ref<SceneNode> Target;
    bool smooth = true;
    float damping = 6;

    void OnLateFrame() override;
    static void Describe(TypeBuilder<LookAtTargetController>& t);
};

}  // namespace ws
