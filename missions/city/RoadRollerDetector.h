#pragma once
// On a trigger volume of the road roller: rolling onto the filled patch ("RoadPatch") flattens the
// fill over 2 s, then swaps the broken road for the repaired one, switches the patch off and ends the
// level 2 s later. Rolling onto the patch again while it flattens does nothing more.
#include "missions/CompleteLevel.h"
#include "platform/core/Engine.h"

namespace ws {

class RoadRollerDetector : public Component {
public:
    Ref<SceneNode> tootiRoad;
    Ref<SceneNode> SahiRoad;

    TimedRoutine CompleteMyLevel();

    void OnTriggerEnter(ContactVolume& other) override;
    static void Describe(TypeBuilder<RoadRollerDetector>& t);

private:
    void Rolled(SceneNode& patch);

    MarkersTaken markers_;
};

}  // namespace ws
