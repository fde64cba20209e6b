#include "app/GameTypes.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

void RegisterMissionTypes() {
    [[maybe_unused]] auto& r = TypeRegistry::Instance();
}

}  // namespace ws
