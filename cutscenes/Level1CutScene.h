#pragma once
// The broken-hydrant intro: a car knocks the hydrant over, water gushes from the base, the worker by it
// falls; the screen fades to black, the person on foot, the new hydrant and its base are switched on,
// and the screen fades back; once the picture is fully back the person and the on-foot controls are
// handed to the player. The HUD stays hidden throughout. The whole intro can be skipped.
#include "platform/core/Engine.h"

namespace ws {

class Level1CutScene : public Component {
public:
    Ref<SceneNode> Worker;
    Ref<SceneNode> Hydrant;
    Ref<SceneNode> waterfall;
    Ref<SceneNode> fader;
    Ref<SceneNode> Player;
    Ref<SceneNode> CylnderBase;
    Ref<SceneNode> PickAbleHydrant;
    Ref<SceneNode> PlayerCamera;
    Ref<SceneNode> PlayerControls;
    Ref<SceneNode> Map;
    Ref<SceneNode> crane_vehicle;
    // Switched on at the knock (the water spreading over the road), so what shows the scene's state,
    // such as the objective line, can follow it. May be left empty.
    Ref<SceneNode> waterOnRoad;

    TimedRoutine cutsceneplay();

    void OnStart() override;
    static void Describe(TypeBuilder<Level1CutScene>& t);
};

}  // namespace ws
