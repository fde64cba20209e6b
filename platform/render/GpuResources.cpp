// The renderer's GPU objects: meshes, textures, the fixed programs, the shadow map and the render
// targets.
#include "platform/render/GpuResources.h"

#include <cstddef>

#include "platform/core/Log.h"
#include "platform/render/GlProgram.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shaders.h"
#include "stb_image.h"

namespace ws {

// Copies the mesh into new GL buffers and records their layout in a vertex array, so drawing needs
// only `vao` and `count`. A GL context must be current. The caller owns the three names and gives
// them back through ReleaseMesh.
GpuMesh UploadMesh(const MeshData& m) {
    GpuMesh g;
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(MeshVertex)), m.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &g.ibo);
    // The vertex array remembers the index buffer bound while it is bound itself, so this has to
    // come after glBindVertexArray.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(std::uint32_t)), m.indices.data(), GL_STATIC_DRAW);
    auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    // Locations 0 to 3 are position, normal, texture coordinates and colour; a shader that draws
    // these meshes must declare its inputs to match.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    // Two floats are read from the offset of `u`, so `v` has to stay directly behind it in
    // MeshVertex.
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, u)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    // Unbound so that later index buffer bindings do not change this vertex array.
    glBindVertexArray(0);
    g.count = static_cast<GLsizei>(m.indices.size());
    g.twoSided = m.twoSided;
    glm::vec3 lo(m.boundsMin.x, m.boundsMin.y, m.boundsMin.z), hi(m.boundsMax.x, m.boundsMax.y, m.boundsMax.z);
    // Bounds that are all zero on a mesh with vertices are taken as not computed yet. The mesh is
    // const, so a copy is made to compute them.
    if (m.boundsMin == Vec3{} && m.boundsMax == Vec3{} && !m.vertices.empty()) {
        MeshData copy = m;
        copy.ComputeBounds();
        lo = {copy.boundsMin.x, copy.boundsMin.y, copy.boundsMin.z};
        hi = {copy.boundsMax.x, copy.boundsMax.y, copy.boundsMax.z};
    }
    // The bounding sphere of the box: its middle and half its diagonal. A box from -1 to 1 on each
    // axis gives a radius of about 1.73, which reaches the corners.
    g.centre = (lo + hi) * 0.5f;
    g.radius = glm::length(hi - lo) * 0.5f;
    return g;
}

// GL ignores the name 0 when deleting, so a second call after the names are cleared does nothing.
void ReleaseMesh(GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    m.vao = m.vbo = m.ibo = 0;
}

// Keeps the target while size and sample count stay the same and otherwise builds it anew, losing
// its contents. False means a framebuffer is incomplete. A rebuild leaves the framebuffer to be
// drawn into bound; the early return leaves the binding untouched.
bool RenderTarget::Ensure(int w, int h, int wantSamples, bool linear) {
    if (Made() && w == width && h == height && wantSamples == samples) return true;
    Release();
    width = w;
    height = h;
    samples = wantSamples;
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    // The texture has one level only, and GL's default minifying filter expects mipmaps; without
    // this setting the texture would be incomplete when sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    bool complete = true;
    // With samples there are two framebuffers: drawing goes to `msaa`, whose multisampled storage
    // cannot be sampled as an ordinary texture, and Resolve copies the result to `color` through
    // `fbo`. Only `msaa` needs depth then.
    if (samples > 0) {
        // Tested now, while `fbo` is still bound; the check at the end sees only `msaa`.
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glGenFramebuffers(1, &msaa);
        glBindFramebuffer(GL_FRAMEBUFFER, msaa);
        glGenRenderbuffers(1, &msaaColor);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor);
        glGenRenderbuffers(1, &msaaDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth);
        // Must have the same sample count as the colour buffer, or the framebuffer is incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth);
    } else {
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    return complete;
}

// To be called after drawing and before `color` is sampled. Without multisampling the drawing went
// to `color` directly, so there is nothing to do. Otherwise the read and draw bindings are left on
// different framebuffers, so whoever draws next must bind its own.
void RenderTarget::Resolve() const {
    if (!msaa) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaa);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    // The two rectangles are equal because a multisampled blit may not scale. Depth is not copied.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// Works for both layouts, since names that were never made are 0 and GL ignores them. Clearing the
