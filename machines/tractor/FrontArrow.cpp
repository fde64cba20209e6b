/*
 * Keeps its own Euler angles for arm, plate and carrier, read once in OnStart, and changes only
 * their X component from two input axes. OnFrame handles the arm first, then the plate, then key
 * releases, and writes all three joints at the end; OnLateFrame aims the cylinders at the
 * resulting pose.
 */
#include "machines/tractor/FrontArrow.h"

#include <utility>

#include "machines/tractor/Hydraulics.h"

namespace ws {

namespace {
bool Within(float v, float min, float max) { return v >= min && v <= max; }
}  // namespace

void FrontArrow::OnStart() {
    // Without these readings the first frame would write zero angles and snap the joints out of
    // their placed pose.
    armRot = arm->localEulerAngles();
    plateRot = plate->localEulerAngles();
    DetRot = Det->localEulerAngles();
    audioF = node().GetComponent<SoundSource>();
}

void FrontArrow::OnFrame() {
    // Limits entered in reverse would make every Within test fail, so they are put in order before
    // use.
    if (minArmAngle > maxArmAngle) std::swap(minArmAngle, maxArmAngle);
    if (minPlateAngle > maxPlateAngle) std::swap(minPlateAngle, maxPlateAngle);
    auto& in = input();
    const float dt = time().deltaTime;

    // Raising the arm (which lowers its stored X angle) turns the plate and carrier back by as much,
    // whatever the plate's own limits.
    const float lift = in.GetAxis("Lifter");
    const float armStep = armSpeed * dt;
    // The whole step is tested before it is taken: at 29.5 with a maximum of 30, a step of 1 is
    // refused and the arm stays at 29.5.
    if (lift == -1.0f && Within(armRot.x + armStep, minArmAngle, maxArmAngle)) {
        armRot.x += armStep;
        plateRot.x -= armStep;
        DetRot.x -= armStep;
        SetPitch(audioF, kHydraulicMovingPitch);
    } else if (lift == 1.0f && Within(armRot.x - armStep, minArmAngle, maxArmAngle)) {
        armRot.x -= armStep;
        plateRot.x += armStep;
        DetRot.x += armStep;
        SetPitch(audioF, kHydraulicMovingPitch);
    }

    const float tilt = in.GetAxis("Bucket");
    const float plateStep = plateSpeed * dt;
    // The plate's test sees the angle already corrected for this frame's arm step.
    if (tilt == -1.0f && Within(plateRot.x + plateStep, minPlateAngle, maxPlateAngle)) {
        plateRot.x += plateStep;
        SetPitch(audioF, kHydraulicMovingPitch);
    } else if (tilt == 1.0f && Within(plateRot.x - plateStep, minPlateAngle, maxPlateAngle)) {
        plateRot.x -= plateStep;
        SetPitch(audioF, kHydraulicMovingPitch);
    }

    // Comes after the motions, so a release wins over a pitch raised earlier in this frame; a
    // control still held raises it again in the next.
    if (in.GetKeyUp(KeyFOR1) || in.GetKeyUp(KeyAB1) || in.GetKeyUp(KeyFOR2) || in.GetKeyUp(KeyAB2))
        SetPitch(audioF, kHydraulicRestPitch);

    // Written even when nothing moved, so a rotation given to these nodes elsewhere is
    // overwritten.
    arm->SetLocalEulerAngles(armRot);
    plate->SetLocalEulerAngles(plateRot);
    Det->SetLocalEulerAngles(DetRot);
}

void FrontArrow::OnLateFrame() {
    AlignCylinder(Pis1T, Pis2T);
    AlignCylinder(Pis1J, Pis2J);
    AlignCylinder(Pis1H, Pis2H);
    AlignCylinder(Pis1K, Pis2K);
    AlignCylinder(Pis1C, Pis2C);
}

void FrontArrow::Describe(TypeBuilder<FrontArrow>& t) {
    using C = FrontArrow;
    t.Field("KeyFOR1", &C::KeyFOR1).Field("KeyAB1", &C::KeyAB1).Field("KeyFOR2", &C::KeyFOR2).Field("KeyAB2", &C::KeyAB2);
    t.Field("Det", &C::Det).Field("arm", &C::arm).Field("plate", &C::plate);
    t.Field("armSpeed", &C::armSpeed).Field("plateSpeed", &C::plateSpeed);
    t.Field("minArmAngle", &C::minArmAngle).Field("maxArmAngle", &C::maxArmAngle);
    t.Field("minPlateAngle", &C::minPlateAngle).Field("maxPlateAngle", &C::maxPlateAngle);
    t.Field("Pis1T", &C::Pis1T).Field("Pis2T", &C::Pis2T).Field("Pis1J", &C::Pis1J).Field("Pis2J", &C::Pis2J);
    t.Field("Pis1K", &C::Pis1K).Field("Pis2K", &C::Pis2K).Field("Pis1H", &C::Pis1H).Field("Pis2H", &C::Pis2H);
    t.Field("Pis1C", &C::Pis1C).Field("Pis2C", &C::Pis2C);
    t.Field("audioF", &C::audioF);
}

}  // namespace ws
