#pragma once
// Swings a walking figure's arms and legs: the limb nodes turn about their local X axis (pivots at
// the shoulders and hips), arms against legs and left against right, in step with the ground speed
// of the WalkController on this node or an ancestor. Standing still, they settle back to hanging.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

class WalkCycle : public Component {
public:
    Ref<SceneNode> leftArm, rightArm, leftLeg, rightLeg;
    float swingAngle = 32;    // degrees at full walking speed
    float strideLength = 1.5f;  // metres walked per full swing cycle
    float settleSpeed = 6;    // how fast the limbs settle when stopping, 1/s

    float phase() const { return phase_; }
    float swing() const { return swing_; }

    void OnFrame() override;
    static void Describe(TypeBuilder<WalkCycle>& t);

private:
    float phase_ = 0;  // radians
    float swing_ = 0;  // current amplitude, degrees
};

}  // namespace ws
