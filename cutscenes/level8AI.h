#pragma once
// Hands the tractor to the player when the farm level starts: the play camera trails it at 7.5, the
// minimap follows it, it gets control with its engine sound switched off, the instruction and driving
// panels appear and the parked ambulance and fire truck lose control.
#include "platform/core/Engine.h"

namespace ws {

class level8AI : public Component {
public:
    Ref<SceneNode> FollowCam;
    Ref<SceneNode> tractore;
    Ref<SceneNode> TakeGarbageInst;
    Ref<SceneNode> VehicleControls;
    Ref<SceneNode> Map;
    Ref<SceneNode> ambulance;
    Ref<SceneNode> firetuck;

    void OnStart() override;
    static void Describe(TypeBuilder<level8AI>& t);
};

}  // namespace ws
