#pragma once
namespace ws {
// Registers the component types of flow/ with the type registry (once, at start-up).
void RegisterFlowTypes();
}  // namespace ws
