#pragma once
// The finish volume of a driving mission. The ambulance ("Ambulance") is parked and frozen and the level
// ends 2 s later; the concrete mixer ("Mixture", a volume on a child of the truck) is parked and the
// pouring view opens; a loader ("Loader") ends the level 2 s later and keeps driving.
#include "platform/core/Engine.h"

namespace ws {

class FinishPoint : public Component {
public:
    Ref<SceneNode> UnloadBtn;
    Ref<SceneNode> patch;
    Ref<SceneNode> origCam;
    Ref<SceneNode> MixtureAnimCam;

    TimedRoutine CompleteMyLevel();

    void OnTriggerEnter(ContactVolume& other) override;
    static void Describe(TypeBuilder<FinishPoint>& t);

private:
    void RemoveMarker();
};

}  // namespace ws
