/*
 * Turns two input axes into direction states on each physics step and passes them to
 * LimitedJointStep with the joint's limits. Arm and blade share the step vector `value`.
 */
#include "machines/earthmoving/BullDozerControls.h"

#include "machines/earthmoving/JointStep.h"

namespace ws {

void BullDozerControls::OnPhysicsStep() {
    auto& in = input();
    StateArm = AxisState(in.GetAxis("BulldozerArm"));
    StateHand = AxisState(in.GetAxis("BulldozerHand"));
    // The lift arm runs the other way round: +1 subtracts (tested against minArm).
    if (StateArm != 0) LimitedJointStep(*arm, EulerAxis::X, minArm, maxArm, value, -StateArm);
    // Tested apart from the arm, so both joints can move in the same step; a zero state leaves its
    // joint alone.
    if (StateHand != 0) LimitedJointStep(*hand, EulerAxis::X, minHand, maxHand, value, StateHand);
}

void BullDozerControls::Describe(TypeBuilder<BullDozerControls>& t) {
    using C = BullDozerControls;
    t.Field("arm", &C::arm).Field("hand", &C::hand);
    t.Field("minArm", &C::minArm).Field("maxArm", &C::maxArm);
    t.Field("minHand", &C::minHand).Field("maxHand", &C::maxHand);
    t.Field("StateArm", &C::StateArm).Field("StateHand", &C::StateHand);
    t.Field("value", &C::value);
}

}  // namespace ws
