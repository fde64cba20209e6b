#pragma once
// The road-works intro, first stage: the workers break up the road for 2 s, then the breaking stops,
// the tool is shown and the workers go idle; the screen fades to black and the second stage starts
// (5 s in all). The HUD is hidden meanwhile.
#include "platform/core/Engine.h"

namespace ws {

class Level3CutScene : public Component {
public:
    Ref<SceneNode> cracker;
    Ref<SceneNode> TootiJaga;
    Ref<SceneNode> paticle;
    Ref<SceneNode> fader;
    Ref<SceneNode> cutscene2;
    Ref<SceneNode> sahiJaga;

    TimedRoutine Cutscene();

    void OnStart() override;
    static void Describe(TypeBuilder<Level3CutScene>& t);
};

}  // namespace ws
