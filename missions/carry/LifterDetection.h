#pragma once
// On a child of the pallet-jack level's load: the lifting hand ("Hand") lifts the load onto itself;
// the workshop volume ("Workshop") takes it and the level completes 2 s later.
#include "platform/core/Engine.h"

namespace ws {

class LifterDetection : public Component {
public:
    bool isLifted = false;
    Ref<SceneNode> GotoMechanicInst;
    Ref<SceneNode> Mechanicpoint;
    Ref<SceneNode> PalletControls;

    TimedRoutine CompleteMyLevel();

    void OnStart() override;
    void OnTriggerEnter(ContactVolume& other) override;
    static void Describe(TypeBuilder<LifterDetection>& t);
};

}  // namespace ws
