#pragma once
// Hands the ambulance to the player when the accident level starts: the play camera trails it, the
// minimap follows it, its engine sound comes on, the instruction (drive to the accident) and the
// driving panel appear, and the parked crane vehicle and fire truck lose control.
#include "platform/core/Engine.h"

namespace ws {

class Level7AI : public Component {
public:
    Ref<SceneNode> FollowCam;
    Ref<SceneNode> Ambulane_Bus;
    Ref<SceneNode> TakeAcidentInst;
    Ref<SceneNode> VehicleControls;
    Ref<SceneNode> Map;
    Ref<SceneNode> crankevehicle;
    Ref<SceneNode> firetuck;

    void OnStart() override;
    static void Describe(TypeBuilder<Level7AI>& t);
};

}  // namespace ws
