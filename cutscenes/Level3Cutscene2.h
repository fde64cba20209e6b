#pragma once
// The road-works intro, second stage: 5 s on the scene, a fade to black, then the player gets the
// concrete mixer (camera, control, minimap, instruction and driving panel) and the road-works finish
// point appears; a second later the picture fades back, the parked vehicles lose control and the HUD
// is shown.
#include "platform/core/Engine.h"

namespace ws {

class Level3Cutscene2 : public Component {
public:
    Ref<SceneNode> fader;
    Ref<SceneNode> finishpoint;
    Ref<SceneNode> origCam;
    Ref<SceneNode> Mixture;
    Ref<SceneNode> UnloadMixtureInstruction;
    Ref<SceneNode> VehicleControls;
    Ref<SceneNode> Map;
    Ref<SceneNode> crane, ambulane, firetruck;

    TimedRoutine FadeKr();

    void OnStart() override;
    static void Describe(TypeBuilder<Level3Cutscene2>& t);
};

}  // namespace ws
