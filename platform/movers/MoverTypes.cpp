/*
 * Registers the four mover components with the shared TypeRegistry under the names given here, so
 * this must run before those names are looked up.
 */
#include "platform/Registration.h"
#include "platform/core/TypeRegistry.h"
#include "platform/movers/PathFollower.h"
#include "platform/movers/ShoulderCamera.h"
#include "platform/movers/WalkController.h"
#include "platform/movers/WalkCycle.h"

namespace ws {

void RegisterMoverTypes() {
    auto& r = TypeRegistry::Instance();
    r.Register<PathFollower>("PathFollower");
    r.Register<WalkController>("WalkController");
    r.Register<WalkCycle>("WalkCycle");
    r.Register<ShoulderCamera>("ShoulderCamera");
}

}  // namespace ws
