// The sky: a gradient from the horizon up, the ground colour below, and the sun's disc.
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/GpuResources.h"
#include "platform/render/RenderPasses.h"
#include "platform/render/RenderSettings.h"

namespace ws {

// Sets no depth, blend or viewport state, so the caller's stays in force and decides how the sky
// meets what is already drawn.
void DrawSky(PassContext& ctx, const RenderSettings& env, const glm::mat4& viewProj, glm::vec3 sunDir, glm::vec3 sunColor,
             bool hasSun) {
    const GLuint p = ctx.gpu.skyProgram;
    // A uniform the linked program does not use gives -1, which the glUniform calls ignore.
    auto u = [p](const char* name) { return glGetUniformLocation(p, name); };
    glUseProgram(p);
    glm::mat4 inv = glm::inverse(viewProj);
    glUniformMatrix4fv(u("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3fv(u("uSky"), 1, glm::value_ptr(ToGlm(env.skyColor)));
    glUniform3fv(u("uHorizon"), 1, glm::value_ptr(ToGlm(env.horizonColor)));
    glUniform3fv(u("uGround"), 1, glm::value_ptr(ToGlm(env.groundColor)));
    glUniform3fv(u("uSunDir"), 1, glm::value_ptr(sunDir));
    // Capped at 1 per channel: a bright sun of (2.5, 1.2, 0.4) is passed as (1, 1, 0.4).
    glUniform3fv(u("uSunColor"), 1, glm::value_ptr(glm::min(sunColor, glm::vec3(1))));
    glUniform1i(u("uHasSun"), hasSun ? 1 : 0);
    glBindVertexArray(ctx.gpu.fullscreenVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace ws
