#pragma once
namespace ws {
class World;
// Installs the backends (physics, audio, services) into a world before the first scene loads.
void InstallBackends(World& world, bool headless);
}  // namespace ws
