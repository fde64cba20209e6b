#pragma once
// The broken-hydrant intro: a car knocks the hydrant over, water gushes from the base, the worker by it
// falls; the screen fades to black, the person on foot, the new hydrant, its base and the on-foot
// controls are switched on, and the screen fades back. The HUD stays hidden throughout.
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

    TimedRoutine cutsceneplay();

    void OnStart() override;
    static void Describe(TypeBuilder<Level1CutScene>& t);
};

}  // namespace ws
