#pragma once
// Hands the fire truck to the player when the fire level starts: the play camera trails it, the
// minimap follows it, its engine sound comes on, the instruction (drive to the burning house) and the
// driving panel appear, and the parked crane vehicle and ambulance lose control.
#include "platform/core/Engine.h"

namespace ws {

class level6ai : public Component {
public:
    Ref<SceneNode> FollowCam;
    Ref<SceneNode> firetruck;
    Ref<SceneNode> TakeVictumHouseInst;
    Ref<SceneNode> VehicleControls;
    Ref<SceneNode> Map;
    Ref<SceneNode> crankevehicle;
    Ref<SceneNode> ambulance;

    void OnStart() override;
    static void Describe(TypeBuilder<level6ai>& t);
};

}  // namespace ws
