#pragma once
// The hands of the person on foot in the delivery levels. Standing in the volume of an object tagged
// "Hydrant" with the Hold switch on picks it up and carries it at a fixed pose under this node; standing
// in a drop volume with the switch off puts it down there. A "CylDropPoint" drop sends the truck on to
// its next stop (NextHouse); a "DropPoint" drop ends the level once the object has settled
// (CompleteMyLevel). The switch is shown while the picker stands where it can act.
//
// A drop volume entered with nothing carried is left alone: the switch is not shown and the volume
// stays live, so walking through a house's drop place before picking the load up never loses it.
#include "platform/core/Engine.h"
#include "platform/ui/UiToggle.h"

namespace ws {

class PickAndDrop : public Component {
public:
    Ref<UiToggle> Hold;
    bool isPick = false;
    Ref<SceneNode> DropPoint;
    Ref<SceneNode> Cylinder;
    Ref<SceneNode> Player;
    Ref<SceneNode> PlayerCamera;
    Ref<SceneNode> Loader;
    Ref<SceneNode> LoaderCamera;
    Ref<SceneNode> LoaderMan;
    Ref<SceneNode> BacLid;
    // The on-foot controls, switched off with the person when the truck takes over again (a thumb
    // stick that moves nothing is not left on screen). May be left empty.
    Ref<SceneNode> PlayerControls;

    TimedRoutine NextHouse();
    TimedRoutine CompleteMyLevel();

    void OnTriggerStay(ContactVolume& other) override;
    static void Describe(TypeBuilder<PickAndDrop>& t);

private:
    void Pick(ContactVolume& object);
    // Puts the carried object into the drop volume; returns the dropped node, or nullptr when the
    // drop waits (switch on) or there is nothing to drop.
    SceneNode* Drop(ContactVolume& place);
};

}  // namespace ws
