// The minimap: the town from straight above, rendered into a square of its own a few times a second
// and drawn into the frame's top-right corner every frame.
#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/World.h"
#include "platform/render/Renderer.h"

namespace ws {

void DrawTextureOverViewport(GpuResources& gpu, GLuint texture) {
    glUseProgram(gpu.blitProgram);
    glUniform1i(glGetUniformLocation(gpu.blitProgram, "uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(gpu.fullscreenVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glUseProgram(0);
}

Renderer::MapSquare Renderer::DrawMap(World& world, const MapView& map, int width, int height) {
    float size = std::round(0.3f * static_cast<float>(std::min(width, height)));
    float margin = std::round(0.025f * static_cast<float>(std::min(width, height)));
    MapSquare sq{static_cast<float>(width) - size - margin, margin, size};
    const int px = std::max(1, static_cast<int>(size));
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    GpuResources::MapTarget& mt = gpu_.mapTarget;
    if (mt.Ensure(px)) map_.drawnAt = -1;

    // The town seen from above changes slowly: render it a few times a second, not every frame.
    const double now = world.time().unscaledTime;
    RenderStats mainView = stats_;
    if (map_.drawnAt < 0 || now - map_.drawnAt >= kMapInterval || now < map_.drawnAt) {
        const Vec3 centre = map.centre, up = map.up;
        float r = map.range > 0 ? map.range : 1;
        ViewSetup v;
        v.position = centre + Vec3{0, 300, 0};
        v.forward = {0, -1, 0};
        v.view = glm::lookAtLH(ToGlm(v.position), ToGlm(centre), ToGlm(up));
        v.proj = glm::orthoLH_NO(-r, r, -r, r, 1.0f, 600.0f);
        v.farClip = 600;
        v.sky = false;
        v.shadows = false;
        v.fog = false;
        glBindFramebuffer(GL_FRAMEBUFFER, mt.fbo);
        stats_ = {};
        DrawView(world, v, 0, 0, px, px);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, mt.shown);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, px, px);
        map_.stats = stats_;
        map_.drawnAt = now;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(static_cast<int>(sq.x), height - static_cast<int>(sq.y + size), px, px);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    DrawTextureOverViewport(gpu_, mt.shown);
    glEnable(GL_DEPTH_TEST);
    glViewport(0, 0, width, height);
    // The frame's figures count the map as it was last rendered, so they do not jump between frames.
    mainView.drawCalls += map_.stats.drawCalls + 1;
    mainView.triangles += map_.stats.triangles + 1;
    stats_ = mainView;
    return sq;
}

}  // namespace ws
