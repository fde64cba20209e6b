#pragma once
// The tracked excavator's turntable, boom, stick and bucket, driven from the touch axes every physics
// step, plus the bucket marker kept at a point. A boom held at its limit passes its step on to the stick.
#include "platform/core/Engine.h"

namespace ws {

class ExcavatorControl : public Component {
public:
    Ref<SceneNode> body, lBow, arm, hand;
    float minBody = 0, maxBody = 0;
    float minLBow = 0, maxLBow = 0;
    float minArm = 0, maxArm = 0;
    float minHand = 0, maxHand = 0;
    int StateBody = 0, StateLBow = 0, StateArm = 0, StateHand = 0;
    Ref<SceneNode> projector, pos;
    Vec3 value{};
    Vec3 bodyvalue{};

    void OnPhysicsStep() override;
    static void Describe(TypeBuilder<ExcavatorControl>& t);
};

}  // namespace ws
