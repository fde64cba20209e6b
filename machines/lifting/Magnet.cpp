/*
 * Pulls the load toward the magnet point in each physics step while the switch is on and the gap
 * is short enough. OnStart caches the node and its body, which OnPhysicsStep and holding() test
 * before use, so both do nothing useful until it has run.
 */
#include "machines/lifting/Magnet.h"

#include "machines/lifting/CraneAid.h"
#include "platform/physics/PhysicsBody.h"

namespace ws {

void Magnet::OnStart() {
    trans = &node();
    rb = node().GetComponent<PhysicsBody>();
    ShowAidState(stateText, "MAGNET", on);
}

void Magnet::Toggle() {
    on = !on;
    ShowAidState(stateText, "MAGNET", on);
}

bool Magnet::holding() const {
    return on && trans && magnet && Distance(magnet->position(), trans->position()) < distance;
}

void Magnet::OnPhysicsStep() {
    if (!trans || !rb || !on) return;
    const Vec3 pull = magnet->position() - trans->position();
    // The same strict limit as in holding(): a gap equal to `distance` already counts as let go.
    if (pull.Magnitude() >= distance) return;
    // The pull is not normalised, so force grows with the gap: factor 10, gap 2 and a smoothed
    // frame time of 0.02 give 0.4.
    const Vec3 force = pull * (forceFactor * time().smoothDeltaTime);
    rb->AddForce(force, ForceMode::Force);
}

void Magnet::Describe(TypeBuilder<Magnet>& t) {
    using C = Magnet;
    t.Field("magnet", &C::magnet).Field("forceFactor", &C::forceFactor).Field("distance", &C::distance);
    t.Field("rb", &C::rb).Field("tag_hook", &C::tag_hook).Field("on", &C::on).Field("stateText", &C::stateText);
    t.Method("Toggle", &C::Toggle);
}

}  // namespace ws
