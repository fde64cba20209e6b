#pragma once
// What the renderer keeps on the GPU, in one place: meshes (the built-in primitives and glTF models,
// uploaded on first use), textures by content path, the fixed programs (depth, sky, blit, particles),
// the shadow map, and the render targets the frame draws into before it is shown (the minimap's
// square, the scaled scene). Everything here is made from what the CPU side still holds (content
// files, shader text, sizes), so Release followed by Init makes the same set again; the caches then
// refill on first use. The lit program variants (LitPrograms) and the merged scenery
// (StaticBatches) keep GPU objects of their own and give them back the same way.
#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/GL.h"
#include "platform/render/MeshData.h"

namespace ws {

class Log;
class MeshRenderer;

// A mesh on the GPU, with its bounding sphere in mesh space.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    bool twoSided = false;
    glm::vec3 centre{0};
    float radius = 0;
};

GpuMesh UploadMesh(const MeshData& m);
void ReleaseMesh(GpuMesh& m);

// A frame buffer drawn into and then sampled: a colour texture with a depth buffer. On a driver that
// multisamples, `msaa` is the multisampled frame buffer drawn into and resolved into `fbo` before the
// texture is read; otherwise it is `fbo` itself.
struct RenderTarget {
    GLuint fbo = 0, color = 0, depth = 0;  // color: a texture
    GLuint msaa = 0, msaaColor = 0, msaaDepth = 0;
    int width = 0, height = 0, samples = 0;
    bool Made() const { return fbo != 0; }
    GLuint DrawFbo() const { return msaa ? msaa : fbo; }
    // Made again at this size (and sample count) when it differs; the texture samples linearly when
    // `linear`. False when the driver leaves it incomplete.
    bool Ensure(int w, int h, int samples, bool linear);
    // Copies the multisampled picture into the texture (nothing to do without multisampling).
    void Resolve() const;
    void Release();
};

class GpuResources {
public:
    GpuResources() = default;
    ~GpuResources() { Release(); }
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    // Makes the programs, the white texture, the shared vertex arrays and the shadow map. Images
    // and models are read under `contentRoot`; what cannot be read is reported to `log`.
    bool Init(const std::string& contentRoot, Log& log, std::string* error);
    // Gives back every GPU object held here and empties the caches.
    void Release();

    // A texture by content path (cached; 0 when it cannot be read, said once) and its size.
    GLuint Texture(const std::string& path, int* w = nullptr, int* h = nullptr);
    // The mesh a renderer draws (cached), or nullptr when its model cannot be read (said once).
    const GpuMesh* MeshFor(const MeshRenderer& r);
    // The same mesh on the CPU side (false when it cannot be read).
    bool MeshDataFor(const MeshRenderer& r, MeshData& out);

    const std::string& contentRoot() const { return contentRoot_; }
    Log& log() const { return *log_; }

    GLuint depthProgram = 0, skyProgram = 0, blitProgram = 0, particleProgram = 0;
    GLuint fullscreenVao = 0;  // no attributes: the sky and the blits make a screen-covering triangle
    GLuint particleVao = 0, particleVbo = 0;
    GLuint whiteTex = 0;
    GLuint shadowFbo = 0, shadowTex = 0;
    static constexpr int kShadowSize = 2048;
    // The minimap's square: drawn into `fbo` (colour and depth renderbuffers) and copied into
    // `shown`, the texture the frames sample. A software rasteriser waits for all its queued work
    // before a draw samples a texture it has drawn into, but not for a copy.
    struct MapTarget {
        GLuint fbo = 0, color = 0, depth = 0, shown = 0;
        int size = 0;
        bool Ensure(int px);  // true when made again (at a new size)
        void Release();
    } mapTarget;
    RenderTarget sceneTarget;  // the scene at a scale below the window's, before it is upscaled

private:
    bool MakeShadowMap(std::string* error);

    std::string contentRoot_;
    Log* log_ = nullptr;
    std::map<int, GpuMesh> primitives_;
    std::map<std::string, std::unique_ptr<GpuMesh>> models_;  // nullptr: failed to load (reported once)
    std::map<std::string, std::pair<GLuint, glm::ivec2>> textures_;
};

}  // namespace ws
