#pragma once
// A front tool part that tilts about one chosen local axis within limits while its keys are held
// (KeyAB up, KeyBAK down), raising the shared hydraulic sound of the rear implement named in `soundT`.
#include "machines/tractor/Hydraulics.h"

namespace ws {

class RearArron;

class FrontBucket : public Component {
public:
    Ref<SceneNode> Pis1T, Pis2T;
    KeyCode KeyAB, KeyBAK;
    float speed = 0;
    float minValue = 0, maxValue = 0;
    Ref<SceneNode> target;
    RotationAxis myRotAxis = RotationAxis::XAxis;
    Ref<RearArron> soundT;

    void Frontbucketfor();
    void Frontbucketrea();

    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    static void Describe(TypeBuilder<FrontBucket>& t);

    Vec3 stored() const { return myRotation; }

private:
    Vec3 myRotation{};
};

}  // namespace ws
