/*
 * Reads three named axes in each physics step and applies them to the slewing body, the boom rod
 * and the rope. The rope node is placed before the body and rod move, so it takes up their new
 * pose one step later. The public state fields and currentsize are rewritten here every step.
 */
#include "machines/lifting/MobileCran.h"

#include "machines/earthmoving/JointStep.h"
#include "machines/lifting/RopeController.h"

namespace ws {

void MobileCran::OnPhysicsStep() {
    auto& in = input();
    StateBody = AxisState(in.GetAxis(bodycontroll));
    StateLBow = AxisState(in.GetAxis(RopeTrollycontroll));
    StateRope = AxisState(in.GetAxis(ropecontroll));

    if (!rope->activeSelf()) {
        // Copies the panel's state, so the rope stays off while the panel is off; positioning
        // starts in the step after it comes on.
        if (controls) rope->SetActive(controls->activeSelf());
    } else {
        rope->SetPosition(position->position());
    }

    if (StateBody != 0) {
        // Taken before the joint step, so `angle` holds the pose the step started from.
        angle = SignedAngle(body->localEulerAngles().y);
        LimitedJointStep(*body, EulerAxis::Y, minBody, maxBody, {0, 0.4f, 0}, -StateBody);
    }

    currentsize = cranRod->localScale().y;
    // The limit is tested before the fixed step of 0.04: with minrod 1, a rod at 1.02 still
    // shrinks, to 0.98, and then stops.
    if (StateLBow == -1 && currentsize > minrod) cranRod->SetLocalScale(cranRod->localScale() - Vec3{0, 0.04f, 0});
    else if (StateLBow == 1 && currentsize < maxrod) cranRod->SetLocalScale(cranRod->localScale() + Vec3{0, 0.04f, 0});

    if (auto* winch = rope->GetComponent<RopeController>()) {
        // Written every step, not just on a change, so a flag set elsewhere on this winch lasts
        // until the next step at most.
        winch->UpRope(StateRope == 1);
        winch->DownRope(StateRope == -1);
    }
}

void MobileCran::Describe(TypeBuilder<MobileCran>& t) {
    using C = MobileCran;
    t.Field("body", &C::body).Field("minBody", &C::minBody).Field("maxBody", &C::maxBody);
    t.Field("StateBody", &C::StateBody).Field("StateLBow", &C::StateLBow).Field("StateRope", &C::StateRope);
    t.Field("cranRod", &C::cranRod).Field("rope", &C::rope);
    t.Field("maxrod", &C::maxrod).Field("minrod", &C::minrod).Field("currentsize", &C::currentsize);
    t.Field("position", &C::position).Field("controls", &C::controls);
    t.Field("bodycontroll", &C::bodycontroll).Field("RopeTrollycontroll", &C::RopeTrollycontroll);
    t.Field("ropecontroll", &C::ropecontroll);
}

}  // namespace ws
