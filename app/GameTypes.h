#pragma once
namespace ws {
// Registers every game component type (and the platform's scene-placeable ones) with the type registry.
void RegisterGameTypes();
}  // namespace ws
