// Particles: camera-facing quads, faded over their life, blended over the scene without writing depth.
#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/World.h"
#include "platform/physics/ParticleEmitter.h"
#include "platform/render/GpuResources.h"
#include "platform/render/RenderPasses.h"
#include "platform/render/RenderSettings.h"

namespace ws {

namespace {
// Six corners a particle: position, corner, colour with alpha, size.
std::vector<float> ParticleVertices(World& world, const ViewSetup& view) {
    std::vector<float> v;
    for (ParticleEmitter* e : world.FindAll<ParticleEmitter>()) {
        // The layer is wrapped to 0..31 so that the shift stays below 32: layer 33 tests bit 1 of
        // the mask.
        if (!e->node().drawEnabled() || !((view.cullingMask >> (e->node().layer() & 31)) & 1u)) continue;
        for (const Particle& pt : e->particles()) {
            // A lifetime of zero or less counts as newborn instead of being divided by, so such a
            // particle keeps the emitter's full alpha.
            float life = pt.lifetime > 0 ? Clamp01(pt.age / pt.lifetime) : 0;
            // The fade is quadratic, slow at first: halfway through its life a particle still has
            // 0.75 of the emitter's alpha, at the end none.
            float alpha = e->color.a * (1 - life * life);
            static const float corners[6][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
            // Each corner repeats the particle's centre and carries its own offset beside it, ten
            // floats in all. The counts in DrawParticles divide by that layout, so a new attribute
            // has to change both.
            for (auto& c : corners)
                v.insert(v.end(), {pt.position.x, pt.position.y, pt.position.z, c[0], c[1], e->color.r, e->color.g, e->color.b, alpha,
                                   std::max(0.005f, e->size)});
        }
    }
    return v;
}
}  // namespace

void DrawParticles(PassContext& ctx, World& world, const RenderSettings& env, const ViewSetup& view, glm::vec3 light) {
    const std::vector<float> v = ParticleVertices(world, view);
    if (v.empty()) return;
    const GLuint p = ctx.gpu.particleProgram;
    auto u = [p](const char* name) { return glGetUniformLocation(p, name); };
    glUseProgram(p);
    glUniformMatrix4fv(u("uView"), 1, GL_FALSE, glm::value_ptr(view.view));
    glUniformMatrix4fv(u("uProj"), 1, GL_FALSE, glm::value_ptr(view.proj));
    glUniform3fv(u("uLight"), 1, glm::value_ptr(light));
    glUniform1i(u("uFogOn"), env.fog && view.fog ? 1 : 0);
    glUniform3fv(u("uFogColor"), 1, glm::value_ptr(ToGlm(env.fogColor)));
    glUniform2f(u("uFog"), env.fogStart, env.fogEnd);
    glUniform3fv(u("uCamPos"), 1, glm::value_ptr(ToGlm(view.position)));
    glBindVertexArray(ctx.gpu.particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, ctx.gpu.particleVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Particles are still tested against the scene's depth but leave none of their own, so one
    // quad cannot cut away another behind it.
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size() / 10));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    ++ctx.stats.drawCalls;
    // A particle is 60 floats and two triangles, hence 30 floats a triangle.
    ctx.stats.triangles += static_cast<long long>(v.size() / 30);
}

}  // namespace ws
