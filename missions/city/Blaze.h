#pragma once
// A fire on a building: flames, smoke and a flickering glow. Water that hits it (Douse, from a
// WaterJet) weakens it: fewer, smaller flames, thinner smoke, a dimmer glow, down to `minStrength`;
// the fire is out when its node is switched off.
#include "platform/core/Engine.h"

namespace ws {

class ParticleEmitter;
class LightSource;

class Blaze : public Component {
public:
    Ref<ParticleEmitter> flames;
    Ref<ParticleEmitter> smoke;
    Ref<LightSource> glow;
    int hitsToDouse = 400;    // hits that bring the fire down to minStrength
    float strength = 1;       // 1 at full blaze; each hit takes away 1 / hitsToDouse
    float minStrength = 0.15f;

    void OnStart() override;
    void OnFrame() override;
    void Douse();

    int hits() const { return hits_; }

    static void Describe(TypeBuilder<Blaze>& t);

private:
    int hits_ = 0;
    float flameRate_ = 0, flameSize_ = 0, smokeRate_ = 0, glowIntensity_ = 0;
    float clock_ = 0;
};

}  // namespace ws
