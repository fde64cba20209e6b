#pragma once
// A stop on the delivery truck's route. When the truck's "Loader" volume enters, the truck halts, its
// back lid opens, the load slides out onto the road and the person on foot takes over at PlayerPoint
// with this stop's drop place switched on. The load's marker (its first child, the one a pick switches
// off) comes on then too, so only the load that can be taken now is pointed at, not the ones still in
// the truck. The zone's own volume is switched off then, so each stop acts once.
#include "platform/core/Engine.h"

namespace ws {

class Stoper : public Component {
public:
    Ref<SceneNode> BacLid;
    Ref<SceneNode> Cylinder;
    Ref<SceneNode> Player;
    Ref<SceneNode> PlayerPoint;
    Ref<SceneNode> TruckCam;
    Ref<SceneNode> PlayerCam;
    Ref<SceneNode> LoaderMan;
    Ref<SceneNode> DropPoint;
    Ref<SceneNode> PlayerControls;

    void OnTriggerEnter(ContactVolume& other) override;
    static void Describe(TypeBuilder<Stoper>& t);

private:
    void SlideLoadOut();
    void HandOver();
};

}  // namespace ws
