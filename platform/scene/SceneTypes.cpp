/*
 * Enters three component types in the shared TypeRegistry, each under a string name that stays the
 * same if the C++ class is renamed.
 */
#include "platform/Registration.h"
#include "platform/core/DisplayName.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/AnimationDriver.h"
#include "platform/scene/LogMessage.h"

namespace ws {

void RegisterSceneTypes() {
    auto& r = TypeRegistry::Instance();
    r.Register<AnimationDriver>("AnimationDriver");
    r.Register<LogMessage>("LogMessage");
    r.Register<DisplayName>("DisplayName");
}

}  // namespace ws
