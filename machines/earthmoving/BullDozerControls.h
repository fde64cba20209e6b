#pragma once
// The bulldozer's blade: lift arm and tilt, both tested on local X. Lifting (+1) lowers the arm's
// angle toward minArm; tilting (+1) raises the blade's angle toward maxHand.
#include "platform/core/Engine.h"

namespace ws {

class BullDozerControls : public Component {
public:
    Ref<SceneNode> arm, hand;
    float minArm = 0, maxArm = 0;
    float minHand = 0, maxHand = 0;
    int StateArm = 0, StateHand = 0;
    Vec3 value{};

    void OnPhysicsStep() override;
    static void Describe(TypeBuilder<BullDozerControls>& t);
};

}  // namespace ws
