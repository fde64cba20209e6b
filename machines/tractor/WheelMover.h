#pragma once
// Spins its node about any of its own X, Y and Z axes by a fixed angle every frame (in that order);
// `direction` -1 reverses it. The step is per frame: a steady turn for rotors, fans and beacons.
#include "platform/core/Engine.h"

namespace ws {

class WheelMover : public Component {
public:
    float turnSpeed = 10;
    bool X = false, Y = false, Z = false;
    float direction = 1;

    void OnFrame() override;
    static void Describe(TypeBuilder<WheelMover>& t);
};

}  // namespace ws
