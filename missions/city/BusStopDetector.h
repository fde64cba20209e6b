#pragma once
// On the bus stop's drop-off marker. A volume tagged "BusStop" arriving (the passengers the bus
// carries) shows the drop button and hides the in-game HUD; the button (DropMe) sets the arrived node
// down at the marker's pose, stops drawing the marker and completes the level 2 s later. Should the
// bus drive off with its passengers before the press, the button goes again and the HUD comes back,
// so that a press far from the stop cannot set them down there.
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
    void OnTriggerExit(ContactVolume& other) override;
    static void Describe(TypeBuilder<BusStopDetector>& t);

private:
    bool dropped_ = false;
    float hudAlphaBefore_ = 1;
};

}  // namespace ws
