/*
 * Turns keys, one slider and four input axes into motions of the rear implement, through eight
 * DriveMember calls in a fixed order. Sliding parts step from their current local position toward
 * set points; turning parts keep their own Euler triples, read once in OnStart, then stepped,
 * clamped and written back whole. All motions share one SoundSource, so the member that sets its
 * pitch last in a frame decides it. OnLateFrame then aims the cylinders at the finished pose.
 */
#include "machines/tractor/RearArron.h"

namespace ws {

// Has to run before any turning motion, or the first step would start from zero and snap the part
// there. The sound found on this node replaces whatever was assigned to audioF, the field
// FrontBucket and FrontLift also use.
void RearArron::OnStart() {
    audioF = node().GetComponent<SoundSource>();
    myRotation_Arrow1 = Arrow1->localEulerAngles();
    myRotation_Arrow2 = Arrow2->localEulerAngles();
    myRotation_Arrow3 = Arrow3->localEulerAngles();
    myRotation_Arrow4 = Arrow4->localEulerAngles();
    myRotation_Jaw = Jaw->localEulerAngles();
}

void RearArron::Turn(const Ref<SceneNode>& part, Vec3& stored, RotationAxis axis, float sign, float speedValue,
                     float min, float max) {
    TurnStep(part, stored, axis, sign * speedValue * time().deltaTime, min, max);
}

// Both hitch sides share one speed but have their own end points. With 0.03 left to go, speed 1
// and a 0.05 s frame, the allowed 0.05 is cut to 0.03 and the part lands on the point.
void RearArron::RearliftupL() { SlideStep(targetA_L, forwardPos_L, speed * time().deltaTime); }
void RearArron::RearliftdowenL() { SlideStep(targetA_L, rearPos_L, speed * time().deltaTime); }
void RearArron::RearliftupR() { SlideStep(targetB_R, forwardPos_R, speed * time().deltaTime); }
void RearArron::RearliftdowenR() { SlideStep(targetB_R, rearPos_R, speed * time().deltaTime); }
// OnFrame runs this pair from the slider, not from keys, so the step repeats every frame while the
// slider sits at an end; once the point is reached it changes nothing.
void RearArron::Arrow0up() { SlideStep(arrow0, forwardPos_Arrow, speedRear_Arron * time().deltaTime); }
void RearArron::Arrow0dowen() { SlideStep(arrow0, rearPos_Arrow, speedRear_Arron * time().deltaTime); }
void RearArron::Arrow5up() { SlideStep(arrow5, forwardPos_Arrow5, speedRear_Arron5 * time().deltaTime); }
void RearArron::Arrow5dowen() { SlideStep(arrow5, rearPos_Arrow5, speedRear_Arron5 * time().deltaTime); }

void RearArron::Arrow1up() {
    Turn(Arrow1, myRotation_Arrow1, myRotAxis_Arrow1, +1, speedRear_Arrow1, minValue_Arrow1, maxValue_Arrow1);
}
void RearArron::Arrow1dowen() {
    Turn(Arrow1, myRotation_Arrow1, myRotAxis_Arrow1, -1, speedRear_Arrow1, minValue_Arrow1, maxValue_Arrow1);
}
void RearArron::Arrow2up() {
    Turn(Arrow2, myRotation_Arrow2, myRotAxis_Arrow2, +1, speedRear_Arrow2, minValue_Arrow2, maxValue_Arrow2);
}
void RearArron::Arrow2dowen() {
    Turn(Arrow2, myRotation_Arrow2, myRotAxis_Arrow2, -1, speedRear_Arrow2, minValue_Arrow2, maxValue_Arrow2);
}
void RearArron::Arrow3up() {
    Turn(Arrow3, myRotation_Arrow3, myRotAxis_Arrow3, +1, speedRear_Arrow3, minValue_Arrow3, maxValue_Arrow3);
}
void RearArron::Arrow3dowen() {
    Turn(Arrow3, myRotation_Arrow3, myRotAxis_Arrow3, -1, speedRear_Arrow3, minValue_Arrow3, maxValue_Arrow3);
}

// The jaw turns with the hand: the same step, limits and component on its own stored angles.
void RearArron::Hand(float sign) {
    // One step serves both, but each angle is clamped on its own. With the hand at 10, the jaw at
    // 30, a maximum of 40 and a step of 15, they reach 25 and 40, so the gap between them shrinks
    // from 20 to 15.
    const float step = sign * speedRear_Arrow4 * time().deltaTime;
    TurnStored(myRotation_Arrow4, myRotAxis_Arrow4, step, minValue_Arrow4, maxValue_Arrow4);
    TurnStored(myRotation_Jaw, myRotAxis_Arrow4, step, minValue_Arrow4, maxValue_Arrow4);
    Arrow4->SetLocalEulerAngles(myRotation_Arrow4);
    Jaw->SetLocalEulerAngles(myRotation_Jaw);
}
void RearArron::Arrow4up() { Hand(+1); }
void RearArron::Arrow4dowen() { Hand(-1); }

// 0.5 equals neither value that OnFrame tests, so part 0 stops where it is; it does not travel to
// a middle position.
void RearArron::Reset() { RearSlide->SetValue(0.5f); }

void RearArron::OnFrame() {
    auto& in = input();
    auto sound = [this]() -> const Ref<SoundSource>& { return audioF; };
    auto held = [&in](KeyCode k) { return in.GetKey(k); };
    DriveMember(in, KeyAB_L, KeyFOR_L, held(KeyAB_L), [this] { RearliftupL(); }, held(KeyFOR_L),
                [this] { RearliftdowenL(); }, sound);
    DriveMember(in, KeyAB_R, KeyFOR_R, held(KeyAB_R), [this] { RearliftupR(); }, held(KeyFOR_R),
                [this] { RearliftdowenR(); }, sound);
    // The tool part at index 0 reads the slider lazily: a frame without a slider ends here, as for any missing part.
    DriveMember(in, KeyAB_Arrow, KeyFOR_Arrow, RearSlide->value() == 0.0f, [this] { Arrow0up(); },
                RearSlide->value() == 1.0f, [this] { Arrow0dowen(); }, sound);
    const float slide = in.GetAxis("Slide"), upper = in.GetAxis("upperArm"), lower = in.GetAxis("LowerArm"),
                hand = in.GetAxis("Hand");
    // Here -1 drives the up step, while the next three axes use +1 for it. The tests are exact, so
    // a deflection of 0.8 moves nothing. The keys passed for these four parts only tell
    // DriveMember when to put the pitch back, so they have to match the keys behind the axis.
    DriveMember(in, KeyAB_Arrow1, KeyFOR_Arrow1, slide == -1.0f, [this] { Arrow1up(); }, slide == 1.0f,
                [this] { Arrow1dowen(); }, sound);
    DriveMember(in, KeyAB_Arrow2, KeyFOR_Arrow2, upper == 1.0f, [this] { Arrow2up(); }, upper == -1.0f,
                [this] { Arrow2dowen(); }, sound);
    DriveMember(in, KeyAB_Arrow3, KeyFOR_Arrow3, lower == 1.0f, [this] { Arrow3up(); }, lower == -1.0f,
                [this] { Arrow3dowen(); }, sound);
    DriveMember(in, KeyAB_Arrow4, KeyFOR_Arrow4, hand == 1.0f, [this] { Arrow4up(); }, hand == -1.0f,
                [this] { Arrow4dowen(); }, sound);
    DriveMember(in, KeyAB_Arrow5, KeyFOR_Arrow5, held(KeyAB_Arrow5), [this] { Arrow5up(); }, held(KeyFOR_Arrow5),
                [this] { Arrow5dowen(); }, sound);
}

// Runs after OnFrame has posed the arms, so the cylinders aim at this frame's positions. A pair
// left unset is skipped, so an implement with fewer cylinders needs no change here.
void RearArron::OnLateFrame() {
    AlignCylinder(Piston1F, Piston2F);
    AlignCylinder(Piston1G, Piston2G);
    AlignCylinder(Piston1B, Piston2B);
    AlignCylinder(Piston1C, Piston2C);
    AlignCylinder(Piston1D, Piston2D);
    AlignCylinder(Det1D, Det2D);
    AlignCylinder(Det1C, Det2C);
}

void RearArron::Describe(TypeBuilder<RearArron>& t) {
    using C = RearArron;
    const auto& axes = RotationAxisNames();
    t.Field("RearSlide", &C::RearSlide);
    t.Field("targetA_L", &C::targetA_L).Field("targetB_R", &C::targetB_R).Field("speed", &C::speed);
    t.Field("KeyFOR_L", &C::KeyFOR_L).Field("KeyAB_L", &C::KeyAB_L);
    t.Field("forwardPos_L", &C::forwardPos_L).Field("rearPos_L", &C::rearPos_L);
    t.Field("KeyFOR_R", &C::KeyFOR_R).Field("KeyAB_R", &C::KeyAB_R);
    t.Field("forwardPos_R", &C::forwardPos_R).Field("rearPos_R", &C::rearPos_R);
    t.Field("arrow0", &C::arrow0).Field("KeyFOR_Arrow", &C::KeyFOR_Arrow).Field("KeyAB_Arrow", &C::KeyAB_Arrow);
    t.Field("forwardPos_Arrow", &C::forwardPos_Arrow).Field("rearPos_Arrow", &C::rearPos_Arrow);
    t.Field("speedRear_Arron", &C::speedRear_Arron);
    t.Field("Arrow1", &C::Arrow1).Field("KeyFOR_Arrow1", &C::KeyFOR_Arrow1).Field("KeyAB_Arrow1", &C::KeyAB_Arrow1);
    t.Field("speedRear_Arrow1", &C::speedRear_Arrow1).Field("minValue_Arrow1", &C::minValue_Arrow1);
    t.Field("maxValue_Arrow1", &C::maxValue_Arrow1).Field("myRotAxis_Arrow1", &C::myRotAxis_Arrow1, axes);
    t.Field("Arrow2", &C::Arrow2).Field("KeyFOR_Arrow2", &C::KeyFOR_Arrow2).Field("KeyAB_Arrow2", &C::KeyAB_Arrow2);
    t.Field("speedRear_Arrow2", &C::speedRear_Arrow2).Field("minValue_Arrow2", &C::minValue_Arrow2);
    t.Field("maxValue_Arrow2", &C::maxValue_Arrow2).Field("myRotAxis_Arrow2", &C::myRotAxis_Arrow2, axes);
    t.Field("Arrow3", &C::Arrow3).Field("KeyFOR_Arrow3", &C::KeyFOR_Arrow3).Field("KeyAB_Arrow3", &C::KeyAB_Arrow3);
    t.Field("speedRear_Arrow3", &C::speedRear_Arrow3).Field("minValue_Arrow3", &C::minValue_Arrow3);
    t.Field("maxValue_Arrow3", &C::maxValue_Arrow3).Field("myRotAxis_Arrow3", &C::myRotAxis_Arrow3, axes);
    t.Field("Arrow4", &C::Arrow4).Field("KeyFOR_Arrow4", &C::KeyFOR_Arrow4).Field("KeyAB_Arrow4", &C::KeyAB_Arrow4);
    t.Field("speedRear_Arrow4", &C::speedRear_Arrow4).Field("minValue_Arrow4", &C::minValue_Arrow4);
    t.Field("maxValue_Arrow4", &C::maxValue_Arrow4).Field("Jaw", &C::Jaw);
    t.Field("myRotAxis_Arrow4", &C::myRotAxis_Arrow4, axes);
    t.Field("arrow5", &C::arrow5).Field("KeyFOR_Arrow5", &C::KeyFOR_Arrow5).Field("KeyAB_Arrow5", &C::KeyAB_Arrow5);
    t.Field("forwardPos_Arrow5", &C::forwardPos_Arrow5).Field("rearPos_Arrow5", &C::rearPos_Arrow5);
    t.Field("speedRear_Arron5", &C::speedRear_Arron5);
    t.Field("Piston1F", &C::Piston1F).Field("Piston2F", &C::Piston2F).Field("Piston1G", &C::Piston1G);
    t.Field("Piston2G", &C::Piston2G).Field("Piston1B", &C::Piston1B).Field("Piston2B", &C::Piston2B);
    t.Field("Piston1D", &C::Piston1D).Field("Piston2D", &C::Piston2D).Field("Piston1C", &C::Piston1C);
    t.Field("Piston2C", &C::Piston2C).Field("Det1D", &C::Det1D).Field("Det2D", &C::Det2D);
    t.Field("Det1C", &C::Det1C).Field("Det2C", &C::Det2C);
    t.Field("audioF", &C::audioF);
    // The first entry spells out std::pair to fix the element type, and the other braces convert
    // to it. A method listed here therefore has to take no arguments and return void, which keeps
    // Turn and Hand out.
    for (auto [name, m] : {std::pair{"RearliftupL", &C::RearliftupL}, {"RearliftdowenL", &C::RearliftdowenL},
                           {"RearliftupR", &C::RearliftupR}, {"RearliftdowenR", &C::RearliftdowenR},
                           {"Arrow0up", &C::Arrow0up}, {"Arrow0dowen", &C::Arrow0dowen},
                           {"Arrow1up", &C::Arrow1up}, {"Arrow1dowen", &C::Arrow1dowen},
                           {"Arrow2up", &C::Arrow2up}, {"Arrow2dowen", &C::Arrow2dowen},
                           {"Arrow3up", &C::Arrow3up}, {"Arrow3dowen", &C::Arrow3dowen},
                           {"Arrow4up", &C::Arrow4up}, {"Arrow4dowen", &C::Arrow4dowen},
                           {"Arrow5up", &C::Arrow5up}, {"Arrow5dowen", &C::Arrow5dowen}, {"Reset", &C::Reset}})
        t.Method(name, m);
}

}  // namespace ws
