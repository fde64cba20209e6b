// The shadow map: the shadow casters' depth as the sun sees the shadow box.
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/GpuResources.h"
#include "platform/render/RenderPasses.h"

namespace ws {

void DrawShadowPass(PassContext& ctx, const std::vector<RenderItem>& opaque, const ShadowBox& box) {
    // The caller's framebuffer is bound again at the end, but the viewport stays at the shadow
    // map's size, so a pass that follows has to set its own.
    GLint prevFbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prevFbo);
    const GpuResources& gpu = ctx.gpu;
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.shadowFbo);
    glViewport(0, 0, GpuResources::kShadowSize, GpuResources::kShadowSize);
    // glClear obeys the depth mask: with writes off, the old depths would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the sun, more on steep slopes, so lit surfaces
    // do not shadow themselves.
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(gpu.depthProgram);
    glUniformMatrix4fv(glGetUniformLocation(gpu.depthProgram, "uViewProj"), 1, GL_FALSE, glm::value_ptr(box.lightVP));
    DrawDepthItems(ctx, opaque, DepthItems::ShadowCasters, box.lightVP);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prevFbo));
    ctx.stats.shadows = true;
}

}  // namespace ws
