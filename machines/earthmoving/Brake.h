#pragma once
// The parking brake of a vehicle, on its root node. Applying it freezes the node's body in place two
// seconds later (made kinematic: gravity, slopes and pushes no longer move it) unless it is released
// first; releasing frees the body at once and cancels every pending freeze.
#include "platform/core/Engine.h"

namespace ws {

class Brake : public Component {
public:
    // UI handler: true applies the brake, false releases it. Each apply starts one more pending freeze.
    void Braking(bool state);

    static void Describe(TypeBuilder<Brake>& t) { t.Method("Braking", &Brake::Braking); }

private:
    TimedRoutine FreezeAfter(float seconds);
};

}  // namespace ws
