#pragma once
namespace ws {
// Registers the component types of cutscenes/ with the type registry (once, at start-up).
void RegisterCutsceneTypes();
}  // namespace ws
