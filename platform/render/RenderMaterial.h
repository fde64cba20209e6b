#pragma once
// How a mesh looks: a base colour, optionally multiplied by a texture (a PNG under the content root)
// whose coordinates are scaled and then shifted by the main-texture offset, plus an emissive colour
// that glows regardless of light. One material can serve several MeshRenderers: changing it
// changes all of them.
#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

class RenderMaterial : public Component {
public:
    Color color{0.8f, 0.8f, 0.8f, 1};
    ImageRef texture;
    Vec3 mainTextureOffset{0, 0, 0};  // x, y used
    Vec3 mainTextureScale{1, 1, 0};   // x, y used
    Color emissive{0, 0, 0, 1};
    float smoothness = 0.3f;          // 0 matte .. 1 glossy highlights
    bool unlit = false;               // colour as it is, no lighting or shadow (screens, markers)
    // A water surface: its normal ripples slowly with time in long, low swells, so the sun's highlight
    // and the sky's reflection drift over it (no mirror image); drawn on its own, never merged.
    bool water = false;

    void SetMainTextureOffset(float x, float y) { mainTextureOffset = {x, y, 0}; }

    static void Describe(TypeBuilder<RenderMaterial>& t) {
        t.Field("color", &RenderMaterial::color);
        t.Field("texture", &RenderMaterial::texture);
        t.Field("mainTextureOffset", &RenderMaterial::mainTextureOffset);
        t.Field("mainTextureScale", &RenderMaterial::mainTextureScale);
        t.Field("emissive", &RenderMaterial::emissive);
        t.Field("smoothness", &RenderMaterial::smoothness);
        t.Field("unlit", &RenderMaterial::unlit);
        t.Field("water", &RenderMaterial::water);
    }
};

}  // namespace ws
