/*
 * Polls two sliders per frame and moves the arm and extender at fixed speeds. How far a slider is
 * from 0.5 does not matter, only on which side it lies, and exactly 0.5 matches no branch.
 */
#include "machines/lifting/CraneControll.h"

#include "platform/ui/UiSlider.h"

namespace ws {

void CraneControll::Reset() {
    rotateSlider->SetValue(0.5f);
    extendSlider->SetValue(0.5f);
}

void CraneControll::OnFrame() {
    const float dt = time().smoothDeltaTime;
    auto moveZ = [&](float by) {
        Vec3 p = extenderArm->localPosition();
        p.z += by;
        extenderArm->SetLocalPosition(p);
    };
    auto turnY = [&](float by) {
        Vec3 e = rotateArm->localEulerAngles();
        e.y += by;
        rotateArm->SetLocalEulerAngles(e);
    };
    const float extend = extendSlider->value();
    // The test precedes the move, so z can end slightly past 55: at speed 5 and a frame of 0.02 s,
    // 55 becomes 55.1.
    if (extend > 0.5f && extenderArm->localPosition().z <= 55) moveZ(speedMove * dt);
    if (extend < 0.5f) {
        const float z = extenderArm->localPosition().z;
        // The bound of 56 leaves room for that overshoot, so the extender can still come back.
        // Below 3 only extending moves it.
        if (z >= 3 && z <= 56) moveZ(-speedMove * dt);
    }
    const float rotate = rotateSlider->value();
    if (rotate > 0.5f && rotateArm->localEulerAngles().y >= 0) turnY(-speedRote * dt);
    if (rotate < 0.5f && rotateArm->localEulerAngles().y < 360) turnY(speedRote * dt);
}

void CraneControll::Describe(TypeBuilder<CraneControll>& t) {
    using C = CraneControll;
    t.Field("rotateArm", &C::rotateArm).Field("extenderArm", &C::extenderArm);
    t.Field("speedRote", &C::speedRote).Field("speedMove", &C::speedMove);
    t.Field("rotateSlider", &C::rotateSlider).Field("extendSlider", &C::extendSlider);
    t.Method("Reset", &C::Reset);
}

}  // namespace ws
