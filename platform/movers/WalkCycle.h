#pragma once
// Swings a walking figure's arms and legs: the limb nodes turn about their local X axis (pivots at
// the shoulders and hips), arms against legs and left against right, in step with the ground speed
// of the WalkController on this node or an ancestor. Standing still, they settle back to hanging.
// While the `carrier` node holds something (has a child), the arms reach forward to it at
// `carryAngle` and stop swinging; the legs walk on.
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
    Ref<SceneNode> carrier;   // where a carried load hangs (a picker); none: never carrying
    float carryAngle = -65;   // degrees about X for both arms while carrying (negative: forward)

    float phase() const { return phase_; }
    float swing() const { return swing_; }
    bool carrying() const;

    void OnFrame() override;
    static void Describe(TypeBuilder<WalkCycle>& t);

private:
    float phase_ = 0;  // radians
    float swing_ = 0;  // current amplitude, degrees
    float hold_ = 0;   // 0 arms free .. 1 arms at the carry pose
};

}  // namespace ws
