#pragma once
// The garbage truck's two stops, on the truck's root (its body hears the stop volumes). At the bin
// ("P1") the truck is held in place for 8 s while it lifts the bin and puts it back, then the way to
// the dump ("P2") opens; at the dump it is held fully and tips the load, and the level ends 6 s later.
// The stops are recognised by their node names; each works once.
#include "platform/core/Engine.h"

namespace ws {

class AnimationDriver;

class parking : public Component {
public:
    Ref<AnimationDriver> animator;
    Ref<SceneNode> drumtruck;
    Ref<SceneNode> drum;
    Ref<SceneNode> garbage;
    Ref<SceneNode> cam;
    Ref<SceneNode> cover;
    Ref<SceneNode> P2;
    Ref<SceneNode> UnloadGarbageInst;
    Ref<SceneNode> mudd;

    void OnTriggerEnter(ContactVolume& other) override;
    static void Describe(TypeBuilder<parking>& t);

private:
    void PickUp(ContactVolume& stop);
    void Drop(ContactVolume& stop);
    TimedRoutine LateGamePause();
    TimedRoutine LateGamePause2();
    TimedRoutine LevelComplete();
};

}  // namespace ws
