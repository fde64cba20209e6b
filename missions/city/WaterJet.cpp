/*
 * Finds the Blaze behind each particle hit and douses it; hits on inactive fires are not counted.
 */
#include "missions/city/WaterJet.h"

#include "missions/city/Blaze.h"

namespace ws {

void WaterJet::OnParticleHit(SceneNode& other) {
    Blaze* fire = other.GetComponentInParent<Blaze>();
    if (!fire || !fire->IsActiveAndEnabled()) return;
    ++fireHits_;
    fire->Douse();
}

}  // namespace ws
