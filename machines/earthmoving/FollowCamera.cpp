#include "machines/earthmoving/FollowCamera.h"

#include "platform/physics/PhysicsWorld.h"

namespace ws {

void FollowCamera::CameraSwitch() {
    ++Switch;
    if (Switch > static_cast<int>(cameraSwitchView.size())) Switch = 0;
}

void FollowCamera::OnLateFrame() {
    SceneNode& cam = node();
    const float dt = time().deltaTime;
    if (Switch > 0) {
        SceneNode& view = cameraSwitchView.at(static_cast<size_t>(Switch - 1)).Need();
        cam.SetPosition(view.position());
        cam.SetRotation(Nlerp(cam.rotation(), view.rotation(), Clamp01(5.0f * dt)));
        return;
    }
    SceneNode* t = target.get();
    if (!t) return;
    float heading = SmoothDampAngle(cam.eulerAngles().y, t->eulerAngles().y, yVelocity, smooth, dt);
    cam.SetEulerAngles({Angle, heading, 0});
    Vec3 back = cam.rotation() * Vec3::Back();
    Vec3 aim = t->position() + Vec3{0, height, 0};
    float d = distance;
    if (lineOfSightMask.bits != 0)
        if (auto* physics = world().Service<PhysicsWorld>()) {
            RaycastHit hit;
            if (physics->Raycast(aim, back, distance, hit, lineOfSightMask)) d = hit.distance;
        }
    cam.SetPosition(aim + back * d);
}

void FollowCamera::Describe(TypeBuilder<FollowCamera>& t) {
    using C = FollowCamera;
    t.Field("target", &C::target).Field("smooth", &C::smooth).Field("distance", &C::distance);
    t.Field("height", &C::height).Field("Angle", &C::Angle).Field("cameraSwitchView", &C::cameraSwitchView);
    t.Field("lineOfSightMask", &C::lineOfSightMask);
    t.Method("CameraSwitch", &C::CameraSwitch);
}

}  // namespace ws
