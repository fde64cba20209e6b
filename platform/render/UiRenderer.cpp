/*
 * Turns ImGui's draw lists into OpenGL draws, spending texture lookups and blending only where the
 * triangles need them. Draw uploads one list's vertices and indices at a time, sets the scissor
 * for each command, has SplitUiTriangles cut the command into runs, and picks program, blending
 * and texture per run. Init must succeed first, and NewFrame must have made the font texture,
 * because Draw tells plain triangles from text by the atlas's texture id and its white texel.
 * SetState and Draw share an agreement about which GL state is current, so that Draw can leave out
 * calls that would change nothing.
 */
#include "platform/render/UiRenderer.h"

#include <cmath>
#include <cstddef>

#include "platform/render/GlProgram.h"
#include "platform/render/Shaders.h"

namespace ws {

namespace {
// The exact float comparison works because ImGui copies the atlas's white texel into the vertices
// of solid shapes unchanged. The null test comes before the first call of `white`, which reads
// through the pointer.
UiFill FillOf(const ImDrawVert& a, const ImDrawVert& b, const ImDrawVert& c, const ImVec2* whiteUv) {
    auto white = [&](const ImDrawVert& v) { return v.uv.x == whiteUv->x && v.uv.y == whiteUv->y; };
    if (!whiteUv || !white(a) || !white(b) || !white(c)) return UiFill::Textured;
    constexpr ImU32 kAlpha = 0xFFu << IM_COL32_A_SHIFT;
    // ANDing the three colours leaves full alpha only when each corner has it: 0xFF, 0xFF and 0x80
    // give 0x80, so that triangle is Plain and gets blended.
    return (a.col & b.col & c.col & kAlpha) == kAlpha ? UiFill::Opaque : UiFill::Plain;
}
}  // namespace

void SplitUiTriangles(const ImDrawVert* vertices, const ImDrawIdx* indices, unsigned count, const ImVec2* whiteUv,
                      float foldBelow, std::vector<UiRun>& runs) {
    runs.clear();
    // Testing `i + 2 < count` instead of subtracting from the unsigned `count` keeps 0 from
    // wrapping round, and leaves out an incomplete triangle at the end.
    for (unsigned i = 0; i + 2 < count; i += 3) {
        const ImDrawVert &a = vertices[indices[i]], &b = vertices[indices[i + 1]], &c = vertices[indices[i + 2]];
        const UiFill fill = FillOf(a, b, c, whiteUv);
        // Half the cross product of two edges; the absolute value makes the winding irrelevant.
        // Corners (0,0), (10,0), (0,4) give 0.5 * |10 * 4 - 0| = 20.
        const float area = 0.5f * std::abs((b.pos.x - a.pos.x) * (c.pos.y - a.pos.y) - (c.pos.x - a.pos.x) * (b.pos.y - a.pos.y));
        if (!runs.empty() && runs.back().fill == fill) {
            runs.back().count += 3;
            runs.back().area += area;
        } else {
            runs.push_back({fill, i, 3, area});
        }
    }
    // Fold small runs into their neighbours, in place: `kept` runs survive, the rest join them.
    size_t kept = 0;
    // Runs lie end to end in the index list, so joining needs only the counts added while `first`
    // stays. With foldBelow 2000, Opaque 500, Textured 300, Opaque 800 become one Textured run of
    // 1600: the second takes in the first, then the third joins. `kept` is at most `i`, so no
    // unread run is overwritten.
    for (size_t i = 0; i < runs.size(); ++i) {
        const UiRun r = runs[i];
        if (kept > 0) {
            UiRun& last = runs[kept - 1];
            // Both tests rely on the order of UiFill's values: a greater fill can draw what a
            // smaller one can. Reordering the enum would change pixels.
            const bool lastDrawsIt = r.fill <= last.fill && r.area < foldBelow;
            const bool itDrawsLast = r.fill > last.fill && last.area < foldBelow;
            if (lastDrawsIt || itDrawsLast) {
                if (itDrawsLast) last.fill = r.fill;
                last.count += r.count;
                last.area += r.area;
                continue;
            }
        }
        runs[kept++] = r;
    }
    runs.resize(kept);
}

// Needs the GL context still current. Names that are still 0, after an Init that failed, are
// ignored by the glDelete calls.
UiRenderer::~UiRenderer() {
    glDeleteProgram(textured_);
    glDeleteProgram(plain_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteTextures(1, &font_);
    if (ImGui::GetCurrentContext()) ImGui::GetIO().Fonts->SetTexID(nullptr);
}

bool UiRenderer::Init(std::string* error) {
    textured_ = LinkProgram(ShaderText("ui.vert"), ShaderText("ui.frag"), error);
    plain_ = LinkProgram(ShaderText("ui.vert"), ShaderText("ui_solid.frag"), error);
    // Tested after both links, so that whichever program was built is already in its field for the
    // destructor to delete.
    if (!textured_ || !plain_) return false;
    texturedProj_ = glGetUniformLocation(textured_, "uProj");
    plainProj_ = glGetUniformLocation(plain_, "uProj");
    // glUniform1i writes to the program in use. The sampler reads texture unit 0, the unit that
    // SetState makes active.
    glUseProgram(textured_);
    glUniform1i(glGetUniformLocation(textured_, "uTex"), 0);
    glUseProgram(0);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // ImGui may put more than 65536 vertices in one list; a command then names where its own start.
    ImGui::GetIO().BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    return true;
}

void UiRenderer::NewFrame() {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    // All three must hold: our texture exists, the atlas has not changed since, and it still
    // carries an id. Otherwise the pixels are uploaded again into the same texture name.
    if (font_ && atlas.IsBuilt() && atlas.TexID) return;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    atlas.GetTexDataAsRGBA32(&pixels, &w, &h);
    if (!font_) glGenTextures(1, &font_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, font_);
    // There are no mipmaps, and GL's default minifying filter would need them for the texture to
    // be usable.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(font_)));
}

void UiRenderer::SetState(int width, int height, const ImDrawData& data) {
    glViewport(0, 0, width, height);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Window points to clip space, y down.
    const float l = data.DisplayPos.x, r = l + data.DisplaySize.x, t = data.DisplayPos.y, b = t + data.DisplaySize.y;
    // Column by column, as GL expects. For a display of 800 x 600 at the origin, x = 800 maps to 2
    // - 1 = 1, y = 0 to 1 and y = 600 to -1. The divisors are the display size, which Draw has
    // checked to be positive.
    const float proj[16] = {2 / (r - l), 0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, -1, 0, (r + l) / (l - r), (t + b) / (b - t), 0, 1};
    glUseProgram(plain_);
    glUniformMatrix4fv(plainProj_, 1, GL_FALSE, proj);
    // Textured comes second so that it stays in use: Draw starts from `program = textured_`.
    glUseProgram(textured_);
    glUniformMatrix4fv(texturedProj_, 1, GL_FALSE, proj);
    glActiveTexture(GL_TEXTURE0);
    // The vertex array is bound before the index buffer because it records that binding.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
}

void UiRenderer::Draw(const ImDrawData& data, int width, int height) {
    if (width <= 0 || height <= 0 || data.CmdListsCount == 0 || data.DisplaySize.x <= 0 || data.DisplaySize.y <= 0) return;
    SetState(width, height, data);
    const ImVec2 scale = data.FramebufferScale, origin = data.DisplayPos;
    const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    const ImTextureID atlas = ImGui::GetIO().Fonts->TexID;
    constexpr GLenum kIndexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    // What GL is known to have now; 0 and -1 mean unknown, which makes the first run set its
    // texture and blending.
    GLuint program = textured_, texture = 0;
    int blending = -1;
    for (int l = 0; l < data.CmdListsCount; ++l) {
        const ImDrawList& list = *data.CmdLists[l];
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size) * sizeof(ImDrawVert), list.VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.IdxBuffer.Size) * sizeof(ImDrawIdx), list.IdxBuffer.Data, GL_STREAM_DRAW);
        // No command has this offset, so the first one of each list sets the attribute pointers.
        unsigned vertexBase = ~0u;
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback) {
                if (cmd.UserCallback == ImDrawCallback_ResetRenderState) {
                    SetState(width, height, data);
                    // SetState put the textured program back in use, and the other values are
                    // forgotten so that the next run sets them again. Other callbacks do not reset
                    // them, so one that changes GL state must be followed by
                    // ImDrawCallback_ResetRenderState.
                    program = textured_, texture = 0, blending = -1, vertexBase = ~0u;
                } else {
                    cmd.UserCallback(&list, &cmd);
                }
                continue;
            }
            const float x0 = (cmd.ClipRect.x - origin.x) * scale.x, y0 = (cmd.ClipRect.y - origin.y) * scale.y;
            const float x1 = (cmd.ClipRect.z - origin.x) * scale.x, y1 = (cmd.ClipRect.w - origin.y) * scale.y;
            if (x1 <= x0 || y1 <= y0 || cmd.ElemCount == 0) continue;
            // GL counts scissor rows from the bottom: in a 600 pixel high frame, a clip from y 100
            // to 150 starts at 600 - 150 = 450.
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(height) - y1), static_cast<GLsizei>(x1 - x0),
                      static_cast<GLsizei>(y1 - y0));
            // Indices count from the command's own first vertex, so the attribute pointers are
            // moved there. With 20-byte vertices, offset 1000 starts at byte 20000.
            if (cmd.VtxOffset != vertexBase) {
                vertexBase = cmd.VtxOffset;
                const size_t at = vertexBase * sizeof(ImDrawVert);
                auto offset = [&](size_t field) { return reinterpret_cast<const void*>(at + field); };
                glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), offset(offsetof(ImDrawVert, pos)));
                glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), offset(offsetof(ImDrawVert, uv)));
                glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), offset(offsetof(ImDrawVert, col)));
            }
            // Areas are in ImGui's units, so the pixel limit is divided by the pixels per unit:
            // 2000 at a scale of 2 x 2 becomes 500. A scale of 0 cannot reach the division, since
            // its clip rectangle is empty above.
            SplitUiTriangles(list.VtxBuffer.Data + cmd.VtxOffset, list.IdxBuffer.Data + cmd.IdxOffset, cmd.ElemCount,
                             cmd.TextureId == atlas ? &white : nullptr, foldBelow / (scale.x * scale.y), runs_);
            for (const UiRun& run : runs_) {
                const GLuint want = run.fill == UiFill::Textured ? textured_ : plain_;
                if (want != program) glUseProgram(program = want);
                const int blend = run.fill == UiFill::Opaque ? 0 : 1;
                if (blend != blending) {
                    if (blend) glEnable(GL_BLEND);
                    else glDisable(GL_BLEND);
                    blending = blend;
                }
                const GLuint tex = static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.TextureId));
                if (run.fill == UiFill::Textured && tex != texture) glBindTexture(GL_TEXTURE_2D, texture = tex);
                // `run.first` counts from the command's start, and GL wants bytes: IdxOffset 300
                // and first 12 with 2-byte indices give 624.
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count), kIndexType,
                               reinterpret_cast<const void*>((cmd.IdxOffset + run.first) * sizeof(ImDrawIdx)));
            }
        }
    }
    // The scissor also limits glBlitFramebuffer, so left on it would cut the window's copy of the
    // frame to the last clip rectangle.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace ws
