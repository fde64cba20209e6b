/*
 * Moves the projector node onto pos, reduces four input axes to integer states, then turns a joint
 * for each state that is not zero. LimitedJointStep reads the joint's angle afresh on each call,
 * so later calls see earlier moves. The step vectors are applied per physics step without a time
 * factor, so changing the physics rate changes the joint speeds.
 */
#include "machines/earthmoving/ExcavatorControl.h"

#include "machines/earthmoving/JointStep.h"

namespace ws {

void ExcavatorControl::OnPhysicsStep() {
    if (projector && pos) projector->SetPosition(pos->position());

    auto& in = input();
    StateBody = AxisState(in.GetAxis("ExcvatorBody"));
    StateLBow = AxisState(in.GetAxis("ExcvatorArm"));
    StateArm = AxisState(in.GetAxis("ExcvatorForeArm"));
    StateHand = AxisState(in.GetAxis("ExcvatorHand"));

    if (StateBody != 0) LimitedJointStep(*body, EulerAxis::Y, minBody, maxBody, bodyvalue, StateBody);
    // At its limit the boom call returns false and the stick takes the step. If StateArm is also
    // set, the next line moves the stick a second time in this step, or back again when the signs
    // differ.
    if (StateLBow != 0 && !LimitedJointStep(*lBow, EulerAxis::Z, minLBow, maxLBow, value, StateLBow))
        LimitedJointStep(*arm, EulerAxis::Z, minArm, maxArm, value, StateLBow);  // overflow to the stick
    if (StateArm != 0) LimitedJointStep(*arm, EulerAxis::Z, minArm, maxArm, value, StateArm);
    if (StateHand != 0) LimitedJointStep(*hand, EulerAxis::Z, minHand, maxHand, value * 2.0f, StateHand);
}

void ExcavatorControl::Describe(TypeBuilder<ExcavatorControl>& t) {
    using C = ExcavatorControl;
    t.Field("body", &C::body).Field("lBow", &C::lBow).Field("arm", &C::arm).Field("hand", &C::hand);
    t.Field("minBody", &C::minBody).Field("maxBody", &C::maxBody);
    t.Field("minLBow", &C::minLBow).Field("maxLBow", &C::maxLBow);
    t.Field("minArm", &C::minArm).Field("maxArm", &C::maxArm);
    t.Field("minHand", &C::minHand).Field("maxHand", &C::maxHand);
    t.Field("StateBody", &C::StateBody).Field("StateLBow", &C::StateLBow);
    t.Field("StateArm", &C::StateArm).Field("StateHand", &C::StateHand);
    t.Field("projector", &C::projector).Field("pos", &C::pos);
    t.Field("value", &C::value).Field("bodyvalue", &C::bodyvalue);
}

}  // namespace ws
