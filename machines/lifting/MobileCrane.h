#pragma once
// The mobile crane in use: every physics step, while its vehicle may be driven, it slews the
// superstructure ("bodycontroll"), luffs the boom ("LBowRotation") and telescopes the two boom
// sections ("ArmEx", one section per step) by the limited joint step. At level start the hook pays
// out for one second. `maxArmEx` is the lower bound of a section's local Z and `minArmEx` the upper.
#include "platform/core/Engine.h"

namespace ws {

class DriveController;
class RopeController;

class MobileCrane : public Component {
public:
    Ref<SceneNode> body, lBow, arm2, arm3;
    float minBody = 0, maxBody = 0;
    float minLBow = 0, maxLBow = 0;
    float maxArmEx = 0;
    float minArmEx = 0;
    Ref<SceneNode> Rope;
    int StateBody = 0, StateLBow = 0, StateArm = 0;
    Vec3 speedY{0, 0.4f, 0};
    Vec3 speedX{0.4f, 0, 0};
    Vec3 armspeed{0, 0, 0.01f};

    float lastAngle() const { return angle; }

    void OnStart() override;
    void OnPhysicsStep() override;
    TimedRoutine StopRope();
    static void Describe(TypeBuilder<MobileCrane>& t);

private:
    RopeController& RopeControl() const;
    float angle = 0;
    DriveController* control = nullptr;
};

}  // namespace ws
