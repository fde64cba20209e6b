#pragma once
// Driving controls shown only while they do something: the listed controls (the steering strip, the
// pedals, the parking brake switch) are on screen while `vehicle` can be controlled and hidden while
// it cannot, as when a mission has taken the vehicle over for a scene. Without a vehicle it leaves
// the controls as they are.
#include <vector>

#include "platform/core/Engine.h"

namespace ws {

class DriveController;

class DrivableControls : public Component {
public:
    Ref<DriveController> vehicle;
    std::vector<Ref<SceneNode>> controls;

    void OnLateFrame() override;
    static void Describe(TypeBuilder<DrivableControls>& t);
};

}  // namespace ws
