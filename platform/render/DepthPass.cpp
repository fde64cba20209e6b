// Depth first, colour second: the lit pass then shades only the surface each pixel shows. The same
// depth-only drawing fills the shadow map.
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/GpuResources.h"
#include "platform/render/RenderPasses.h"

namespace ws {

void FaceCulling::Reset() {
    glDisable(GL_CULL_FACE);
    state_ = 0;
}

void FaceCulling::Set(bool twoSided, bool mirrored) {
    const int state = twoSided ? 0 : (mirrored ? 2 : 1);
    if (state == state_) return;
    if (twoSided) {
        glDisable(GL_CULL_FACE);
    } else {
        if (state_ <= 0) glEnable(GL_CULL_FACE);
        // Front faces wind clockwise on screen in the game's left-handed space.
        glFrontFace(mirrored ? GL_CCW : GL_CW);
    }
    state_ = state;
}

void DrawDepthItems(PassContext& ctx, const std::vector<RenderItem>& items, DepthItems which, const glm::mat4& viewProj) {
    auto planes = FrustumPlanes(viewProj);
    GLint uModel = glGetUniformLocation(ctx.gpu.depthProgram, "uModel");
    for (const RenderItem& it : items) {
        if (which == DepthItems::ShadowCasters && !it.castShadows()) continue;
        if (which == DepthItems::DepthPass && it.depthInLit) continue;
        if (OutsideFrustum(planes, it.centre, it.radius)) {
            ++ctx.stats.culled;
            continue;
        }
        ctx.culling.Set(it.mesh->twoSided, glm::determinant(glm::mat3(it.model)) < 0);
        glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(it.model));
        glBindVertexArray(it.mesh->vao);
        glDrawElements(GL_TRIANGLES, it.mesh->count, GL_UNSIGNED_INT, nullptr);
        ++ctx.stats.drawCalls;
        ctx.stats.triangles += it.mesh->count / 3;
    }
    glBindVertexArray(0);
}

void DrawDepthPass(PassContext& ctx, const std::vector<RenderItem>& opaque, const glm::mat4& viewProj) {
    const GLuint p = ctx.gpu.depthProgram;
    glUseProgram(p);
    glUniformMatrix4fv(glGetUniformLocation(p, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    DrawDepthItems(ctx, opaque, DepthItems::DepthPass, viewProj);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (ctx.flushEvery > 0) glFlush();  // the rasteriser starts on the depth while the lit pass is set up
}

}  // namespace ws
