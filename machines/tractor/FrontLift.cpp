/*
 * Moves two independent parts by held keys, each straight toward one of its two local end points,
 * at one common speed. Every step starts from the node's current local position, so there is no
 * stored pose to set up at start. The sound it drives belongs to the RearArron in soundG.
 */
#include "machines/tractor/FrontLift.h"

#include "machines/tractor/RearArron.h"

namespace ws {

void FrontLift::FrontliftupL() { SlideStep(targetA_L, forwardPos_L, speed * time().deltaTime); }
void FrontLift::FrontliftdowenL() { SlideStep(targetA_L, rearPos_L, speed * time().deltaTime); }
void FrontLift::FrontliftupR() { SlideStep(targetB_R, forwardPos_R, speed * time().deltaTime); }
void FrontLift::FrontliftdowenR() { SlideStep(targetB_R, rearPos_R, speed * time().deltaTime); }

void FrontLift::OnFrame() {
    auto& in = input();
    auto sound = [this]() -> const Ref<SoundSource>& { return soundG->audioF; };
    DriveMember(in, KeyAB_L, KeyBAK_L, in.GetKey(KeyAB_L), [this] { FrontliftupL(); }, in.GetKey(KeyBAK_L),
                [this] { FrontliftdowenL(); }, sound);
    // The right side runs last, so when it stops, its key release sets the rest pitch even if the
    // left side still moves; the left raises it again next frame.
    DriveMember(in, KeyAB_R, KeyBAK_R, in.GetKey(KeyAB_R), [this] { FrontliftupR(); }, in.GetKey(KeyBAK_R),
                [this] { FrontliftdowenR(); }, sound);
}

void FrontLift::Describe(TypeBuilder<FrontLift>& t) {
    using C = FrontLift;
    t.Field("targetA_L", &C::targetA_L).Field("targetB_R", &C::targetB_R).Field("speed", &C::speed);
    t.Field("KeyAB_L", &C::KeyAB_L).Field("KeyBAK_L", &C::KeyBAK_L);
    t.Field("forwardPos_L", &C::forwardPos_L).Field("rearPos_L", &C::rearPos_L);
    t.Field("KeyAB_R", &C::KeyAB_R).Field("KeyBAK_R", &C::KeyBAK_R);
    t.Field("forwardPos_R", &C::forwardPos_R).Field("rearPos_R", &C::rearPos_R);
    t.Field("soundG", &C::soundG);
    t.Method("FrontliftupL", &C::FrontliftupL).Method("FrontliftdowenL", &C::FrontliftdowenL);
    t.Method("FrontliftupR", &C::FrontliftupR).Method("FrontliftdowenR", &C::FrontliftdowenR);
}

}  // namespace ws
