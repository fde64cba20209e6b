/*
 * Makes the rendering types known to the shared TypeRegistry by pairing each class with a text
 * name; the strings equal the class names, so renaming a class leaves its registered name as it
 * was until the string is changed too.
 */
#include "platform/Registration.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/LightSource.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveModel.h"
#include "platform/render/RenderMaterial.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/StaticMeshes.h"

namespace ws {

void RegisterRenderTypes() {
    auto& r = TypeRegistry::Instance();
    r.Register<Camera>("Camera");
    r.Register<LightSource>("LightSource");
    r.Register<RenderMaterial>("RenderMaterial");
    r.Register<MeshRenderer>("MeshRenderer");
    r.Register<RenderSettings>("RenderSettings");
    r.Register<PrimitiveModel>("PrimitiveModel");
    r.Register<StaticMeshes>("StaticMeshes");
}

}  // namespace ws
