// The lit pass: each planned draw with its variant, material, lights and scissor.
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/GpuResources.h"
#include "platform/render/RenderMaterial.h"
#include "platform/render/RenderPasses.h"
#include "platform/render/StaticBatches.h"

namespace ws {

namespace {

// What changes from draw to draw, set only when it does.
struct LitState {
    // The variant bound for the current run of draws, or null when it did not build.
    const LitPrograms::Program* program = nullptr;
    // All bits set is a value CanonicalFeatures cannot return (its largest count is 8), so the
    // first draw is sure to select a program.
    unsigned features = ~0u;
    GLuint boundTex = 0;
    bool scissored = false;
    bool depthWrite = false;  // the lit pass tests depth; the draws left out of the depth pass write it too
};

// An empty rectangle means the draw is not clipped, so the test is turned off if an earlier draw
// left it on. The corners become an origin and a size: x0 10, x1 110 gives x 10 and width 100.
void SetScissor(LitState& s, const PixelRect& scissor) {
    if (!scissor.Empty()) {
        if (!s.scissored) glEnable(GL_SCISSOR_TEST);
        glScissor(scissor.x0, scissor.y0, scissor.x1 - scissor.x0, scissor.y1 - scissor.y0);
        s.scissored = true;
    } else if (s.scissored) {
        glDisable(GL_SCISSOR_TEST);
        s.scissored = false;
    }
}

// The draw's colours (a batch's are in its vertices) and texture.
void SetLook(LitState& s, const LitDraw& d) {
    // These uniforms go to the bound program, so the caller must have selected s.program first.
    // They are set for each draw because the previous one may have left other values in the same
    // program.
    const LitPrograms::Program& lp = *s.program;
    if (const Batch* b = d.item->batch) {
        glm::vec3 glow = Linear({b->emissive.r, b->emissive.g, b->emissive.b});
        glUniform4f(lp.color, 1, 1, 1, 1);
        glUniform3f(lp.emissive, glow.r, glow.g, glow.b);
    } else {
        const RenderMaterial* mat = d.material;
        Color col = mat ? mat->color : Color{0.7f, 0.7f, 0.7f, 1};
        Color em = mat ? mat->emissive : Color{0, 0, 0, 1};
        glm::vec3 colour = Linear({col.r, col.g, col.b}), glow = Linear({em.r, em.g, em.b});
        // Only red, green and blue go through Linear; alpha is passed as it stands.
        glUniform4f(lp.color, colour.r, colour.g, colour.b, col.a);
        glUniform3f(lp.emissive, glow.r, glow.g, glow.b);
        // A texture comes only from a material (see Describe in the plan), so mat is not null
        // here.
        if (d.texture) {
            glUniform2f(lp.texOffset, mat->mainTextureOffset.x, mat->mainTextureOffset.y);
            glUniform2f(lp.texScale, mat->mainTextureScale.x, mat->mainTextureScale.y);
            // The texture binding belongs to the context and not to the program, so it survives a
            // change of variant and is compared on its own.
            if (d.texture != s.boundTex) {
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, d.texture);
                s.boundTex = d.texture;
            }
        }
    }
    glUniform1f(lp.smooth, d.smooth);
}

void SetLights(const LitPrograms::Program& lp, const LitDraw& d, const LitView& view) {
    if (d.lightCount == 0) return;
    // Left unfilled beyond lightCount; only the filled part is uploaded.
    std::array<glm::vec4, kMaxLightsPerDraw> pos, col, dir;
    for (int i = 0; i < d.lightCount; ++i) {
        // The draw holds indices into the view's lists. With lights 2 and 5, the view's light 2
        // goes to slot 0 and light 5 to slot 1, so the shader's loop runs over a packed array.
        const std::size_t k = d.lights[static_cast<std::size_t>(i)];
        pos[static_cast<std::size_t>(i)] = view.lightPos[k];
        col[static_cast<std::size_t>(i)] = view.lightColor[k];
        dir[static_cast<std::size_t>(i)] = view.lightDir[k];
    }
    glUniform4fv(lp.lightPos, d.lightCount, glm::value_ptr(pos[0]));
    glUniform4fv(lp.lightColor, d.lightCount, glm::value_ptr(col[0]));
    glUniform4fv(lp.lightDir, d.lightCount, glm::value_ptr(dir[0]));
}

}  // namespace

// Expects the scissor test and depth writes to be off on entry, as LitState assumes, and leaves
// them off again. Draws are taken in the order given; planning them grouped by program keeps the
// switches here few.
void DrawLitPass(PassContext& ctx, const std::vector<LitDraw>& draws, const LitView& view) {
    LitState s;
    int sinceFlush = 0;
    for (const LitDraw& d : draws) {
        const RenderItem& it = *d.item;
        // The view is the same for the whole pass, so a variant needs selecting only when the
        // features change. A failed one is remembered too, and is not asked for again until they
        // do.
        if (d.features != s.features) {
            s.program = ctx.lit.Use(d.features, view);
            s.features = d.features;
        }
        if (!s.program) continue;
        SetScissor(s, d.scissor);
        const glm::mat3 linear(it.model);
        // A mirroring transform turns the triangles' winding round: a scale of (-1, 1, 1) has
        // determinant -1. Culling has to take that into account or it would drop the wrong faces.
        ctx.culling.Set(it.mesh->twoSided, glm::determinant(linear) < 0);
        glUniformMatrix4fv(s.program->model, 1, GL_FALSE, glm::value_ptr(it.model));
        // The inverse transpose keeps normals perpendicular to their surface under uneven scale: a
        // scale of (2, 1, 1) becomes (0.5, 1, 1) for normals.
        glm::mat3 nm = glm::transpose(glm::inverse(linear));
        glUniformMatrix3fv(s.program->normalMat, 1, GL_FALSE, glm::value_ptr(nm));
        SetLook(s, d);
        SetLights(*s.program, d, view);
        glBindVertexArray(it.mesh->vao);
        if (it.depthInLit != s.depthWrite) {
            s.depthWrite = it.depthInLit;
            glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
        }
        // The null pointer is an offset of zero into the index buffer that the vertex array holds.
        glDrawElements(GL_TRIANGLES, it.mesh->count, GL_UNSIGNED_INT, nullptr);
        ++ctx.stats.drawCalls;
        ctx.stats.triangles += it.mesh->count / 3;
        // With flushEvery at 50, queued commands are sent on after draws 50, 100 and so on. At
        // zero the test stops before the remainder is taken, so there is no division by zero.
        if (ctx.flushEvery > 0 && ++sinceFlush % ctx.flushEvery == 0) glFlush();
    }
    // Put back what the last draw may have left on, since later drawing would otherwise be clipped
    // or write depth.
    if (s.scissored) glDisable(GL_SCISSOR_TEST);
    if (s.depthWrite) glDepthMask(GL_FALSE);
    glBindVertexArray(0);
}

}  // namespace ws
