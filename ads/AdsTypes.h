#pragma once
namespace ws {
// Registers the component types of ads/ with the type registry (once, at start-up).
void RegisterAdsTypes();
}  // namespace ws
