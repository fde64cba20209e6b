/*
 * Plays the fire scene as one routine started by the truck's arrival. OnTriggerEnter stops the
 * truck at once, and TruckWait paces the rest by its own waits while the cannon turns alongside as
 * a tween. The turn ends 3.5 s after the arrival and the jet stops at 11.2 s, so the water runs
 * for 7.7 s.
 */
#include "missions/city/Waterflow.h"

#include "flow/GameManager.h"
#include "platform/core/World.h"
#include "platform/physics/ContactVolume.h"
#include "platform/physics/ParticleEmitter.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/DriveController.h"

namespace ws {

void Waterflow::OnTriggerEnter(ContactVolume& other) {
    if (!other.node().CompareTag("Player")) return;
    firettruck->RequireComponent<DriveController>("DriveController").canControl = false;
    firettruck->RequireComponent<PhysicsBody>("PhysicsBody").SetVelocity({0, 0, 0});
    StartRoutine(TruckWait());
}

TimedRoutine Waterflow::TruckWait() {
    // A local of the routine, so it is held through the waits until the routine ends.
    SkippableScene skippable(world());
    co_await WaitSeconds(1);

    // The cannon aims where the fire is now; the jet starts once it faces it.
    Ref<ParticleEmitter> jet = water;
    tweens().LookAt(*water_thrower, fireLookAt->position(), 2.5f).OnComplete([jet] {
        // The callback holds its own Ref instead of this, and does nothing if that yields no
        // emitter.
        if (ParticleEmitter* e = jet.get()) e->SetEmission(true);
    });
    AnimationCamera->SetActive(true);
    truckCamera->SetActive(false);
    co_await WaitSeconds(10);

    fire->SetActive(false);
    co_await WaitSeconds(0.2f);

    water->SetEmission(false);
    co_await WaitSeconds(5);

    GameManager::Current().LevelComplete();
}

void Waterflow::Describe(TypeBuilder<Waterflow>& t) {
    using C = Waterflow;
    t.Field("water_thrower", &C::water_thrower).Field("water", &C::water).Field("firettruck", &C::firettruck);
    t.Field("fire", &C::fire).Field("truckCamera", &C::truckCamera).Field("AnimationCamera", &C::AnimationCamera);
    t.Field("fireLookAt", &C::fireLookAt);
}

}  // namespace ws
