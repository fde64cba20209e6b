/*
 * Reads three axes on each physics step and moves boom, stick and bucket through LimitedJointStep,
 * all with the same step vector `value`.
 */
#include "machines/earthmoving/CompactExcavatorControl.h"

#include "machines/earthmoving/JointStep.h"

namespace ws {

void CompactExcavatorControl::OnPhysicsStep() {
    auto& in = input();
    StateLBow = AxisState(in.GetAxis("ExcvatorArm"));
    StateArm = AxisState(in.GetAxis("ExcvatorForeArm"));
    StateHand = AxisState(in.GetAxis("ExcvatorHand"));

    // The stick is tried only when the boom's step returns false, and then in the boom's
    // direction.
    if (StateLBow != 0 && !LimitedJointStep(*lBow, EulerAxis::X, minLBow, maxLBow, value, StateLBow))
        LimitedJointStep(*arm, EulerAxis::X, minArm, maxArm, value, StateLBow);
    // Runs independently of the overflow above, so with the boom blocked and both axes at +1 the
    // stick is stepped twice.
    if (StateArm != 0) LimitedJointStep(*arm, EulerAxis::X, minArm, maxArm, value, StateArm);
    if (StateHand != 0) LimitedJointStep(*hand, EulerAxis::X, minHand, maxHand, value, StateHand);
}

void CompactExcavatorControl::Describe(TypeBuilder<CompactExcavatorControl>& t) {
    using C = CompactExcavatorControl;
    t.Field("lBow", &C::lBow).Field("arm", &C::arm).Field("hand", &C::hand);
    t.Field("minLBow", &C::minLBow).Field("maxLBow", &C::maxLBow);
    t.Field("minArm", &C::minArm).Field("maxArm", &C::maxArm);
    t.Field("minHand", &C::minHand).Field("maxHand", &C::maxHand);
    t.Field("StateLBow", &C::StateLBow).Field("StateArm", &C::StateArm).Field("StateHand", &C::StateHand);
    t.Field("value", &C::value);
}

}  // namespace ws
