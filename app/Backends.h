#pragma once
#include <memory>

namespace ws {
class World;
class PhysicsWorld;

// The backends a world runs on, other than the window (which the app opens itself).
struct Backends {
    std::unique_ptr<PhysicsWorld> physics;
    ~Backends();
};

// Installs the backends into a world before the first scene loads; they live as long as the result.
std::unique_ptr<Backends> InstallBackends(World& world, bool headless);
}  // namespace ws
