#include "app/Backends.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace ws {

Backends::~Backends() = default;

std::unique_ptr<Backends> InstallBackends(World& world, bool headless) {
    (void)headless;  // physics runs the same with or without a window
    auto b = std::make_unique<Backends>();
    b->physics = PhysicsWorld::Install(world);
    return b;
}

}  // namespace ws
