/*
 * Moves two carriages and scales the rope from analog axes, in steps sized by speed and the fixed
 * time step. Each result is clamped in local terms before it is stored, so a node cannot rest
 * outside its box. The follower is placed last, after everything it may hang from has moved.
 */
#include "machines/lifting/ShipBuildingCrane.h"

#include <algorithm>

namespace ws {

namespace {
// A world vector read in the node's local space and carried back out by its rotation and scale.
Vec3 TransformVector(const SceneNode& n, Vec3 v) {
    // Scale is applied per component before the rotation, so it changes the length too: (0, 0, 1)
    // under a Z scale of 2 becomes a vector of length 2, and the carriage travels twice as far.
    const Vec3 s = n.lossyScale();
    return n.rotation() * Vec3{v.x * s.x, v.y * s.y, v.z * s.z};
}
}  // namespace

// Each minimum must not exceed its maximum, as std::clamp requires.
Vec3 ShipBuildingCrane::Clamp(Vec3 current, Vec3 min, Vec3 max) {
    return {std::clamp(current.x, min.x, max.x), std::clamp(current.y, min.y, max.y),
            std::clamp(current.z, min.z, max.z)};
}

void ShipBuildingCrane::OnPhysicsStep() {
    const float dt = time().fixedDeltaTime;
    auto& in = input();
    body1_input = in.GetAxis(body1_axis);
    body2_input = in.GetAxis(body2_axis);
    rope_input = in.GetAxis(rope_axis);

    direction = TransformVector(*body1, cam->forward());
    // The clamp runs even with no input, so a carriage placed outside its box is pulled in at the
    // first step. Speed 2, input 0.5 and a step of 0.02 s give a move of 0.02 times the direction.
    body1->SetLocalPosition(Clamp(body1->localPosition() + direction * (body1_input * speed * dt), body1_min, body1_max));
    direction = TransformVector(*body2, cam->right());
    body2->SetLocalPosition(Clamp(body2->localPosition() + direction * (body2_input * speed * dt), body2_min, body2_max));
    // Here the clamped value is a scale, and rope_direction picks which of its axes stretch.
    rope->SetLocalScale(Clamp(rope->localScale() + rope_direction * (rope_input * speed * dt), rope_min, rope_max));
    follower->SetPosition(followpoint->position());
}

void ShipBuildingCrane::Describe(TypeBuilder<ShipBuildingCrane>& t) {
    using C = ShipBuildingCrane;
    t.Field("body1", &C::body1).Field("body2", &C::body2).Field("rope", &C::rope).Field("cam", &C::cam);
    t.Field("followpoint", &C::followpoint).Field("follower", &C::follower);
    t.Field("body1_min", &C::body1_min).Field("body1_max", &C::body1_max);
    t.Field("body2_min", &C::body2_min).Field("body2_max", &C::body2_max);
    t.Field("rope_min", &C::rope_min).Field("rope_max", &C::rope_max);
    t.Field("direction", &C::direction).Field("rope_direction", &C::rope_direction).Field("speed", &C::speed);
    t.Field("body1_input", &C::body1_input).Field("body2_input", &C::body2_input).Field("rope_input", &C::rope_input);
    t.Field("body1_axis", &C::body1_axis).Field("body2_axis", &C::body2_axis).Field("rope_axis", &C::rope_axis);
}

}  // namespace ws
