#include "platform/Registration.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/ContactVolume.h"
#include "platform/physics/PhysicsBody.h"

namespace ws {

void RegisterPhysicsTypes() {
    auto& r = TypeRegistry::Instance();
    r.Register<PhysicsBody>("PhysicsBody");
    r.Register<ContactVolume>("ContactVolume");
}

}  // namespace ws
