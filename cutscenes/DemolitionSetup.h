#pragma once
// The demolition site's machine switch. The site has several machines (bulldozer, drill rig,
// excavators, tipper); one at a time is in the player's hands: it takes the driving controls, its
// joint controls answer the joint buttons and keys, its panel and camera are shown, its switch
// button is lit, and the minimap follows it. The others stand braked with their joints still, since
// several of them read the same axes. The switch buttons call `Select`; the key `nextKey` (and the
// gamepad's back button, mapped to it) steps to the next machine.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"

namespace ws {

class DemolitionSetup : public Component {
public:
    Ref<SceneNode> Map;
    Ref<SceneNode> ambulance;
    Ref<SceneNode> firetruck;
    Ref<SceneNode> VehicleControls;
    std::vector<Ref<SceneNode>> machines;
    std::vector<Ref<SceneNode>> panels;   // one per machine (its joint buttons)
    std::vector<Ref<SceneNode>> cameras;  // one per machine
    std::vector<Ref<SceneNode>> marks;    // one per machine: the lit bar of its switch button
    int first = 0;
    KeyCode nextKey{Key::Tab};
    int selected = -1;

    void Select(int index);
    void Next();

    void OnStart() override;
    void OnFrame() override;
    static void Describe(TypeBuilder<DemolitionSetup>& t);
};

}  // namespace ws
