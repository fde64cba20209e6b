/*
 * Turns a node toward its target in the late frame, by a rule that smoothfollow shares.
 */
#include "missions/city/LookAtTargetController.h"

namespace ws {

void TurnToward(SceneNode& self, const SceneNode& target, bool smooth, float damping, float dt) {
    if (!smooth) {
        self.LookAt(target.position(), Vec3::Up());
        return;
    }
    Vec3 dir = target.position() - self.position();
    // Closer than 1e-6 there is no usable direction to look along, so the rotation is kept.
    if (dir.SqrMagnitude() < 1e-12f) return;
    Quat look = Quat::LookRotation(dir, Vec3::Up());
    // With damping 6, a frame of 0.02 s covers 0.12 of the remaining turn.
    self.SetRotation(Slerp(self.rotation(), look, Clamp01(dt * damping)));
}

void LookAtTargetController::OnLateFrame() {
    if (SceneNode* t = Target.get()) TurnToward(node(), *t, smooth, damping, time().deltaTime);
}

void LookAtTargetController::Describe(TypeBuilder<LookAtTargetController>& t) {
    using C = LookAtTargetController;
    t.Field("Target", &C::Target).Field("smooth", &C::smooth).Field("damping", &C::damping);
}

}  // namespace ws
