#include "platform/Registration.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

void RegisterRenderTypes() {
    [[maybe_unused]] auto& r = TypeRegistry::Instance();
}

}  // namespace ws
