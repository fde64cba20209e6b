/*
 * Feeds TurnToward with a target looked up by name.
 */
#include "missions/city/smoothfollow.h"

#include "missions/city/LookAtTargetController.h"

namespace ws {

// Replaces a target set in the scene; if none is found, OnLateFrame leaves the pointer as it is.
void smoothfollow::OnStart() { target = world().Find("P1"); }

void smoothfollow::OnLateFrame() {
    if (SceneNode* t = target.get()) TurnToward(node(), *t, smooth, damping, time().deltaTime);
}

void smoothfollow::Describe(TypeBuilder<smoothfollow>& t) {
    using C = smoothfollow;
    t.Field("target", &C::target).Field("damping", &C::damping).Field("smooth", &C::smooth);
}

}  // namespace ws
