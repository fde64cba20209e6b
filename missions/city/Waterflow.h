#pragma once
// The fire scene of the fire level. When the fire truck ("Player") drives in, it loses control and
// stops; a second later the scene camera takes over and the water cannon turns toward the fire
// (2.5 s), then sprays; the fire goes out 10 s after the turn began, the water stops 0.2 s later and
// the level completes 5 s after that: 16.2 s from the arrival. Every arrival starts a sequence.
#include "platform/core/Engine.h"

namespace ws {

class ParticleEmitter;

class Waterflow : public Component {
public:
    Ref<SceneNode> water_thrower;
    Ref<ParticleEmitter> water;
    Ref<SceneNode> firettruck;
    Ref<SceneNode> fire;
    Ref<SceneNode> truckCamera;
    Ref<SceneNode> AnimationCamera;
    Ref<SceneNode> fireLookAt;

    void OnTriggerEnter(ContactVolume& other) override;
    static void Describe(TypeBuilder<Waterflow>& t);

private:
    TimedRoutine TruckWait();
};

}  // namespace ws