// size as well makes the next Ensure build again.
void RenderTarget::Release() {
    glDeleteFramebuffers(1, &fbo);
    glDeleteFramebuffers(1, &msaa);
    glDeleteTextures(1, &color);
    glDeleteRenderbuffers(1, &depth);
    glDeleteRenderbuffers(1, &msaaColor);
    glDeleteRenderbuffers(1, &msaaDepth);
    fbo = color = depth = msaa = msaaColor = msaaDepth = 0;
    width = height = samples = 0;
}

// The result means something else than RenderTarget's: true says the target was just made and has
// no picture yet, false that the old one still stands. Drawing goes to the `color` renderbuffer;
// `shown` is not attached here, so a picture reaches it only by a separate copy.
bool GpuResources::MapTarget::Ensure(int px) {
    if (size == px) return false;
    Release();
    glGenTextures(1, &shown);
    glBindTexture(GL_TEXTURE_2D, shown);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, px, px, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, px, px);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, px, px);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    size = px;
    return true;
}

void GpuResources::MapTarget::Release() {
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &color);
    glDeleteRenderbuffers(1, &depth);
    glDeleteTextures(1, &shown);
    fbo = color = depth = shown = 0;
    // A size of 0 makes the next Ensure with a real size build the target again.
    size = 0;
}

// Needs a current GL context, and keeps a pointer to `log`, which must outlive this object. On
// failure, what was already made stays in the members, where Release can delete it.
bool GpuResources::Init(const std::string& contentRoot, Log& log, std::string* error) {
    contentRoot_ = contentRoot;
    log_ = &log;
    depthProgram = LinkProgram(ShaderText("depth.vert"), ShaderText("depth.frag"), error);
    blitProgram = LinkProgram(ShaderText("blit.vert"), ShaderText("blit.frag"), error);
    skyProgram = LinkProgram(ShaderText("sky.vert"), ShaderText("sky.frag"), error);
    particleProgram = LinkProgram(ShaderText("particle.vert"), ShaderText("particle.frag"), error);
    if (!depthProgram || !skyProgram || !particleProgram || !blitProgram) return false;
    // Has no attributes: the core profile refuses to draw without a bound vertex array, even when
    // the shader reads no vertex data.
    glGenVertexArrays(1, &fullscreenVao);
    glGenVertexArrays(1, &particleVao);
    glBindVertexArray(particleVao);
    glGenBuffers(1, &particleVbo);
    // Each attribute pointer below captures the buffer bound at that moment, so the buffer must be
    // bound first, though it has no storage yet.
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    // A particle corner: position, corner offset, colour, size.
    constexpr GLsizei kStride = 10 * sizeof(float);
    // 3 + 2 + 4 + 1 floats make 40 bytes a corner, with the parts at bytes 0, 12, 20 and 36. Code
    // that fills the buffer must write them in this order.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(5 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(9 * sizeof(float)));
    glBindVertexArray(0);

    // One opaque white texel reads as 1 in each channel, so multiplying by it leaves a colour
    // unchanged.
    unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTex);
    glBindTexture(GL_TEXTURE_2D, whiteTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return MakeShadowMap(error);
}

bool GpuResources::MakeShadowMap(std::string* error) {
    glGenTextures(1, &shadowTex);
    glBindTexture(GL_TEXTURE_2D, shadowTex);
    // 16 bits: over the shadow box's depth (at most a few hundred metres) a step is a few
    // millimetres, far finer than the lookup's bias; half the memory of 24 bits to clear, write and
    // read every frame.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    // With comparison switched on below, linear filtering works on the results of the comparisons,
    // not on the depths, which can soften a shadow's edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A shadow sampler needs the comparison mode. A lookup passes when the reference depth is less
    // than or equal to the stored one, that is, when nothing nearer to the light covers the point.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
    // The framebuffer has depth only. Naming no colour buffer for drawing or reading keeps desktop
    // GL from calling it incomplete for the lack of one.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);  // WebGL 2 has no glDrawBuffer
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete && error) *error = "the shadow map framebuffer is incomplete";
    return complete;
}

