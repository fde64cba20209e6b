#include "platform/Registration.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

void RegisterPhysicsTypes() {
    [[maybe_unused]] auto& r = TypeRegistry::Instance();
}

}  // namespace ws
