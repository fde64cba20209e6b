#pragma once
// A person on foot: the PhysicsBody (a capsule volume) on its node walks by the axes "Vertical"
// (forward +1 / back -1) and "Horizontal" (turn right +1 / left -1) while `canControl` is set. The body
// is kept upright; gravity and collisions stay with the physics world. With a `viewCamera` the axes
// are read in the camera's frame instead (up on the stick walks away from the camera) and the person
// turns to face where it walks.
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
    Ref<SceneNode> viewCamera;

    void SetCanControl(bool on) { canControl = on; }
    // Speed over the ground now, m/s.
    float CurrentSpeed() const;
    bool walking() const { return walking_; }

    void OnStart() override;
    void OnPhysicsStep() override;

    static void Describe(TypeBuilder<WalkController>& t);

private:
    bool walking_ = false;
};

}  // namespace ws
