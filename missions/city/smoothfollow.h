#pragma once
// The garbage level's pointer: aims at the pick-up point "P1", found by name before its first frame,
// with the same turning rule as LookAtTargetController. It keeps aiming there after the pick-up
// (a hidden node stays referenced).
#include "platform/core/Engine.h"

namespace ws {

class smoothfollow : public Component {
public:
    Ref<SceneNode> target;
    float damping = 6;
    bool smooth = true;

    void OnStart() override;
    void OnLateFrame() override;
    static void Describe(TypeBuilder<smoothfollow>& t);
};

}  // namespace ws
