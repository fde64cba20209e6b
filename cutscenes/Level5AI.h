#pragma once
// Hands the garbage truck to the player when the garbage level starts: the parked vehicles lose
// control first, then the play camera trails the truck, the minimap follows it, the instruction and
// driving panels appear and the level's arrow sign is hidden.
#include "platform/core/Engine.h"

namespace ws {

class Level5AI : public Component {
public:
    Ref<SceneNode> FollowCam;
    Ref<SceneNode> Garbagetruck;
    Ref<SceneNode> TakeGarbageInst;
    Ref<SceneNode> VehicleControls;
    Ref<SceneNode> Map;
    Ref<SceneNode> crankevehicle;
    Ref<SceneNode> ambulance;
    Ref<SceneNode> firetuck;
    Ref<SceneNode> arrow_sign;

    void OnStart() override;
    static void Describe(TypeBuilder<Level5AI>& t);
};

}  // namespace ws
