#pragma once
// On a water jet's particle emitter: each particle that hits a fire (a Blaze on the node hit or one
// of its ancestors) douses it.
#include "platform/core/Engine.h"

namespace ws {

class WaterJet : public Component {
public:
    void OnParticleHit(SceneNode& other) override;
    int fireHits() const { return fireHits_; }

private:
    int fireHits_ = 0;
};

}  // namespace ws
