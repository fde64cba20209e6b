/*
 * Resolves a renderer's material at each call, so a later assignment takes effect.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/SceneNode.h"

namespace ws {

RenderMaterial* MeshRenderer::EffectiveMaterial() const {
    if (RenderMaterial* m = material.get()) return m;
    return node().GetComponent<RenderMaterial>();
}

}  // namespace ws
