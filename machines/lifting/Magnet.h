#pragma once
// A lifting magnet's hold on a load: sits on the load and pulls the load's body toward the `magnet`
// point with a force that grows with the distance, while the distance is below `distance`; beyond it
// the pull stops (the load drops away). Only the load is pulled: the body the magnet point belongs to
// (the magnet block on a crane's rope) gets no force back from this pull. The magnet can be switched
// off and on (a HUD
// button): off, it lets go; on again, it takes whatever is within its reach. The pull is applied every
// physics step (with the smoothed frame time in its size, as authored): a force added once per drawn
// frame lands on the steps unevenly (none, one or two frames' worth per step when frames and steps
// run at different rates), and that uneven stiffness pumps a firm hold into a growing bounce.
#include "platform/core/Engine.h"

namespace ws {

class PhysicsBody;
class UiText;

class Magnet : public Component {
public:
    Ref<SceneNode> magnet;
    float forceFactor = 10;
    float distance = 10;
    Ref<PhysicsBody> rb;
    std::string tag_hook = "Hook";
    bool on = true;
    Ref<UiText> stateText;  // the switch's label: "MAGNET ON" / "MAGNET OFF"

    void Toggle();
    // Whether the load is within reach of a magnet that is on (it is being held).
    bool holding() const;

    void OnStart() override;
    void OnPhysicsStep() override;
    static void Describe(TypeBuilder<Magnet>& t);

private:
    SceneNode* trans = nullptr;
};

}  // namespace ws
