/*
 * Fills the road patch once and then gives the mixer back to the player. OnParticleHit starts the
 * tween and its completion calls Filled, which reverses the parking, camera change and button that
 * FinishPoint applied.
 */
#include "missions/city/ParticleCollision.h"

#include "missions/city/ParkVehicle.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/DriveController.h"

namespace ws {

void ParticleCollision::OnParticleHit(SceneNode& other) {
    if (!other.CompareTag("RoadPatch") || isCollide) return;
    SceneNode& fill = FirstChild(other, "concrete fill");
    // Should the tween outlive this component, the token tells the callback so before it uses
    // `this`.
    const auto life = LifeToken();
    tweens().ScaleY(fill, 0.48f, 2.0f).OnComplete([this, life] {
        if (!life.expired()) Filled();
    });
    // Set after the tween has started: a patch without a fill child throws earlier and leaves the
    // flag clear.
    isCollide = true;
}

void ParticleCollision::Filled() {
    Mixture->RequireComponent<DriveController>("DriveController").canControl = true;
    Mixture->RequireComponent<PhysicsBody>("PhysicsBody").ClearConstraints();
    OrigCam->SetActive(true);
    MixtureAnimCam->SetActive(false);
    UnloadBtn->SetActive(false);
    GoToGarageInst->SetActive(true);
    SwitchPoint->SetActive(true);
}

void ParticleCollision::Describe(TypeBuilder<ParticleCollision>& t) {
    using C = ParticleCollision;
    t.Field("isCollide", &C::isCollide).Field("MixtureAnimCam", &C::MixtureAnimCam).Field("OrigCam", &C::OrigCam);
    t.Field("Mixture", &C::Mixture).Field("UnloadBtn", &C::UnloadBtn).Field("GoToGarageInst", &C::GoToGarageInst);
    t.Field("SwitchPoint", &C::SwitchPoint);
}

}  // namespace ws
