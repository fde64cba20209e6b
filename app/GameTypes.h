#pragma once
namespace ws {
// The game's own component types, one registration function per area.
void RegisterFlowTypes();      // flow/
void RegisterAdsTypes();       // ads/
void RegisterMachineTypes();   // machines/
void RegisterMissionTypes();   // missions/
void RegisterCutsceneTypes();  // cutscenes/
// Everything a scene can name: the platform's placeable types and the game's.
void RegisterGameTypes();
}  // namespace ws
