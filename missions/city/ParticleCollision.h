#pragma once
// On the mixer's concrete stream: the first particle that lands on the road patch ("RoadPatch") fills
// it over 2 s; when the fill is done the mixer is released (control back, no constraints), the play
// camera returns, the unload button goes and the way to the switch point is shown. Later hits are
// ignored: the patch is filled once.
#include "platform/core/Engine.h"

namespace ws {

class ParticleCollision : public Component {
public:
    bool isCollide = false;
    Ref<SceneNode> MixtureAnimCam;
    Ref<SceneNode> OrigCam;
    Ref<SceneNode> Mixture;
    Ref<SceneNode> UnloadBtn;
    Ref<SceneNode> GoToGarageInst;
    Ref<SceneNode> SwitchPoint;

    void OnParticleHit(SceneNode& other) override;
    static void Describe(TypeBuilder<ParticleCollision>& t);

private:
    void Filled();
};

}  // namespace ws
