#include "missions/city/LookAtTargetController.h"

namespace ws {

void LookAtTargetController::OnLateFrame() {
    SceneNode* t = Target.get();
    if (!t) return;
    SceneNode& self = node();
    if (!smooth) {
        self.LookAt(t->position(), Vec3::Up());
        return;
    }
    Vec3 dir = t->position() - self.position();
    if (dir.SqrMagnitude() < 1e-12f) return;
    Quat look = Quat::LookRotation(dir, Vec3::Up());
    self.SetRotation(Slerp(self.rotation(), look, Clamp01(time().deltaTime * damping)));
}

void LookAtTargetController::Describe(TypeBuilder<LookAtTargetController>& t) {
    using C = LookAtTargetController;
    t.Field("Target", &C::Target).Field("smooth", &C::smooth).Field("damping", &C::damping);
}

}  // namespace ws
