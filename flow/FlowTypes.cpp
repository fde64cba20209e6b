#include "app/GameTypes.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

void RegisterFlowTypes() {
    auto& r = TypeRegistry::Instance();
    r.Register<LevelManager>("LevelManager");
    r.Register<GameManager>("GameManager");
}

}  // namespace ws
