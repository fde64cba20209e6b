#pragma once
// Hands the excavator of levels 2 and 4 to the player when the level starts: the minimap follows it,
// it gets control, the parked ambulance and fire truck lose theirs, and the driving and machine
// panels and the level's camera appear.
#include "platform/core/Engine.h"

namespace ws {

class Level2and4AI : public Component {
public:
    Ref<SceneNode> Vehicle;
    Ref<SceneNode> VehicleControls;
    Ref<SceneNode> ExcControls;
    Ref<SceneNode> Vehiclecam;
    Ref<SceneNode> Map;
    Ref<SceneNode> ambulance;
    Ref<SceneNode> firetruck;

    void OnStart() override;
    static void Describe(TypeBuilder<Level2and4AI>& t);
};

}  // namespace ws
