#pragma once
// The shipyard gantry crane: two carriages travel along the camera's forward (`body1`) and right
// (`body2`) directions in proportion to their analog axes, and the hoist rope grows or shrinks by
// scaling its node; each is clamped to its box after the move. A follower node is kept at a point
// every step (the hook under the rope's end).
#include "platform/core/Engine.h"

namespace ws {

class ShipBuildingCrane : public Component {
public:
    Ref<SceneNode> body1, body2, rope, cam, followpoint, follower;
    Vec3 body1_min{}, body1_max{};
    Vec3 body2_min{}, body2_max{};
    Vec3 rope_min{}, rope_max{};
    Vec3 direction{};
    Vec3 rope_direction{};
    float speed = 0;
    float body1_input = 0, body2_input = 0, rope_input = 0;
    std::string body1_axis, body2_axis, rope_axis;

    static Vec3 Clamp(Vec3 current, Vec3 min, Vec3 max);

    void OnPhysicsStep() override;
    static void Describe(TypeBuilder<ShipBuildingCrane>& t);
};

}  // namespace ws
