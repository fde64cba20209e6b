#pragma once
// A front lift with a left and a right part, each sliding between its forward and rear position while
// its keys are held, raising the shared hydraulic sound of the rear implement named in `soundG`.
#include "machines/tractor/Hydraulics.h"

namespace ws {

class RearArron;

class FrontLift : public Component {
public:
    Ref<SceneNode> targetA_L, targetB_R;
    float speed = 0;
    KeyCode KeyAB_L, KeyBAK_L;
    Vec3 forwardPos_L{}, rearPos_L{};
    KeyCode KeyAB_R, KeyBAK_R;
    Vec3 forwardPos_R{}, rearPos_R{};
    Ref<RearArron> soundG;

    void FrontliftupL();
    void FrontliftdowenL();
    void FrontliftupR();
    void FrontliftdowenR();

    void OnFrame() override;
    static void Describe(TypeBuilder<FrontLift>& t);
};

}  // namespace ws
