/*
 * Turns drags into two stored angles each late frame, then rebuilds the camera's pose from those
 * angles, the distance and the target's position, never from its previous pose. Scroll and right
 * Shift are read afterwards, with or without a target, so they take effect from the next
 * placement.
 */
#include "machines/tractor/CameraOrbitEx.h"

namespace ws {

float CameraOrbitEx::ClampAngle(float a, float min, float max) {
    // With limits -30 and 85, -370 first becomes -10 and is kept, where the clamp alone would give
    // -30.
    if (a < -360) a += 360;
    if (a > 360) a -= 360;
    return Clamp(a, min, max);
}

void CameraOrbitEx::OnLateFrame() {
    auto& in = input();
    if (SceneNode* target = target_Car.get()) {
        // The drag gains are per reading, not per second: a drag moves the view the same on any frame rate.
        x += in.GetAxis("Mouse X") * xSpeed * 0.02f;
        y -= in.GetAxis("Mouse Y") * ySpeed * 0.02f;
        y = ClampAngle(y, yMinLi, yMaxLi);
        const Quat r = Quat::Euler(y, x, 0);
        node().SetRotation(r);
        node().SetPosition(r * Vec3{0, 0, -distance} + target->position());
    }
    const float scroll = in.GetAxis("Mouse ScrollWheel");
    if (scroll > 0) distance -= 1;
    else if (scroll < 0) distance += 1;

    if (in.GetKeyDown(Key::RightShift)) {
        xSpeed = 0;
        ySpeed = 0;
    } else if (in.GetKeyUp(Key::RightShift)) {
        xSpeed = kXSpeed;
        ySpeed = kYSpeed;
    }
}

void CameraOrbitEx::Describe(TypeBuilder<CameraOrbitEx>& t) {
    using C = CameraOrbitEx;
    t.Field("target_Car", &C::target_Car).Field("distance", &C::distance);
    t.Field("yMinLi", &C::yMinLi).Field("yMaxLi", &C::yMaxLi);
}

}  // namespace ws
