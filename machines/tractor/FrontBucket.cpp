/*
 * Steps one stored Euler triple while a key is held and writes it to the target, so OnStart has to
 * fill it before the first step. OnLateFrame then aims the cylinder at the new pose.
 */
#include "machines/tractor/FrontBucket.h"

#include "machines/tractor/RearArron.h"

namespace ws {

void FrontBucket::OnStart() { myRotation = target->localEulerAngles(); }

void FrontBucket::Frontbucketfor() { TurnStep(target, myRotation, myRotAxis, speed * time().deltaTime, minValue, maxValue); }
void FrontBucket::Frontbucketrea() { TurnStep(target, myRotation, myRotAxis, -speed * time().deltaTime, minValue, maxValue); }

void FrontBucket::OnFrame() {
    auto& in = input();
    // With both keys held both steps run: from 10 with a step of 1 the angle goes to 11 and back
    // to 10. soundT is looked up only when a pitch is set.
    DriveMember(in, KeyAB, KeyBAK, in.GetKey(KeyAB), [this] { Frontbucketfor(); }, in.GetKey(KeyBAK),
                [this] { Frontbucketrea(); }, [this]() -> const Ref<SoundSource>& { return soundT->audioF; });
}

void FrontBucket::OnLateFrame() { AlignCylinder(Pis1T, Pis2T); }

void FrontBucket::Describe(TypeBuilder<FrontBucket>& t) {
    using C = FrontBucket;
    t.Field("Pis1T", &C::Pis1T).Field("Pis2T", &C::Pis2T).Field("KeyAB", &C::KeyAB).Field("KeyBAK", &C::KeyBAK);
    t.Field("speed", &C::speed).Field("minValue", &C::minValue).Field("maxValue", &C::maxValue);
    t.Field("target", &C::target).Field("myRotAxis", &C::myRotAxis, RotationAxisNames()).Field("soundT", &C::soundT);
    t.Method("Frontbucketfor", &C::Frontbucketfor).Method("Frontbucketrea", &C::Frontbucketrea);
}

}  // namespace ws
