#include "app/Backends.h"

#include "platform/core/World.h"

namespace ws {

void InstallBackends(World& world, bool headless) {
    // Filled in by the lead when the backends land (physics, audio, services).
    (void)world;
    (void)headless;
}

}  // namespace ws
