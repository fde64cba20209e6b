#pragma once
// Each platform area registers the component types a scene author can place (bodies, volumes, UI,
// renderers, sounds, the minimap and edge-arrow markers, the movers). The app calls these once at start-up, before loading any scene.
namespace ws {
void RegisterSceneTypes();    // platform/scene: animation driver and other scene-level parts
void RegisterUiTypes();       // platform/ui
void RegisterPhysicsTypes();  // platform/physics
void RegisterRenderTypes();   // platform/render
void RegisterAudioTypes();    // platform/audio
void RegisterWayfindingTypes();  // platform/wayfinding
void RegisterMoverTypes();       // platform/movers
inline void RegisterPlatformTypes() {
    RegisterSceneTypes();
    RegisterUiTypes();
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterAudioTypes();
    RegisterWayfindingTypes();
    RegisterMoverTypes();
}
}  // namespace ws
