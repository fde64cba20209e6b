#pragma once
#include "ads/AdsTypes.h"
#include "cutscenes/CutsceneTypes.h"
#include "flow/FlowTypes.h"
#include "machines/MachineTypes.h"
#include "missions/MissionTypes.h"

namespace ws {
// Everything a scene can name: the platform's placeable types and the game's (one registration
// function per game folder, declared beside it).
void RegisterGameTypes();
}  // namespace ws
