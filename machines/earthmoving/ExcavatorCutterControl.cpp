/*
 * Turns three joints from three named input axes in each physics step. The results of
 * LimitedJointStep are ignored, so a joint at its limit simply stays there and passes nothing on.
 */
#include "machines/earthmoving/ExcavatorCutterControl.h"

#include "machines/earthmoving/JointStep.h"

namespace ws {

void ExcavatorCutterControl::OnPhysicsStep() {
    auto& in = input();
    StateBody = AxisState(in.GetAxis(bodyRot));
    StateLBow = AxisState(in.GetAxis(arm1));
    StateArm = AxisState(in.GetAxis(arm2));

    if (StateBody != 0) LimitedJointStep(*body, EulerAxis::Y, minBody, maxBody, bodyvalue, StateBody);
    // Boom and stick share one step vector, so changing value alters the speed of both, while the
    // turntable has its own.
    if (StateLBow != 0) LimitedJointStep(*lBow, EulerAxis::Z, minLBow, maxLBow, value, StateLBow);
    if (StateArm != 0) LimitedJointStep(*arm, EulerAxis::Z, minArm, maxArm, value, StateArm);
}

void ExcavatorCutterControl::Describe(TypeBuilder<ExcavatorCutterControl>& t) {
    using C = ExcavatorCutterControl;
    // The axis name strings are not registered here, so they keep their in-class defaults.
    t.Field("body", &C::body).Field("lBow", &C::lBow).Field("arm", &C::arm);
    t.Field("minBody", &C::minBody).Field("maxBody", &C::maxBody);
    t.Field("minLBow", &C::minLBow).Field("maxLBow", &C::maxLBow);
    t.Field("minArm", &C::minArm).Field("maxArm", &C::maxArm);
    t.Field("StateBody", &C::StateBody).Field("StateLBow", &C::StateLBow).Field("StateArm", &C::StateArm);
    t.Field("value", &C::value).Field("bodyvalue", &C::bodyvalue);
}

}  // namespace ws