// Deletes everything owned here and needs the GL context still current. Names and caches are
// cleared, so a second call does nothing.
void GpuResources::Release() {
    for (auto& [k, m] : primitives_) ReleaseMesh(m);
    // A model that failed to load is cached as a null pointer, hence the test.
    for (auto& [k, m] : models_)
        if (m) ReleaseMesh(*m);
    for (auto& [k, t] : textures_) glDeleteTextures(1, &t.first);
    primitives_.clear();
    models_.clear();
    textures_.clear();
    glDeleteTextures(1, &whiteTex);
    glDeleteTextures(1, &shadowTex);
    glDeleteFramebuffers(1, &shadowFbo);
    glDeleteVertexArrays(1, &fullscreenVao);
    glDeleteProgram(depthProgram);
    glDeleteProgram(blitProgram);
    glDeleteProgram(skyProgram);
    glDeleteProgram(particleProgram);
    glDeleteVertexArrays(1, &particleVao);
    glDeleteBuffers(1, &particleVbo);
    mapTarget.Release();
    sceneTarget.Release();
    whiteTex = shadowTex = shadowFbo = fullscreenVao = particleVao = particleVbo = 0;
    depthProgram = blitProgram = skyProgram = particleProgram = 0;
}

// Loads an image on first use and then answers from the cache, keyed by the path as given. An
// image that cannot be read returns 0 and is cached as well, so it is reported once and not tried
// again until Release. `w` and `h` may be null.
GLuint GpuResources::Texture(const std::string& path, int* w, int* h) {
    auto it = textures_.find(path);
    if (it == textures_.end()) {
        // A path that starts with '/' is used as it stands; others are taken from the content
        // root.
        std::string full = (path.empty() || path.front() == '/') ? path : contentRoot_ + "/" + path;
        int tw = 0, th = 0, n = 0;
        // Asks for 4 channels whatever the file has, which matches the GL_RGBA upload below; `n`
        // receives the file's own count and is not used.
        unsigned char* px = stbi_load(full.c_str(), &tw, &th, &n, 4);
        GLuint tex = 0;
        if (!px) {
            log_->Diagf("image '{}' cannot be read: {}", path, stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        } else {
            glGenTextures(1, &tex);
            glBindTexture(GL_TEXTURE_2D, tex);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tw, th, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
            // The minifying filter set next reads mipmaps, so they must exist.
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
            stbi_image_free(px);
        }
        it = textures_.emplace(path, std::make_pair(tex, glm::ivec2(tw, th))).first;
    }
    if (w) *w = it->second.second.x;
    if (h) *h = it->second.second.y;
    return it->second.first;
}

// The GPU mesh for a renderer, uploaded on first use and shared by all renderers with the same
// model or primitive. A model name takes precedence over `mesh`. Null means that the model could
// not be loaded, so callers must test for it.
const GpuMesh* GpuResources::MeshFor(const MeshRenderer& r) {
    if (!r.model.empty()) {
        auto it = models_.find(r.model);
        if (it == models_.end()) {
            MeshData data;
            std::string error;
            std::unique_ptr<GpuMesh> g;
            if (LoadModel(contentRoot_, r.model, data, &error)) g = std::make_unique<GpuMesh>(UploadMesh(data));
            else log_->Diagf("MeshRenderer on '{}': model cannot be drawn: {}", r.node().Path(), error);
            // Stored on failure too: the null entry stops the file from being read again and the
            // message from being repeated at each call.
            it = models_.emplace(r.model, std::move(g)).first;
        }
        return it->second.get();
    }
    int k = static_cast<int>(r.mesh);
    auto it = primitives_.find(k);
    if (it == primitives_.end()) it = primitives_.emplace(k, UploadMesh(MakePrimitive(r.mesh))).first;
    return &it->second;
}

// Gives the vertices and indices themselves, not the GPU copy. For a model the file is read again
// at each call, so a caller that needs the data often should keep it.
bool GpuResources::MeshDataFor(const MeshRenderer& r, MeshData& out) {
    if (r.model.empty()) {
        out = MakePrimitive(r.mesh);
        return true;
    }
    // May upload the mesh, so a GL context must be current here as well. A model known to be bad
    // ends here without touching the file again.
    if (!MeshFor(r)) return false;  // says why, once
    std::string error;
    return LoadModel(contentRoot_, r.model, out, &error);
}

}  // namespace ws
