/*
 * Applies the brake through a delayed routine and releases it directly, both on the node's
 * required PhysicsBody.
 */
#include "machines/earthmoving/Brake.h"

#include "platform/physics/PhysicsBody.h"

namespace ws {

void Brake::Braking(bool state) {
    if (state) {
        StartRoutine(FreezeAfter(2.0f));
        return;
    }
    // A freeze left pending would lock the released body again.
    StopAllRoutines();
    node().RequireComponent<PhysicsBody>("PhysicsBody").SetKinematic(false);
}

TimedRoutine Brake::FreezeAfter(float seconds) {
    co_await WaitSeconds(seconds);
    node().RequireComponent<PhysicsBody>("PhysicsBody").SetKinematic(true);
}

}  // namespace ws
