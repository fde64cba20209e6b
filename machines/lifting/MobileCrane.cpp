/*
 * Moves the crane's joints from three axes and runs a short automatic pay-out at the start.
 * OnStart must come first, since it finds the drive controller whose canControl gates
 * OnPhysicsStep. The pay-out goes through the rope controller's down flag, which StopRope clears
 * again, and it does not depend on canControl. Slewing, luffing and telescoping can all happen in
 * the same step.
 */
#include "machines/lifting/MobileCrane.h"

#include "machines/earthmoving/JointStep.h"
#include "machines/lifting/RopeController.h"
#include "platform/physics/DriveController.h"

namespace ws {

// Looked up on each call instead of cached, so the Rope node must carry a RopeController whenever
// OnStart or StopRope uses it.
RopeController& MobileCrane::RopeControl() const { return Rope->RequireComponent<RopeController>("RopeController"); }

void MobileCrane::OnStart() {
    control = &node().RequireComponent<DriveController>("DriveController");
    // The flag stays set after this call; the routine started next is what ends the pay-out.
    RopeControl().DownRope(true);
    StartRoutine(StopRope());
}

TimedRoutine MobileCrane::StopRope() {
    co_await WaitSeconds(1);
    // Clears just the down flag, so a haul-in requested during the wait carries on.
    RopeControl().DownRope(false);
}

void MobileCrane::OnPhysicsStep() {
    // While driving is not allowed the axes are not read, so the State fields keep their last
    // values.
    if (!control || !control->canControl) return;
    auto& in = input();
    StateBody = AxisState(in.GetAxis("bodycontroll"));
    StateLBow = AxisState(in.GetAxis("LBowRotation"));
    StateArm = AxisState(in.GetAxis("ArmEx"));

    if (StateBody != 0) {
        angle = SignedAngle(body->localEulerAngles().y);
        LimitedJointStep(*body, EulerAxis::Y, minBody, maxBody, speedY, StateBody);
    }
    if (StateLBow != 0) {
        // Shares `angle` with the slew above: when both axes act in one step, lastAngle() reports
        // the boom's angle.
        angle = SignedAngle(lBow->localEulerAngles().x);
        LimitedJointStep(*lBow, EulerAxis::X, minLBow, maxLBow, speedX, StateLBow);
    }
    // Out runs arm2 to its bound first, then arm3; in runs arm3 first, then arm2.
    if (StateArm == 1) {
        // Extending lowers local Z. With maxArmEx -2 and the default armspeed, arm2 goes from -1.5
        // down by 0.01 a step, and arm3 starts once arm2 is no longer above -2.
        if (arm2->localPosition().z > maxArmEx) arm2->SetLocalPosition(arm2->localPosition() - armspeed);
        else if (arm3->localPosition().z > maxArmEx) arm3->SetLocalPosition(arm3->localPosition() - armspeed);
    } else if (StateArm == -1) {
        if (arm3->localPosition().z < minArmEx) arm3->SetLocalPosition(arm3->localPosition() + armspeed);
        else if (arm2->localPosition().z < minArmEx) arm2->SetLocalPosition(arm2->localPosition() + armspeed);
    }
}

void MobileCrane::Describe(TypeBuilder<MobileCrane>& t) {
    using C = MobileCrane;
    t.Field("body", &C::body).Field("lBow", &C::lBow).Field("arm2", &C::arm2).Field("arm3", &C::arm3);
    t.Field("minBody", &C::minBody).Field("maxBody", &C::maxBody);
    t.Field("minLBow", &C::minLBow).Field("maxLBow", &C::maxLBow);
    t.Field("maxArmEx", &C::maxArmEx).Field("minArmEx", &C::minArmEx);
    t.Field("Rope", &C::Rope);
    t.Field("StateBody", &C::StateBody).Field("StateLBow", &C::StateLBow).Field("StateArm", &C::StateArm);
    t.Field("speedY", &C::speedY).Field("speedX", &C::speedX).Field("armspeed", &C::armspeed);
}

}  // namespace ws
