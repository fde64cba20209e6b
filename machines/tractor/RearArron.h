#pragma once
// The tractor's rear implement: the left and right hitch lifts slide between two points on their keys;
// part 0 slides to one end while the side-shift slider sits at 0 and to the other at 1; the slide,
// upper arm, lower arm and hand (with its jaw) turn within limits on the "Slide", "upperArm",
// "LowerArm" and "Hand" axes; the telescopic part slides on its keys. Its own node carries the
// hydraulic sound that every tractor tool raises in pitch while a part moves; its seven cylinders
// follow the arms after every frame.
#include "machines/tractor/Hydraulics.h"
#include "platform/ui/UiSlider.h"

namespace ws {

class RearArron : public Component {
public:
    Ref<UiSlider> RearSlide;

    Ref<SceneNode> targetA_L, targetB_R;
    float speed = 0;
    KeyCode KeyFOR_L, KeyAB_L;
    Vec3 forwardPos_L{}, rearPos_L{};
    KeyCode KeyFOR_R, KeyAB_R;
    Vec3 forwardPos_R{}, rearPos_R{};

    Ref<SceneNode> arrow0;
    KeyCode KeyFOR_Arrow, KeyAB_Arrow;
    Vec3 forwardPos_Arrow{}, rearPos_Arrow{};
    float speedRear_Arron = 0;

    Ref<SceneNode> Arrow1;
    KeyCode KeyFOR_Arrow1, KeyAB_Arrow1;
    float speedRear_Arrow1 = 0, minValue_Arrow1 = 0, maxValue_Arrow1 = 0;
    RotationAxis myRotAxis_Arrow1 = RotationAxis::XAxis;

    Ref<SceneNode> Arrow2;
    KeyCode KeyFOR_Arrow2, KeyAB_Arrow2;
    float speedRear_Arrow2 = 0, minValue_Arrow2 = 0, maxValue_Arrow2 = 0;
    RotationAxis myRotAxis_Arrow2 = RotationAxis::XAxis;

    Ref<SceneNode> Arrow3;
    KeyCode KeyFOR_Arrow3, KeyAB_Arrow3;
    float speedRear_Arrow3 = 0, minValue_Arrow3 = 0, maxValue_Arrow3 = 0;
    RotationAxis myRotAxis_Arrow3 = RotationAxis::XAxis;

    Ref<SceneNode> Arrow4;
    KeyCode KeyFOR_Arrow4, KeyAB_Arrow4;
    float speedRear_Arrow4 = 0, minValue_Arrow4 = 0, maxValue_Arrow4 = 0;
    Ref<SceneNode> Jaw;
    RotationAxis myRotAxis_Arrow4 = RotationAxis::XAxis;

    Ref<SceneNode> arrow5;
    KeyCode KeyFOR_Arrow5, KeyAB_Arrow5;
    Vec3 forwardPos_Arrow5{}, rearPos_Arrow5{};
    float speedRear_Arron5 = 0;

    Ref<SceneNode> Piston1F, Piston2F, Piston1G, Piston2G, Piston1B, Piston2B, Piston1D, Piston2D, Piston1C,
        Piston2C, Det1D, Det2D, Det1C, Det2C;

    Ref<SoundSource> audioF;

    void RearliftupL();
    void RearliftdowenL();
    void RearliftupR();
    void RearliftdowenR();
    void Arrow0up();
    void Arrow0dowen();
    void Arrow1up();
    void Arrow1dowen();
    void Arrow2up();
    void Arrow2dowen();
    void Arrow3up();
    void Arrow3dowen();
    void Arrow4up();
    void Arrow4dowen();
    void Arrow5up();
    void Arrow5dowen();
    // Puts the side-shift slider back in its neutral middle, where part 0 stands still.
    void Reset();

    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    static void Describe(TypeBuilder<RearArron>& t);

private:
    void Turn(const Ref<SceneNode>& part, Vec3& stored, RotationAxis axis, float sign, float speedValue, float min,
              float max);
    void Hand(float sign);

    Vec3 myRotation_Arrow1{}, myRotation_Arrow2{}, myRotation_Arrow3{}, myRotation_Arrow4{}, myRotation_Jaw{};
};

}  // namespace ws
