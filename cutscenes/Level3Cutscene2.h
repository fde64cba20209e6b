#pragma once
// The road-works intro, second stage: 5 s on the scene, a fade to black, then the camera, the
// minimap and the instruction turn to the concrete mixer and the road-works finish point appears; a
// second later the picture fades back, the parked vehicles lose control and the HUD is shown; once the
// picture is fully back the player gets the mixer and its driving panel. Skippable from the moment
// the first stage switches it on (so the two stages skip as one).
#include <optional>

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

    void OnEnable() override { skippable_.emplace(world()); }
    void OnDisable() override { skippable_.reset(); }
    void OnStart() override;
    static void Describe(TypeBuilder<Level3Cutscene2>& t);

private:
    std::optional<SkippableScene> skippable_;
};

}  // namespace ws
