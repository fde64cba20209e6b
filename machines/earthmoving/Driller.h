#pragma once
// The drill rig: arm pitch, drill pitch and drill yaw, kept in stored angles (not read back from the
// nodes). With the arm at its limit, the arm axis pitches the drill instead.
#include "platform/core/Engine.h"

namespace ws {

class Driller : public Component {
public:
    Ref<SceneNode> arm, drill;
    float arm_min_limit = 0, arm_max_limit = 0;
    float drill_min_limit = 0, drill_max_limit = 0;
    float movement_speed = 2;
    std::string drill_hor;
    std::string arm_ver;
    int drill_input_hor = 0, arm_input = 0;
    bool canControll = true;

    void OnStart() override;
    void OnPhysicsStep() override;
    static void Describe(TypeBuilder<Driller>& t);

    Vec3 armRotation() const { return arm_rot; }
    Vec3 drillRotation() const { return drill_rot; }

private:
    Vec3 arm_rot{}, drill_rot{};
};

}  // namespace ws
