#pragma once
namespace ws {
// Registers the component types of missions/ with the type registry (once, at start-up).
void RegisterMissionTypes();
}  // namespace ws
