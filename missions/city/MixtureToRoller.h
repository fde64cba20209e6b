#pragma once
// The switch point between the mixer and the road roller. The mixer ("Mixture" volume on a child of
// the truck) is parked here, frozen and loses control; a second later the play camera, the minimap and
// the driving controls go to the roller and the switch point switches itself off.
#include "platform/core/Engine.h"

namespace ws {

class MixtureToRoller : public Component {
public:
    Ref<SceneNode> OrigCamera;
    Ref<SceneNode> Roller;
    Ref<SceneNode> gotoConstSiteInst;
    Ref<SceneNode> Map;

    TimedRoutine switching();

    void OnTriggerEnter(ContactVolume& other) override;
    static void Describe(TypeBuilder<MixtureToRoller>& t);
};

}  // namespace ws
