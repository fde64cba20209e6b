/*
 * Turns one part under key control, using angles stored at start. OnFrame passes the key states to
 * DriveMember along with the two step methods, which differ just in the sign of the step; the late
 * pass then lines up the cylinder's two ends.
 */
#include "machines/tractor/Ticks.h"

#include "machines/tractor/RearArron.h"

namespace ws {

// Seeds the stored angles from the part's own pose; left at zero, the first step would be given
// angles that don't match the part.
void Ticks::OnStart() { myRotation = target_Ticks->localEulerAngles(); }

// The step scales with frame time: speed 30 over a 0.02 s frame gives 0.6.
void Ticks::Ticksup() { TurnStep(target_Ticks, myRotation, myRotAxis, speed * time().deltaTime, minValue, maxValue); }
void Ticks::Ticksdowen() { TurnStep(target_Ticks, myRotation, myRotAxis, -speed * time().deltaTime, minValue, maxValue); }

void Ticks::OnFrame() {
    // The sound is handed over as a function, so soundR is dereferenced when that function is
    // called, not on every frame here.
    auto& in = input();
    DriveMember(in, KeyAB, KeyBAK, in.GetKey(KeyAB), [this] { Ticksup(); }, in.GetKey(KeyBAK),
                [this] { Ticksdowen(); }, [this]() -> const Ref<SoundSource>& { return soundR->audioF; });
}

void Ticks::OnLateFrame() { AlignCylinder(Piston1A, Piston2A); }

void Ticks::Describe(TypeBuilder<Ticks>& t) {
    using C = Ticks;
    t.Field("Piston1A", &C::Piston1A).Field("Piston2A", &C::Piston2A).Field("KeyAB", &C::KeyAB).Field("KeyBAK", &C::KeyBAK);
    t.Field("speed", &C::speed).Field("minValue", &C::minValue).Field("maxValue", &C::maxValue);
    t.Field("target_Ticks", &C::target_Ticks).Field("myRotAxis", &C::myRotAxis, RotationAxisNames()).Field("soundR", &C::soundR);
    t.Method("Ticksup", &C::Ticksup).Method("Ticksdowen", &C::Ticksdowen);
}

}  // namespace ws
