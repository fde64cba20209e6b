#pragma once
// The excavator with a cutter head: turntable, boom and stick, each on its own axis, no overflow.
#include "platform/core/Engine.h"

namespace ws {

class ExcavatorCutterControl : public Component {
public:
    Ref<SceneNode> body, lBow, arm;
    float minBody = 0, maxBody = 0;
    float minLBow = 0, maxLBow = 0;
    float minArm = 0, maxArm = 0;
    int StateBody = 0, StateLBow = 0, StateArm = 0;
    Vec3 value{};
    Vec3 bodyvalue{};

    void OnPhysicsStep() override;
    static void Describe(TypeBuilder<ExcavatorCutterControl>& t);

private:
    std::string bodyRot = "ExcvatorBody";
    std::string arm1 = "ExcvatorArm";
    std::string arm2 = "ExcvatorForeArm";
};

}  // namespace ws
