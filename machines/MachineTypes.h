#pragma once
namespace ws {
// Registers the component types of machines/ with the type registry (once, at start-up).
void RegisterMachineTypes();
}  // namespace ws
