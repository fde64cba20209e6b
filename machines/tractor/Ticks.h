#pragma once
// A single rotating tool part with its own cylinder: it turns about one chosen local axis within limits
// while its keys are held (KeyAB up, KeyBAK down), raising the shared hydraulic sound of the rear
// implement named in `soundR`.
#include "machines/tractor/Hydraulics.h"

namespace ws {

class RearArron;

class Ticks : public Component {
public:
    Ref<SceneNode> Piston1A, Piston2A;
    KeyCode KeyAB, KeyBAK;
    float speed = 0;
    float minValue = 0, maxValue = 0;
    Ref<SceneNode> target_Ticks;
    RotationAxis myRotAxis = RotationAxis::XAxis;
    Ref<RearArron> soundR;

    void Ticksup();
    void Ticksdowen();

    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    static void Describe(TypeBuilder<Ticks>& t);

    Vec3 stored() const { return myRotation; }

private:
    Vec3 myRotation{};
};

}  // namespace ws
