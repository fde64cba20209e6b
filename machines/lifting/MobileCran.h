#pragma once
// A second crane: a slewing superstructure (its +1 turns the other way from MobileCrane's), a boom
// rod whose local scale Y is its length, and a rope node kept at a point on the boom. The axes are
// named by string fields. When the rope node carries a RopeController, the rope axis hauls it in (+1)
// or pays it out (-1). While the rope node is switched off it is switched back on with the control
// panel's state, when a panel is set, and is not moved in that step.
#include "platform/core/Engine.h"

namespace ws {

class MobileCran : public Component {
public:
    Ref<SceneNode> body;
    float minBody = 0, maxBody = 0;
    int StateBody = 0, StateLBow = 0, StateRope = 0;
    Ref<SceneNode> cranRod;
    Ref<SceneNode> rope;
    float maxrod = 0, minrod = 0;
    float currentsize = 0;
    Ref<SceneNode> position;
    Ref<SceneNode> controls;
    std::string bodycontroll;
    std::string RopeTrollycontroll;
    std::string ropecontroll;

    void OnPhysicsStep() override;
    static void Describe(TypeBuilder<MobileCran>& t);

private:
    float angle = 0;
};

}  // namespace ws
