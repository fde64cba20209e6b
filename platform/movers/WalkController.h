#pragma once
// A person on foot: the PhysicsBody on its node (with a capsule ContactVolume) walks by the axes
// "Vertical" (forward +1 / back -1) and "Horizontal" (turn right +1 / left -1) while `canControl` is
// set; a gamepad stick may drive forward through `stickForwardAxis` as well (the stronger push wins).
// The body is kept upright; gravity and collisions stay with the physics world, so solid scenery and
// vehicles stop it. With a `viewCamera` the axes are read in the camera's frame instead (up on the
// stick walks away from the camera) and the person turns to face where it walks.
//
// Kerbs and steps up to `stepHeight` are climbed: ground found ahead of the feet that high is stepped
// onto. The last place it stood on firm ground is kept; should it ever drop more than `fallLimit`
// below that (through a gap in the scenery), it is put back there, so it never falls out of the world.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

class WalkController : public Component {
public:
    bool canControl = true;
    float walkSpeed = 2.5f;    // m/s
    float backSpeed = 1.5f;    // m/s, walking backwards
    float turnSpeed = 150;     // degrees per second
    float stepHeight = 0.35f;  // m, the highest kerb or step walked up
    float fallLimit = 8;       // m below the last firm ground that counts as fallen out
    std::string stickForwardAxis = "WalkForward";
    Ref<SceneNode> viewCamera;

    void SetCanControl(bool on) { canControl = on; }
    // Speed over the ground now, m/s.
    float CurrentSpeed() const;
    bool walking() const { return walking_; }
    bool grounded() const { return grounded_; }
    Vec3 lastGround() const { return lastGround_; }

    void OnStart() override;
    void OnEnable() override;
    void OnPhysicsStep() override;

    static void Describe(TypeBuilder<WalkController>& t);

private:
    // Height of the feet (the bottom of the capsule) in world space.
    float FeetHeight() const;
    // Ground height below a world point, searching down from `top` for `depth`; false when none.
    bool GroundBelow(Vec3 top, float depth, float& height) const;
    void StepUp(Vec3 dir);

    bool walking_ = false;
    bool grounded_ = false;
    bool hasGround_ = false;
    Vec3 lastGround_{};
};

}  // namespace ws
