#include "platform/Registration.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/LightSource.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveModel.h"
#include "platform/render/RenderMaterial.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/OnScreenHoldButton.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/OnScreenKeyButton.h"
#include "platform/ui/OnScreenPedal.h"
#include "platform/ui/OnScreenSteering.h"

namespace ws {

void RegisterRenderTypes() {
    auto& r = TypeRegistry::Instance();
    r.Register<Camera>("Camera");
    r.Register<LightSource>("LightSource");
    r.Register<RenderMaterial>("RenderMaterial");
    r.Register<MeshRenderer>("MeshRenderer");
    r.Register<RenderSettings>("RenderSettings");
    r.Register<PrimitiveModel>("PrimitiveModel");
    // On-screen touch controls (platform/ui/OnScreen*): registered with the window's types because
    // they are part of what the window makes playable.
    r.Register<OnScreenHoldButton>("OnScreenHoldButton");
    r.Register<OnScreenJoystick>("OnScreenJoystick");
    r.Register<OnScreenKeyButton>("OnScreenKeyButton");
    r.Register<OnScreenPedal>("OnScreenPedal");
    r.Register<OnScreenSteering>("OnScreenSteering");
}

}  // namespace ws
