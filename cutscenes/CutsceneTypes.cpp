/*
 * Enters the cutscene and level set-up components in the shared type registry, each under a string
 * name.
 */
#include "cutscenes/CutsceneTypes.h"
#include "cutscenes/DemolitionSetup.h"
#include "cutscenes/Level1CutScene.h"
#include "cutscenes/Level2and4AI.h"
#include "cutscenes/Level5AI.h"
#include "cutscenes/Level7AI.h"
#include "cutscenes/level6ai.h"
#include "cutscenes/Level3CutScene.h"
#include "cutscenes/Level3Cutscene2.h"
#include "cutscenes/level8AI.h"
#include "cutscenes/ShipyardSetup.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

// Each string is the key its class is registered under and repeats the class name exactly,
// lower-case first letters of level6ai and level8AI included. A new component of this kind needs
// its own line here.
void RegisterCutsceneTypes() {
    auto& r = TypeRegistry::Instance();
    r.Register<Level1CutScene>("Level1CutScene");
    r.Register<Level2and4AI>("Level2and4AI");
    r.Register<Level5AI>("Level5AI");
    r.Register<level6ai>("level6ai");
    r.Register<Level7AI>("Level7AI");
    r.Register<ShipyardSetup>("ShipyardSetup");
    r.Register<DemolitionSetup>("DemolitionSetup");
    r.Register<Level3CutScene>("Level3CutScene");
    r.Register<Level3Cutscene2>("Level3Cutscene2");
    r.Register<level8AI>("level8AI");
}

}  // namespace ws
