/*
 * Places the camera behind and beside a target after the frame's other movement, following the
 * target's yaw with damping while pitch stays as configured. The wanted place is worked out from a
 * head point above the target, then pulled in along that line if a ray hits something.
 */
#include "platform/movers/ShoulderCamera.h"

#include <algorithm>

#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace ws {

void ShoulderCamera::OnLateFrame() {
    SceneNode* t = target.get();
    if (!t) return;
    SceneNode& cam = node();
    const float want = t->eulerAngles().y;
    const float yaw = snap_ ? want : SmoothDampAngle(cam.eulerAngles().y, want, yawVelocity_, smooth, time().deltaTime);
    snap_ = false;
    const Quat turn = Quat::Euler({0, yaw, 0});
    const Vec3 head = t->position() + Vec3{0, height, 0};
    const Vec3 wanted = head + turn * Vec3{shoulder, 0, 0} + Quat::Euler({pitch, yaw, 0}) * Vec3{0, 0, -distance};
    Vec3 to = wanted - head;
    const float full = to.Magnitude();
    Vec3 place = wanted;
    // The length test keeps the division below from dividing by almost zero.
    if (full > 1e-4f && lineOfSightMask.bits != 0)
        if (auto* physics = world().Service<PhysicsWorld>()) {
            to = to / full;
            RaycastHit hit;
            // The ray runs wallMargin past the wanted place, so a wall just behind it counts too:
            // with full 4, margin 0.2 and a hit at 4.1, the camera sits at 3.9.
            if (physics->Raycast(head, to, full + wallMargin, hit, lineOfSightMask))
                place = head + to * std::max(0.0f, hit.distance - wallMargin);
        }
    cam.SetPosition(place);
    cam.SetRotation(Quat::Euler({pitch, yaw, 0}));
}

void ShoulderCamera::Describe(TypeBuilder<ShoulderCamera>& t) {
    using C = ShoulderCamera;
    t.Field("target", &C::target).Field("distance", &C::distance).Field("height", &C::height);
    t.Field("shoulder", &C::shoulder).Field("pitch", &C::pitch).Field("smooth", &C::smooth);
    t.Field("wallMargin", &C::wallMargin).Field("lineOfSightMask", &C::lineOfSightMask);
}

}  // namespace ws
