#pragma once
// The slider crane: one on-screen slider turns the arm about its local Y, the other moves the
// extender along its local Z between the stops 3 and 55. A slider above 0.5 moves one way, below
// the other, at a fixed speed scaled by the smoothed frame time; 0.5 is neutral. The arm turns
// without limit.
#include "platform/core/Engine.h"

namespace ws {

class UiSlider;

class CraneControll : public Component {
public:
    Ref<SceneNode> rotateArm;
    Ref<SceneNode> extenderArm;
    float speedRote = 5;
    float speedMove = 5;
    Ref<UiSlider> rotateSlider;
    Ref<UiSlider> extendSlider;

    // Centres both sliders, which stops both motions.
    void Reset();

    void OnFrame() override;
    static void Describe(TypeBuilder<CraneControll>& t);
};

}  // namespace ws
