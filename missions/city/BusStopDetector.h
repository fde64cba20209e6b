#pragma once
// On the bus stop's drop-off marker. A volume tagged "BusStop" arriving (the passengers the bus
// carries) shows the drop button and hides the in-game HUD; the button (DropMe) sets the arrived node
// down at the marker's pose, stops drawing the marker and completes the level 2 s later.
#include "platform/core/Engine.h"

namespace ws {

class BusStopDetector : public Component {
public:
    Ref<SceneNode> DropBtn;
    Ref<SceneNode> Stop;
    Ref<SceneNode> Controls;

    void DropMe();
    TimedRoutine CompleteMyLevel();

    void OnStart() override;
    void OnTriggerEnter(ContactVolume& other) override;
    static void Describe(TypeBuilder<BusStopDetector>& t);
};

}  // namespace ws
