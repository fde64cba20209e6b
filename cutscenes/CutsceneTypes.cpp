#include "app/GameTypes.h"
#include "cutscenes/Level1CutScene.h"
#include "cutscenes/Level2and4AI.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

void RegisterCutsceneTypes() {
    auto& r = TypeRegistry::Instance();
    r.Register<Level1CutScene>("Level1CutScene");
    r.Register<Level2and4AI>("Level2and4AI");
}

}  // namespace ws
