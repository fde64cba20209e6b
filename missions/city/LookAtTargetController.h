#pragma once
// A guidance pointer that turns toward its target, gradually or at once.
#include "platform/core/Engine.h"

namespace ws {

class LookAtTargetController : public Component {
public:
    Ref<SceneNode> Target;
    bool smooth = true;
    float damping = 6;

    void OnLateFrame() override;
    static void Describe(TypeBuilder<LookAtTargetController>& t);
};

}  // namespace ws
