#pragma once
// A tipping body with a tail door. At rest (StateBody 0) the body swings back toward maxBody at
// 0.4 degrees per physics step and the door twice as fast; tipping (StateBody 1, started and ended by
// UnloadLoader, the unload button) leans it toward minBody the same way. While the body is tilted
// below zero the sand stream's cap follows the tilt (angle / minBody of maxparticles), and the stream
// is shown only above 50 particles.
#include "platform/core/Engine.h"

namespace ws {

class ParticleEmitter;

class Loader : public Component {
public:
    Ref<ParticleEmitter> sandParticles;
    int maxparticles = 1000;
    float minBody = 0, maxBody = 0;
    float angle = 0;
    int StateBody = 0;
    Ref<SceneNode> body;
    Ref<SceneNode> door;

    // Starts tipping the body, or lowers it again when it is tipping.
    void UnloadLoader();

    void OnStart() override;
    void OnPhysicsStep() override;
    static void Describe(TypeBuilder<Loader>& t);

private:
    void UpdateParticles(float tilt);
    Vec3 vec{0, 0, 0.4f};
    float percentage = 0;
};

}  // namespace ws
