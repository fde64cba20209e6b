#pragma once
// The compact excavator: boom, stick and bucket, no turntable, all tested on local X. The stick follows
// its own axis ("ExcvatorForeArm") as on the tracked excavator, and also takes the boom's overflow.
#include "platform/core/Engine.h"

namespace ws {

class CompactExcavatorControl : public Component {
public:
    Ref<SceneNode> lBow, arm, hand;
    float minLBow = 0, maxLBow = 0;
    float minArm = 0, maxArm = 0;
    float minHand = 0, maxHand = 0;
    int StateLBow = 0, StateArm = 0, StateHand = 0;
    Vec3 value{};

    void OnPhysicsStep() override;
    static void Describe(TypeBuilder<CompactExcavatorControl>& t);
};

}  // namespace ws
