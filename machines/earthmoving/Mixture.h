#pragma once
// The concrete mixer truck's drum, chute and pour. On() swings the chute out over a second and, once it
// is out, starts the drum and shows the unload button; off() stops the drum at once and stows the
// chute. Every physics step the "Mixture" axis (+1) leans the pouring part toward minBody and feeds
// the concrete stream one particle of cap per step (up to 101); released, the part swings back toward
// maxBody and the stream dries up. Unload() latches the pour on (and off again), so a tap on the
// unload button pours as holding the axis does; off() clears the latch.
#include "platform/core/Engine.h"

namespace ws {

class UiButton;
class ParticleEmitter;

class Mixture : public Component {
public:
    float speed = 10;
    Ref<SceneNode> body;
    Ref<SceneNode> body2;
    Ref<SceneNode> body3;
    Ref<UiButton> onbtn, offbtn, unloadbtn;
    Ref<ParticleEmitter> particle;
    float minBody = 0, maxBody = 0;
    bool on = false;
    int StateBody = 0;

    void On();
    void off();
    void Unload();
    bool unloading() const { return latched_; }

    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    static void Describe(TypeBuilder<Mixture>& t);

private:
    Vec3 vec{0, 0, 0.4f};
    bool latched_ = false;
};

}  // namespace ws
