#pragma once
// The passes a view is drawn in, each in a file of its own: the shadow map (ShadowPass.cpp), the
// depth pass (DepthPass.cpp), the lit pass (LitPass.cpp), the sky (SkyPass.cpp), the particles
// (ParticlePass.cpp) and the minimap's square (MinimapPass.cpp). They submit what the view's plan
// (ViewPlan.h) decided; Renderer::DrawView runs them in order.
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/GL.h"
#include "platform/render/ViewPlan.h"

namespace ws {

class GpuResources;
class LitPrograms;
class RenderSettings;
class World;

// Which faces the next draw culls, set only when it changes: none for two-sided meshes; mirrored
// transforms turn the winding over.
class FaceCulling {
public:
    void Reset();  // culling off, and known to be
    void Set(bool twoSided, bool mirrored);

private:
    int state_ = -1;  // 0 off, 1 front faces clockwise, 2 counter-clockwise; -1 unknown
};

// What every pass draws with.
struct PassContext {
    GpuResources& gpu;
    LitPrograms& lit;
    RenderStats& stats;
    FaceCulling& culling;
    int flushEvery;  // the lit pass hands its draws to the driver in runs of this many (0: whole)
};

// Depth only, into the shadow map from the sun (the items that cast shadows), then back to the
// frame buffer bound before.
void DrawShadowPass(PassContext& ctx, const std::vector<RenderItem>& opaque, const ShadowBox& box);
// Depth only, into the bound frame buffer, for the items not left to the lit pass.
void DrawDepthPass(PassContext& ctx, const std::vector<RenderItem>& opaque, const glm::mat4& viewProj);
// Draws the items whose bounding spheres touch the frustum of `viewProj` with the depth program:
// all of them, the shadow casters only, or those not marked depthInLit.
enum class DepthItems { ShadowCasters, DepthPass };
void DrawDepthItems(PassContext& ctx, const std::vector<RenderItem>& items, DepthItems which, const glm::mat4& viewProj);
// The lit draws in their order, with the view's constants.
void DrawLitPass(PassContext& ctx, const std::vector<LitDraw>& draws, const LitView& view);
// The sky, only where nothing was drawn (it sits at the far end of the depth range).
void DrawSky(PassContext& ctx, const RenderSettings& env, const glm::mat4& viewProj, glm::vec3 sunDir, glm::vec3 sunColor,
             bool hasSun);
// Every particle emitter's particles the view shows, as camera-facing quads lit by `light`.
void DrawParticles(PassContext& ctx, World& world, const RenderSettings& env, const ViewSetup& view, glm::vec3 light);
// A texture drawn over the whole of the current viewport (the minimap's square, the scaled scene).
void DrawTextureOverViewport(GpuResources& gpu, GLuint texture);

}  // namespace ws
