#include "app/GameTypes.h"
#include "cutscenes/Level2and4AI.h"
#include "cutscenes/ShipyardSetup.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

void RegisterCutsceneTypes() {
    auto& r = TypeRegistry::Instance();
    r.Register<Level2and4AI>("Level2and4AI");
    r.Register<ShipyardSetup>("ShipyardSetup");
}

}  // namespace ws
