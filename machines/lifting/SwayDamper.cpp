/*
 * Estimates the anchor's velocity from its last two positions and drags the hook's horizontal
 * velocity toward it in each physics step.
 */
#include "machines/lifting/SwayDamper.h"

#include "machines/lifting/CraneAid.h"
#include "platform/physics/PhysicsBody.h"

namespace ws {

void SwayDamper::OnStart() { ShowAidState(stateText, "SWAY", on); }

void SwayDamper::Toggle() {
    on = !on;
    ShowAidState(stateText, "SWAY", on);
}

void SwayDamper::OnPhysicsStep() {
    const float dt = time().fixedDeltaTime;
    const Vec3 a = anchor->position();
    // The first step has no earlier position, so the anchor counts as still instead of seeming to
    // leap from the origin.
    const Vec3 anchorVelocity = hasAnchor_ && dt > 0 ? (a - lastAnchor_) / dt : Vec3{};
    // Stored before the switch is tested, so turning the damper back on sees one step of anchor
    // motion, not everything since it was switched off.
    lastAnchor_ = a;
    hasAnchor_ = true;
    if (!on || !body->simulated()) return;
    Vec3 rel = body->velocity() - anchorVelocity;
    rel.y = 0;
    // Scaling by mass makes the slowing equal for light and heavy bodies: damping 1.5, mass 200
    // and 2 m/s of sway give a force of 600.
    body->AddForce(rel * (-damping * body->mass), ForceMode::Force);
    body->AddTorque({0, -body->angularVelocity().y * twistDamping, 0}, ForceMode::Acceleration);
}

void SwayDamper::Describe(TypeBuilder<SwayDamper>& t) {
    using C = SwayDamper;
    t.Field("body", &C::body).Field("anchor", &C::anchor).Field("stateText", &C::stateText);
    t.Field("damping", &C::damping).Field("twistDamping", &C::twistDamping).Field("on", &C::on);
    t.Method("Toggle", &C::Toggle);
}

}  // namespace ws
