// The renderer: shader programs (text in shaders/), textures, meshes on the GPU, and drawing.
//   Init, Texture, Upload, MeshFor ... programs, images and meshes, loaded once and kept
//   CameraView ....................... a camera's view and projection
//   AddItem, Collect, BuildStatic .... what a view draws; static scenery merged once
//   DrawItems ........................ one pass over the visible meshes (depth only, or lit)
//   DrawWorld, DrawView .............. every camera: shadow map, depth pass, lit pass, sky, particles
//   DrawParticles, DrawMap ........... particle billboards; the minimap's square from above
#include "platform/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <set>
#include <tuple>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/ParticleEmitter.h"
#include "platform/render/Camera.h"
#include "platform/render/GlProgram.h"
#include "platform/render/LightSource.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderMaterial.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shaders.h"
#include "platform/render/StaticMeshes.h"
#include "stb_image.h"

namespace ws {

namespace {

// The location is asked for by name on each call. OpenGL answers -1 for a uniform the linked
// program does not use, and glUniform calls ignore location -1, so a uniform left out of a shader
// variant needs no special case.
GLint U(GLuint p, const char* name) { return glGetUniformLocation(p, name); }
glm::vec3 V(Vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 C(Color c) { return {c.r, c.g, c.b}; }

// A bounding sphere in world space: the mesh's, moved and scaled by the item's matrix.
std::pair<glm::vec3, float> WorldSphere(const glm::vec3& centre, float radius, const glm::mat4& m) {
    // The columns are the item's scaled axes, so the longest one is the largest axis scale: scale
    // (1, 2, 3) turns a radius of 0.5 into 1.5. Lengths carry no sign, so a mirrored item keeps a
    // positive radius.
    float scale = std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
    return {glm::vec3(m * glm::vec4(centre, 1)), radius * scale};
}

// Translation, rotation and scale in one matrix, written column by column: each column is an axis
// scaled and then rotated, and the last is the position. With scale (2, 1, 1), no rotation and
// position (5, 0, 0), the point (1, 0, 0) lands on (7, 0, 0).
glm::mat4 LocalMatrix(const SceneNode& n) {
    Vec3 p = n.localPosition(), s = n.localScale();
    Quat q = n.localRotation();
    Vec3 x = q * Vec3{s.x, 0, 0}, y = q * Vec3{0, s.y, 0}, z = q * Vec3{0, 0, s.z};
    return glm::mat4(glm::vec4(x.x, x.y, x.z, 0), glm::vec4(y.x, y.y, y.z, 0), glm::vec4(z.x, z.y, z.z, 0),
                     glm::vec4(p.x, p.y, p.z, 1));
}

}  // namespace

Renderer::Renderer() = default;

// Needs the OpenGL context that made these objects to be current still. The glDelete calls ignore
// the name 0, which textures_ holds for an image that could not be read and litPrograms_ for a
// variant that did not build.
Renderer::~Renderer() {
    auto drop = [](GpuMesh& m) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    };
    for (auto& [k, m] : primitives_) drop(m);
    // A model that could not be loaded is kept as a null pointer, hence the test.
    for (auto& [k, m] : models_)
        if (m) drop(*m);
    for (auto& [k, t] : textures_) glDeleteTextures(1, &t.first);
    for (auto& [k, st] : statics_) DropStatic(st);
    glDeleteTextures(1, &whiteTex_);
    glDeleteTextures(1, &shadowTex_);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteVertexArrays(1, &skyVao_);
    for (auto& [features, lp] : litPrograms_) glDeleteProgram(lp.id);
    glDeleteProgram(depthProgram_);
    glDeleteProgram(blitProgram_);
    DropMap();
    glDeleteProgram(skyProgram_);
    glDeleteProgram(particleProgram_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteBuffers(1, &particleVbo_);
}

// Builds the programs and the objects every frame shares. All the programs are tried before the
// result is judged; on false nothing is released here, and the destructor deletes what was made.
bool Renderer::Init(const std::string& contentRoot, Log& log, std::string* error) {
    contentRoot_ = contentRoot;
    // Set before any lit program is built, because LitProgramFor reports a failed variant through
    // log_.
    log_ = &log;
    depthProgram_ = LinkProgram(ShaderText("depth.vert"), ShaderText("depth.frag"), error);
    blitProgram_ = LinkProgram(ShaderText("blit.vert"), ShaderText("blit.frag"), error);
    skyProgram_ = LinkProgram(ShaderText("sky.vert"), ShaderText("sky.frag"), error);
    particleProgram_ = LinkProgram(ShaderText("particle.vert"), ShaderText("particle.frag"), error);
    // The lit program with every feature checks the shared text; the others are built on first use.
    const bool litOk = LitProgramFor(kTextured | kSun | kSpecular | kShadows | kLights | kFog, error) != nullptr;
    if (!litOk || !depthProgram_ || !skyProgram_ || !particleProgram_ || !blitProgram_) return false;
    // This vertex array stays without attributes: the sky and the map's copy draw three vertices
    // with no buffer behind them, and a core OpenGL context still wants some vertex array bound
    // for a draw.
    glGenVertexArrays(1, &skyVao_);
    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    // Ten floats to a vertex: position at 0, corner at 3, colour at 5 and size at 9. DrawParticles
    // fills its buffer in this order, so the two must change together.
    constexpr GLsizei kStride = 10 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(5 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(9 * sizeof(float)));
    glBindVertexArray(0);

    // One white texel, bound to texture unit 0 before the opaque lit pass, so the unit has a
    // complete texture behind it until a draw binds its own.
    unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTex_);
    glBindTexture(GL_TEXTURE_2D, whiteTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    // 16 bits: over the shadow box's depth (at most a few hundred metres) a step is a few
    // millimetres, far finer than the lookup's bias; half the memory of 24 bits to clear, write and
    // read every frame.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With a compare mode a lookup returns the outcome of the depth test instead of the depth, and
    // the linear filter may blend the outcomes of neighbouring texels. OpenGL ES 3 and WebGL 2
    // treat a depth texture with linear filtering as incomplete without it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    // The framebuffer has depth only. With no colour attachment, the draw and read buffers must be
    // none, or some OpenGL versions call it incomplete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);  // WebGL 2 has no glDrawBuffer
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        if (error) *error = "the shadow map framebuffer is incomplete";
        return false;
    }
    return true;
}

// Finds or loads an image, with the path as given for its key. A failure is stored as texture 0,
// so the file is tried and reported once, and callers take 0 as no texture. A first load leaves
// the new texture bound on the active unit; DrawLit calls this before it binds textures of its
// own.
GLuint Renderer::Texture(const std::string& path, int* w, int* h) {
    auto it = textures_.find(path);
    if (it == textures_.end()) {
        // A path starting with a slash is used as it is, others are taken from the content root:
        // "a/b.png" under "/data" becomes "/data/a/b.png". An empty path stays empty, so it fails
        // to load instead of naming the root folder.
        std::string full = (path.empty() || path.front() == '/') ? path : contentRoot_ + "/" + path;
        int tw = 0, th = 0, n = 0;
        // The 4 asks for four channels whatever the file holds, to match the GL_RGBA upload below;
        // rows of four-byte pixels also meet OpenGL's default row alignment at any width.
        unsigned char* px = stbi_load(full.c_str(), &tw, &th, &n, 4);
        GLuint tex = 0;
        if (!px) {
            log_->Diagf("image '{}' cannot be read: {}", path, stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        } else {
            glGenTextures(1, &tex);
            glBindTexture(GL_TEXTURE_2D, tex);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tw, th, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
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

// Copies a mesh into new buffers and a vertex array. The caller takes over the three names:
// nothing deletes them when a GpuMesh goes away, only the destructor and DropStatic do so for the
// meshes stored in the renderer's tables.
Renderer::GpuMesh Renderer::Upload(const MeshData& m) {
    GpuMesh g;
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(MeshVertex)), m.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &g.ibo);
    // The index buffer binding belongs to the vertex array, so it is made while that is bound, and
    // nothing may unbind it before glBindVertexArray(0). Later draws then bind the vertex array
    // alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(std::uint32_t)), m.indices.data(), GL_STATIC_DRAW);
    auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    // Two floats are read starting at u, so the second texture coordinate has to follow u directly
    // in MeshVertex.
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, u)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    glBindVertexArray(0);
    g.count = static_cast<GLsizei>(m.indices.size());
    g.twoSided = m.twoSided;
    glm::vec3 lo(m.boundsMin.x, m.boundsMin.y, m.boundsMin.z), hi(m.boundsMax.x, m.boundsMax.y, m.boundsMax.z);
    // Bounds that are zero at both corners are taken as not computed yet. They are worked out on a
    // copy, as m is const; without them the radius would be 0 and the mesh would be culled as if
    // it were a point.
    if (m.boundsMin == Vec3{} && m.boundsMax == Vec3{} && !m.vertices.empty()) {
        MeshData copy = m;
        copy.ComputeBounds();
        lo = {copy.boundsMin.x, copy.boundsMin.y, copy.boundsMin.z};
        hi = {copy.boundsMax.x, copy.boundsMax.y, copy.boundsMax.z};
    }
    // The sphere goes round the bounding box: for a unit cube from -0.5 to 0.5 the centre is 0 and
    // the radius is half the diagonal, about 0.87.
    g.centre = (lo + hi) * 0.5f;
    g.radius = glm::length(hi - lo) * 0.5f;
    return g;
}

// The GPU mesh for a renderer, uploaded at first use; a model path wins over the primitive kind.
// The result is null when the model cannot be loaded. Items hold these pointers while a view is
// drawn, so entries must stay in place for that long.
const Renderer::GpuMesh* Renderer::MeshFor(const MeshRenderer& r) {
    if (!r.model.empty()) {
        auto it = models_.find(r.model);
        if (it == models_.end()) {
            MeshData data;
            std::string error;
            std::string full = r.model.front() == '/' ? r.model : contentRoot_ + "/" + r.model;
            std::unique_ptr<GpuMesh> g;
            if (LoadGltf(full, data, &error)) g = std::make_unique<GpuMesh>(Upload(data));
            else log_->Diagf("MeshRenderer on '{}': model cannot be drawn: {}", r.node().Path(), error);
            // A failure is stored too, as null, so the file is not read again and the message
            // appears once, naming the first renderer that asked.
            it = models_.emplace(r.model, std::move(g)).first;
        }
        return it->second.get();
    }
    int k = static_cast<int>(r.mesh);
    auto it = primitives_.find(k);
    if (it == primitives_.end()) it = primitives_.emplace(k, Upload(MakePrimitive(r.mesh))).first;
    return &it->second;
}

// Multiplies the local matrices from the node up to its root, with each parent on the left.
// Collect gets the same product on its way down, without walking up again for each node.
glm::mat4 Renderer::WorldMatrix(const SceneNode& node) {
    glm::mat4 m = LocalMatrix(node);
    for (const SceneNode* p = node.parent(); p; p = p->parent()) m = LocalMatrix(*p) * m;
    return m;
}

// Turns a camera into matrices for left-handed space with OpenGL's clip depth from -1 to 1.
// FrustumPlanes counts on that depth range.
ViewSetup Renderer::CameraView(const Camera& cam, float aspect) {
    ViewSetup v;
    const SceneNode& n = cam.node();
    v.position = n.position();
    Quat q = n.rotation();
    v.forward = q * Vec3::Forward();
    Vec3 up = q * Vec3::Up();
    v.view = glm::lookAtLH(V(v.position), V(v.position + v.forward), V(up));
    // The limits keep the projection valid whatever the camera holds: a near plane of 0 becomes
    // 0.01, and near 5 with far 2 gives far 5.1. The field of view is vertical and stays clear of
    // 0 and 180 degrees, where the projection breaks down.
    float nearClip = std::max(0.01f, cam.nearClipPlane);
    float farClip = std::max(nearClip + 0.1f, cam.farClipPlane);
    float fov = std::clamp(cam.fieldOfView, 1.0f, 179.0f);
    v.proj = glm::perspectiveLH_NO(glm::radians(fov), std::max(aspect, 0.01f), nearClip, farClip);
    v.farClip = farClip;
    v.cullingMask = cam.cullingMask.bits;
    return v;
}

// Completes an item and files it as opaque or see-through. The distance goes to the item's origin
// and serves only for sorting; culling uses the world sphere worked out here.
void Renderer::AddItem(const Item& item, const RenderMaterial* material, std::vector<Item>& opaque,
                       std::vector<Item>& transparent, const ViewSetup& view) {
    Item it = item;
    it.distance = glm::length(glm::vec3(it.model[3]) - V(view.position));
    std::tie(it.centre, it.radius) = WorldSphere(it.mesh->centre, it.mesh->radius, it.model);
    // An alpha of 0.99 counts as see-through, while an item without a material is opaque.
    // BuildStatic uses the same limit, so what it merges belongs in the opaque list.
    bool clear = material && material->color.a < 0.999f;
    (clear ? transparent : opaque).push_back(it);
}

// Walks a subtree and lists what the view's culling mask lets through. An inactive or destroyed
// node hides everything below it, whereas a node with drawing switched off hides only its own
// meshes. Each item gets a renderer or a batch, never both, and DrawLit tells them apart by that.
void Renderer::Collect(SceneNode& node, const glm::mat4& parent, const ViewSetup& view, std::vector<Item>& opaque,
                       std::vector<Item>& transparent) {
    if (!node.activeSelf() || node.destroyed()) return;
    glm::mat4 m = parent * LocalMatrix(node);
    // Below static scenery the walk stops: the merged batches and the singles stand for the whole
    // subtree. Changes to merged parts do not show until the scenery is built again. With the
    // component off, the subtree is walked part by part like any other.
    if (auto* scenery = node.GetComponent<StaticMeshes>(); scenery && scenery->IsActiveAndEnabled()) {
        auto it = statics_.find(&node);
        // The table is keyed by node address, and a new node may get the address of a destroyed
        // one. The expired life token tells them apart; without this test the new node would show
        // the old one's meshes.
        if (it != statics_.end() && it->second.life.expired()) {
            DropStatic(it->second);
            statics_.erase(it);
            it = statics_.end();
        }
        if (it == statics_.end()) it = statics_.emplace(&node, BuildStatic(node, scenery->cellSize)).first;
        // A layer is drawn when its bit is set in the mask: layer 3 needs the bit of value 8. The
        // & 31 keeps the shift within 0 to 31, so layer 35 acts as layer 3. Batches were built
        // relative to this node, so m alone places them.
        for (const auto& b : it->second.batches)
            if ((view.cullingMask >> (b->layer & 31)) & 1u) AddItem({&b->mesh, m, nullptr, b.get(), 0}, nullptr, opaque, transparent, view);
        for (const auto& [ref, relative] : it->second.singles) {
            // The renderer is looked at for every view, so its material stays current; a Ref that
            // no longer gives a renderer is passed over.
            const MeshRenderer* r = ref.get();
            if (!r || !((view.cullingMask >> (r->node().layer() & 31)) & 1u)) continue;
            if (const GpuMesh* mesh = MeshFor(*r)) AddItem({mesh, m * relative, r, nullptr, 0}, r->EffectiveMaterial(), opaque, transparent, view);
        }
        return;
    }
    if (node.drawEnabled() && ((view.cullingMask >> (node.layer() & 31)) & 1u)) {
        for (const auto& comp : node.components()) {
            auto* r = dynamic_cast<MeshRenderer*>(comp.get());
            if (!r || !r->IsActiveAndEnabled()) continue;
            const GpuMesh* mesh = MeshFor(*r);
            if (!mesh) continue;
            AddItem({mesh, m, r, nullptr, 0}, r->EffectiveMaterial(), opaque, transparent, view);
        }
    }
    for (SceneNode* c : node.children()) Collect(*c, m, view, opaque, transparent);
}

// The vertices in main memory, for merging; the GPU copy cannot serve, so a model file is read
// again here. Asking MeshFor first means a broken model is reported once and then refused without
// another read.
bool Renderer::MeshDataFor(const MeshRenderer& r, MeshData& out) {
    if (r.model.empty()) {
        out = MakePrimitive(r.mesh);
        return true;
    }
    if (!MeshFor(r)) return false;  // says why, once
    std::string error;
    std::string full = r.model.front() == '/' ? r.model : contentRoot_ + "/" + r.model;
    return LoadGltf(full, out, &error);
}

// Merges the plain opaque meshes under a node into a few large ones, with positions relative to
// that node. Parts that need a texture or blending go to singles and are drawn on their own. The
// life token marks when the result no longer belongs to a living node.
Renderer::StaticScenery Renderer::BuildStatic(SceneNode& root, float cellSize) {
    StaticScenery out;
    out.life = root.LifeToken();
    // The lower limit of 1 also keeps a cell size of 0 from dividing by zero below.
    const float cell = std::max(cellSize, 1.0f);
    // Parts that look alike and lie in the same square of ground share one mesh.
    using Key = std::tuple<int, int, int, bool, bool, bool, bool, float, float, float, float>;
    std::map<Key, std::pair<MeshData, Batch>> groups;
    std::map<std::pair<int, std::string>, MeshData> meshes;  // each primitive or model read once
    auto visit = [&](auto& self, SceneNode& node, const glm::mat4& relative) -> void {
        if (!node.activeSelf() || node.destroyed()) return;
        if (node.drawEnabled()) {
            for (const auto& comp : node.components()) {
                auto* r = dynamic_cast<MeshRenderer*>(comp.get());
                if (!r || !r->IsActiveAndEnabled()) continue;
                const RenderMaterial* mat = r->EffectiveMaterial();
                // A batch has no texture and is drawn without blending, so textured and
                // see-through parts cannot join one. They keep their matrix relative to the root.
                if (mat && (!mat->texture.empty() || mat->color.a < 0.999f)) {
                    out.singles.emplace_back(Ref<MeshRenderer>(r), relative);
                    continue;
                }
                // Primitives are told apart by number with an empty path, models by path with -1
                // for the number.
                auto meshKey = std::make_pair(r->model.empty() ? static_cast<int>(r->mesh) : -1, r->model);
                auto found = meshes.find(meshKey);
                if (found == meshes.end()) {
                    MeshData data;
                    if (!MeshDataFor(*r, data)) continue;
                    found = meshes.emplace(meshKey, std::move(data)).first;
                }
                const MeshData& src = found->second;
                // A part without a material gets the same grey and smoothness that DrawLit gives
                // such a renderer, so merging does not change its look. Keep the two places in
                // step.
                Color col = mat ? mat->color : Color{0.7f, 0.7f, 0.7f, 1};
                Color em = mat ? mat->emissive : Color{0, 0, 0, 1};
                float smooth = mat ? std::clamp(mat->smoothness, 0.0f, 1.0f) : 0.3f;
                bool unlit = mat && mat->unlit;
                // The square comes from the part's origin, not its extent. With a cell of 20, x =
                // 45 falls in square 2 and x = -5 in square -1; without floor, -5 and 5 would both
                // be cut to 0 and share a square twice as wide.
                Key key{static_cast<int>(std::floor(relative[3].x / cell)), static_cast<int>(std::floor(relative[3].z / cell)),
                        node.layer(), r->castShadows, r->receiveShadows, src.twoSided, unlit, em.r, em.g, em.b, smooth};
                // The group is created empty for its first part. The batch fields written below
                // are the same for the whole group wherever drawing depends on them, as they are
                // part of the key, so writing them again for later parts changes nothing.
                auto& [data, batch] = groups[key];
                batch.layer = node.layer();
                batch.castShadows = r->castShadows;
                batch.receiveShadows = r->receiveShadows;
                batch.unlit = unlit;
                batch.emissive = em;
                batch.smoothness = smooth;
                data.twoSided = src.twoSided;
                // Normals need the inverse transpose to stay at right angles to their surface
                // under uneven scale: with scale (2, 1, 1) a normal along (1, 1, 0) turns towards
                // (0.5, 1, 0), not (2, 1, 0).
                const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(relative)));
                const bool mirrored = glm::determinant(glm::mat3(relative)) < 0;
                // Indices of the source count from 0, so they are moved past the vertices already
                // in the group: with 24 there, source index 3 becomes 27. It has to be read before
                // the new vertices are added.
                auto base = static_cast<std::uint32_t>(data.vertices.size());
                for (const MeshVertex& v : src.vertices) {
                    MeshVertex w = v;
                    glm::vec4 p = relative * glm::vec4(v.position.x, v.position.y, v.position.z, 1);
                    glm::vec3 n = glm::normalize(normalMat * glm::vec3(v.normal.x, v.normal.y, v.normal.z));
                    w.position = {p.x, p.y, p.z};
                    w.normal = {n.x, n.y, n.z};
                    w.color = {v.color.r * col.r, v.color.g * col.g, v.color.b * col.b, v.color.a * col.a};
                    data.vertices.push_back(w);
                }
                // A mirrored part has its winding turned over, and swapping the last two corners,
                // (0, 1, 2) to (0, 2, 1), turns it back. The batch is drawn with the root's matrix
                // only, so SetFaceCulling cannot see a mirroring further down. One or two leftover
                // indices at the end are dropped.
                for (size_t t = 0; t + 2 < src.indices.size(); t += 3) {
                    data.indices.push_back(base + src.indices[t]);
                    data.indices.push_back(base + src.indices[t + (mirrored ? 2 : 1)]);
                    data.indices.push_back(base + src.indices[t + (mirrored ? 1 : 2)]);
                }
            }
        }
        for (SceneNode* c : node.children()) self(self, *c, relative * LocalMatrix(*c));
    };
    // Starting from the identity leaves the root's own transform out; Collect supplies it at each
    // draw, so the scenery can move as a whole without being rebuilt.
    visit(visit, root, glm::mat4(1));
    for (auto& [key, group] : groups) {
        auto& [data, batch] = group;
        data.ComputeBounds();
        // Each batch lives in its own allocation because items point to it and to its mesh; the
        // addresses hold when the vector grows or the scenery is moved into the table.
        auto b = std::make_unique<Batch>(batch);
        b->mesh = Upload(data);
        out.batches.push_back(std::move(b));
    }
    return out;
}

// Gives the GPU buffers back and empties both lists, so a second call finds nothing to delete.
// Singles are not deleted, since their meshes belong to the shared tables of MeshFor. Removing the
// table entry is left to the caller.
void Renderer::DropStatic(StaticScenery& s) {
    for (auto& b : s.batches) {
        glDeleteVertexArrays(1, &b->mesh.vao);
        glDeleteBuffers(1, &b->mesh.vbo);
        glDeleteBuffers(1, &b->mesh.ibo);
    }
    s.batches.clear();
    s.singles.clear();
}

namespace {
// The six planes of a view-projection's frustum (normals inward), for sphere tests.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
    // The transpose makes the matrix's rows available as vectors. A point is inside when -w <= x
    // <= w, and likewise for y and z, so each plane is the last row plus or minus another.
    // Dividing by the normal's length makes the plane equation give distances in world units,
    // which can be compared with a radius.
    glm::mat4 t = glm::transpose(m);
    std::array<glm::vec4, 6> p = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (auto& q : p) q /= glm::length(glm::vec3(q));
    return p;
}
}  // namespace

// Switches culling and winding only when they differ from the last call. State 0 is no culling, 1
// the normal winding and 2 the mirrored one. Code that changes culling directly must set
// cullState_ to match, as DrawView does, or later calls may skip a change that is needed.
void Renderer::SetFaceCulling(bool twoSided, bool mirrored) {
    const int state = twoSided ? 0 : (mirrored ? 2 : 1);
    if (state == cullState_) return;
    if (twoSided) {
        glDisable(GL_CULL_FACE);
    } else {
        // Going between 1 and 2 changes only the winding; culling is switched on when it was off
        // or its state is not yet known.
        if (cullState_ <= 0) glEnable(GL_CULL_FACE);
        // Front faces wind clockwise on screen in the game's left-handed space.
        glFrontFace(mirrored ? GL_CCW : GL_CW);
    }
    cullState_ = state;
}

namespace {
// Linear light from a colour as written (the lit shader's colour curve undone).
glm::vec3 Linear(glm::vec3 c) { return c * c; }
}  // namespace

namespace {
// True only when the sphere lies wholly behind one plane: at 2 units behind, radius 1.5 is outside
// and radius 2.5 is kept. A sphere near a corner of the frustum may be kept though none of it
// shows, which costs a draw but loses nothing.
bool OutsideFrustum(const std::array<glm::vec4, 6>& planes, const glm::vec3& c, float r) {
    for (const glm::vec4& pl : planes)
        if (glm::dot(glm::vec3(pl), c) + pl.w < -r) return true;
    return false;
}

// A rectangle of framebuffer pixels, [x0, x1) x [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    // Rectangles that do not overlap give one with its ends crossed, which Empty reports and Area
    // counts as 0.
    PixelRect Meet(const PixelRect& o) const { return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)}; }
    // An empty rectangle adds nothing, so a default one can start a running union; otherwise its
    // corner at (0, 0) would be pulled into the result.
    PixelRect Join(const PixelRect& o) const {
        if (Empty()) return o;
        if (o.Empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    bool Contains(const PixelRect& o) const { return o.Empty() || (x0 <= o.x0 && y0 <= o.y0 && x1 >= o.x1 && y1 >= o.y1); }
};

// The pixels a sphere can cover in a view: the projection of its bounding box, whole pixels outward.
// The whole viewport when the box reaches behind the eye.
PixelRect SphereOnScreen(const glm::vec3& c, float r, const glm::mat4& viewProj, const glm::ivec4& vp) {
    const PixelRect all{vp.x, vp.y, vp.x + vp.z, vp.y + vp.w};
    glm::vec2 lo(1e9f), hi(-1e9f);
    // The three bits of i choose the corner's signs: i = 5, binary 101, is +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner = c + glm::vec3(i & 1 ? r : -r, i & 2 ? r : -r, i & 4 ? r : -r);
        glm::vec4 q = viewProj * glm::vec4(corner, 1);
        // At or behind the eye the division by w blows up or mirrors the point, so no rectangle
        // can be trusted and the whole viewport is returned.
        if (q.w <= 1e-3f) return all;
        glm::vec2 ndc = glm::vec2(q) / q.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
    // Clamping keeps far-off corners from turning into floats too large for an int. The mapping
    // that follows takes -1..1 onto the viewport: with origin 0 and size 800, 0.5 becomes pixel
    // 600.
    lo = glm::clamp(lo, -1.0f, 1.0f);
    hi = glm::clamp(hi, -1.0f, 1.0f);
    auto px = [&](float ndc, int origin, int size) { return static_cast<float>(origin) + (ndc * 0.5f + 0.5f) * static_cast<float>(size); };
    return PixelRect{static_cast<int>(std::floor(px(lo.x, vp.x, vp.z))), static_cast<int>(std::floor(px(lo.y, vp.y, vp.w))),
                     static_cast<int>(std::ceil(px(hi.x, vp.x, vp.z))), static_cast<int>(std::ceil(px(hi.y, vp.y, vp.w)))}
        .Meet(all);
}

// The lit program's features, by the names lit.vert and lit.frag test.
constexpr std::array<std::pair<unsigned, const char*>, 7> kLitFeatureNames{{
    {Renderer::kTextured, "TEXTURED"},
    {Renderer::kUnlit, "UNLIT"},
    {Renderer::kSun, "SUN"},
    {Renderer::kSpecular, "SPECULAR"},
    {Renderer::kShadows, "SHADOWS"},
    {Renderer::kLights, "LIGHTS"},
    {Renderer::kFog, "FOG"},
}};

// A shader's text with the features defined after its version line (which must stay first).
std::string WithFeatures(const char* text, unsigned features) {
    std::string s(text);
    std::string defines;
    for (const auto& [bit, name] : kLitFeatureNames)
        if (features & bit) defines += std::string("#define ") + name + "\n";
    // The light count sits in the bits above the feature flags, so each count is a program of its
    // own with a fixed loop length. The set should come from CanonicalFeatures, which gives
    // kLights a count above 0.
    if (features & Renderer::kLights) defines += "#define LIGHT_COUNT " + std::to_string(features >> Renderer::kLightCountShift) + "\n";
    const std::size_t eol = s.find('\n');
    s.insert(eol == std::string::npos ? s.size() : eol + 1, defines);
    return s;
}
}  // namespace

// Brings feature sets that mean the same to one value, so that no program is built twice and equal
// draws sort together. It is the key of litPrograms_.
unsigned Renderer::CanonicalFeatures(unsigned features) {
    // An unlit surface ignores every light; shadows fall only in sunlight.
    if (features & kUnlit) features &= kUnlit | kTextured | kFog;
    if (!(features & kSun)) features &= ~kShadows;
    unsigned count = 0;
    if (features & kLights) {
        // Lights without a count, as Init asks for, get the largest count, and larger counts are
        // cut to it. Without kLights the count stays 0, which clears any count bits left over.
        count = features >> kLightCountShift;
        constexpr auto kMost = static_cast<unsigned>(kMaxLightsPerDraw);
        count = count == 0 ? kMost : std::min(count, kMost);
    }
    return (features & (kTextured | kUnlit | kSun | kSpecular | kShadows | kLights | kFog)) | (count << kLightCountShift);
}

// Finds or builds the lit program for a feature set; null means it does not build. The error text
// is filled only on the attempt that fails, not on later lookups. A build leaves its program in
// use.
Renderer::LitProgram* Renderer::LitProgramFor(unsigned features, std::string* error) {
    features = CanonicalFeatures(features);
    auto found = litPrograms_.find(features);
    if (found != litPrograms_.end()) return found->second.id ? &found->second : nullptr;
    LitProgram& lp = litPrograms_[features];
    std::string why;
    lp.id = LinkProgram(WithFeatures(ShaderText("lit.vert"), features).c_str(), WithFeatures(ShaderText("lit.frag"), features).c_str(), &why);
    if (!lp.id) {
        // Said once: the failed variant stays in the table, and its draws are skipped.
        log_->Diagf("the lit shader with features {:#x} does not build: {}", features, why);
        if (error) *error = why;
        return nullptr;
    }
    // Locations of the uniforms that change per draw are looked up once here; those that hold for
    // a view are looked up by UseLit when it sends them.
    GLuint p = lp.id;
    lp.model = U(p, "uModel");
    lp.normalMat = U(p, "uNormalMat");
    lp.color = U(p, "uColor");
    lp.emissive = U(p, "uEmissive");
    lp.smooth = U(p, "uSmooth");
    lp.texOffset = U(p, "uTexOffset");
    lp.texScale = U(p, "uTexScale");
    lp.lightPos = U(p, "uLightPos");
    lp.lightColor = U(p, "uLightColor");
    lp.lightDir = U(p, "uLightDir");
    // Uniform values stay with their program, so the sampler units are set once: 0 for the colour
    // texture and 1 for the shadow map, the units DrawView binds them to.
    glUseProgram(p);
    glUniform1i(U(p, "uTex"), 0);
    glUniform1i(U(p, "uShadow"), 1);
    return &lp;
}

const Renderer::LitProgram* Renderer::UseLit(unsigned features) {
    LitProgram* found = LitProgramFor(features, nullptr);
    if (!found) return nullptr;
    LitProgram& lp = *found;
    GLuint p = lp.id;
    glUseProgram(p);
    // DrawView raises the serial for every view. A program that carries an older one still holds
    // another view's matrices and lights, and is refreshed before its first draw; after that the
    // comparison is all it costs.
    if (lp.view != litView_.serial) {
        // The view's constants, given once per view to each program it uses.
        const LitView& v = litView_;
        glUniformMatrix4fv(U(p, "uViewProj"), 1, GL_FALSE, glm::value_ptr(v.viewProj));
        glUniformMatrix4fv(U(p, "uLightVP"), 1, GL_FALSE, glm::value_ptr(v.lightVP));
        glUniform1f(U(p, "uShadowNormalOffset"), v.normalOffset);
        glUniform3fv(U(p, "uSunDir"), 1, glm::value_ptr(v.sunDir));
        glUniform3fv(U(p, "uSunColor"), 1, glm::value_ptr(v.sunColor));
        glUniform3fv(U(p, "uAmbSky"), 1, glm::value_ptr(v.ambSky));
        glUniform3fv(U(p, "uAmbGround"), 1, glm::value_ptr(v.ambGround));
        glUniform3fv(U(p, "uCamPos"), 1, glm::value_ptr(v.camPos));
        glUniform3fv(U(p, "uFogColor"), 1, glm::value_ptr(v.fogColor));
        glUniform2fv(U(p, "uFog"), 1, glm::value_ptr(v.fog));
        lp.view = v.serial;
    }
    return &lp;
}

// Draws depth only. The caller must already have put depthProgram_ in use with its uViewProj set
// and chosen the framebuffer, viewport and masks; the viewProj given here serves for culling alone
// and has to be the same matrix.
void Renderer::DrawItems(const std::vector<Item>& items, Pass pass, const glm::mat4& viewProj) {
    auto planes = FrustumPlanes(viewProj);
    GLint uModel = U(depthProgram_, "uModel");
    for (const Item& it : items) {
        if (pass == Pass::ShadowDepth && !it.castShadows()) continue;
        // Small meshes are left to the lit pass, which writes their depth itself. DrawView sets
        // this flag after the shadow pass, so it is tested for the camera's depth pass only.
        if (pass == Pass::Depth && it.depthInLit) continue;
        if (OutsideFrustum(planes, it.centre, it.radius)) { ++stats_.culled; continue; }
        // A negative determinant means an odd number of mirrored axes, such as scale (-1, 1, 1),
        // which reverses the winding on screen.
        SetFaceCulling(it.mesh->twoSided, glm::determinant(glm::mat3(it.model)) < 0);
        glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(it.model));
        glBindVertexArray(it.mesh->vao);
        glDrawElements(GL_TRIANGLES, it.mesh->count, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        stats_.triangles += it.mesh->count / 3;
    }
    glBindVertexArray(0);
}

// Works in two steps: first it decides for each visible item which program, lights and screen
// rectangles it needs, then it issues the draws with as few state changes as it can. litView_ must
// be filled and depth writes must be off on entry; they are off again at the end.
void Renderer::DrawLit(const std::vector<Item>& items, bool byProgram) {
    auto planes = FrustumPlanes(litView_.viewProj);
    const auto shadowPlanes = FrustumPlanes(litView_.lightVP);
    // What each visible item needs: its program's features and the local lights that reach it.
    struct Draw {
        // Points into the caller's list, which must not change until the draws are issued.
        const Item* item;
        const RenderMaterial* material;
        GLuint texture;
        unsigned features;
        float smooth;
        int lightCount;
        std::array<std::uint8_t, kMaxLightsPerDraw> lights;
        PixelRect scissor;  // empty: the whole view
    };
    std::vector<Draw> draws;
    draws.reserve(items.size());
    for (const Item& it : items) {
        const glm::vec3& c = it.centre;
        const float r = it.radius;
        if (OutsideFrustum(planes, c, r)) { ++stats_.culled; continue; }
        // Starts from what the view offers, such as sun, shadows and fog; the steps below take
        // away or add what this item needs.
        Draw d{&it, nullptr, 0, litView_.features, 0, 0, {}, {}};
        bool unlit = false, receive = true;
        float& smooth = d.smooth;
        if (const Batch* b = it.batch) {
            unlit = b->unlit;
            receive = b->receiveShadows;
            smooth = b->smoothness;
        } else {
            d.material = it.renderer->EffectiveMaterial();
            unlit = d.material && d.material->unlit;
            receive = it.renderer->receiveShadows;
            smooth = d.material ? std::clamp(d.material->smoothness, 0.0f, 1.0f) : 0.3f;
            // An image that cannot be read gives 0, and the item is then drawn with the untextured
            // program in its plain colour.
            if (d.material && !d.material->texture.empty()) d.texture = Texture(d.material->texture.path);
        }
        if (unlit) d.features |= kUnlit;
        if (!receive) d.features &= ~kShadows;
        if (smooth > 0) d.features |= kSpecular;
        if (d.texture) d.features |= kTextured;
        // Lights are taken in the order of litView_ until the limit is reached. A light reaches
        // the item when their spheres overlap: with range 10 and item radius 2, at any distance
        // below 12. Only the index is kept.
        for (std::size_t i = 0; i < litView_.lightPos.size() && d.lightCount < kMaxLightsPerDraw; ++i) {
            const glm::vec4& l = litView_.lightPos[i];
            if (glm::length(glm::vec3(l) - c) < r + l.w) d.lights[static_cast<std::size_t>(d.lightCount++)] = static_cast<std::uint8_t>(i);
        }
        // What cannot change a draw's pixels is left out of its program: fog for a draw nearer than
        // where the fog starts, shadows for one outside the shadow map's box (its surfaces are looked
        // up a little off along their normals, hence the margin).
        if (glm::length(c - litView_.camPos) + r <= litView_.fog.x) d.features &= ~kFog;
        if ((d.features & kShadows) && OutsideFrustum(shadowPlanes, c, r + litView_.normalOffset)) d.features &= ~kShadows;
        if (d.lightCount == 0) {
            d.features = CanonicalFeatures(d.features);
            draws.push_back(d);
            continue;
        }
        // Local lights reach only the pixels inside their spheres. Where those cover a part of the
        // draw on screen, the draw is split by scissor: the lit variant inside the lights' rectangle,
        // the variant without local lights in the bands around it. Outside a light's sphere it adds
        // nothing, so the picture is the same; the pixels around pay for no light loop.
        PixelRect lit;
        for (int i = 0; i < d.lightCount; ++i) {
            const glm::vec4& l = litView_.lightPos[d.lights[static_cast<std::size_t>(i)]];
            lit = lit.Join(SphereOnScreen(glm::vec3(l), l.w, litView_.viewProj, litView_.viewport));
        }
        const PixelRect whole = SphereOnScreen(c, r, litView_.viewProj, litView_.viewport);
        lit = lit.Meet(whole);
        Draw plain = d;
        plain.lightCount = 0;
        plain.features = CanonicalFeatures(d.features);
        d.features = CanonicalFeatures(d.features | kLights | LightCount(d.lightCount));
        // The spheres overlap in space, but their rectangles need not share a pixel of the
        // viewport; the variant without local lights is then enough.
        if (lit.Empty()) {
            draws.push_back(plain);
        } else if (!splitByLights || lit.Contains(whole) || 4 * lit.Area() > 3 * whole.Area()) {
            // Drawn once, with lights everywhere, when splitting is off or would spare too little:
            // a lit rectangle of 80 pixels out of 100 gives 320 > 300 and is not split.
            draws.push_back(d);
        } else {
            // Above, below, left and right of the lit rectangle, without overlap, so no pixel is
            // shaded or blended twice. For a whole of 100 x 100 with 40 to 60 lit both ways, the
            // bands hold 4000, 4000, 800 and 800 pixels, and the lit part the other 400.
            const PixelRect bands[4] = {{whole.x0, lit.y1, whole.x1, whole.y1},
                                        {whole.x0, whole.y0, whole.x1, lit.y0},
                                        {whole.x0, lit.y0, lit.x0, lit.y1},
                                        {lit.x1, lit.y0, whole.x1, lit.y1}};
            // Each band shades the draw's vertices again (on the calling thread): split only where
            // the pixels spared outweigh that, as for the ground's few large triangles.
            const long long extra = std::count_if(std::begin(bands), std::end(bands), [](const PixelRect& b) { return !b.Empty(); });
            // In that example 9600 pixels are spared by 4 extra draws. A mesh of 36 indices costs
            // 16 * 4 * 36 = 2304 and is split; one of 600 indices costs 38400 and is drawn whole.
            if (whole.Area() - lit.Area() < 16 * extra * it.mesh->count) {
                draws.push_back(d);
                continue;
            }
            d.scissor = lit;
            draws.push_back(d);
            for (const PixelRect& band : bands) {
                if (band.Empty()) continue;
                plain.scissor = band;
                draws.push_back(plain);
            }
        }
    }
    // After the depth pass the order of opaque draws does not change the picture: group them by
    // program, those that sample no texture first. A software rasteriser finishes all its queued
    // work before a program that samples a texture it has drawn into (the shadow map) is bound; by
    // then it has had the depth pass and the plain draws to work on. See-through draws keep their
    // far-to-near order.
    if (byProgram) {
        // Within a program, the draws that write their own depth come together: a change of the
        // depth mask is a change of the rasteriser's shading state.
        auto key = [](const Draw& d) { return std::tuple((d.features & (kTextured | kShadows)) != 0, d.features, d.item->depthInLit); };
        // The sort is stable, so draws with equal keys keep their nearest-first order. That still
        // helps those that write their depth in this pass, since the near ones then hide the far
        // ones.
        std::stable_sort(draws.begin(), draws.end(), [&](const Draw& a, const Draw& b) { return key(a) < key(b); });
    }

    const LitProgram* lp = nullptr;
    // No canonical set has all bits on, as unlit and sun exclude each other, so the first draw is
    // sure to select its program.
    unsigned current = ~0u;
    int sinceFlush = 0;
    GLuint boundTex = 0;
    bool scissored = false;
    bool depthWrite = false;  // the lit pass tests depth; the draws left out of the depth pass write it too
    for (const Draw& d : draws) {
        const Item& it = *d.item;
        if (d.features != current) {
            lp = UseLit(d.features);
            current = d.features;
        }
        // The variant did not build, and its draws are left out. current already holds its
        // features, so a run of such draws does not ask again.
        if (!lp) continue;
        if (!d.scissor.Empty()) {
            if (!scissored) glEnable(GL_SCISSOR_TEST);
            // glScissor takes a corner and a size, in pixels from the bottom left, while the
            // rectangle stores two corners.
            glScissor(d.scissor.x0, d.scissor.y0, d.scissor.x1 - d.scissor.x0, d.scissor.y1 - d.scissor.y0);
            scissored = true;
        } else if (scissored) {
            glDisable(GL_SCISSOR_TEST);
            scissored = false;
        }
        const glm::mat3 linear(it.model);
        SetFaceCulling(it.mesh->twoSided, glm::determinant(linear) < 0);
        glUniformMatrix4fv(lp->model, 1, GL_FALSE, glm::value_ptr(it.model));
        glm::mat3 nm = glm::transpose(glm::inverse(linear));
        glUniformMatrix3fv(lp->normalMat, 1, GL_FALSE, glm::value_ptr(nm));
        if (const Batch* b = it.batch) {
            // The colours are in the vertices.
            glm::vec3 glow = Linear({b->emissive.r, b->emissive.g, b->emissive.b});
            glUniform4f(lp->color, 1, 1, 1, 1);
            glUniform3f(lp->emissive, glow.r, glow.g, glow.b);
        } else {
            const RenderMaterial* mat = d.material;
            Color col = mat ? mat->color : Color{0.7f, 0.7f, 0.7f, 1};
            Color em = mat ? mat->emissive : Color{0, 0, 0, 1};
            glm::vec3 colour = Linear({col.r, col.g, col.b}), glow = Linear({em.r, em.g, em.b});
            glUniform4f(lp->color, colour.r, colour.g, colour.b, col.a);
            glUniform3f(lp->emissive, glow.r, glow.g, glow.b);
            // A texture is set only from a material, so mat is not null here.
            if (d.texture) {
                glUniform2f(lp->texOffset, mat->mainTextureOffset.x, mat->mainTextureOffset.y);
                glUniform2f(lp->texScale, mat->mainTextureScale.x, mat->mainTextureScale.y);
                if (d.texture != boundTex) {
                    glActiveTexture(GL_TEXTURE0);
                    glBindTexture(GL_TEXTURE_2D, d.texture);
                    boundTex = d.texture;
                }
            }
        }
        glUniform1f(lp->smooth, d.smooth);
        if (d.lightCount > 0) {
            // The chosen lights are packed to the front: lights 2 and 5 of the view go to slots 0
            // and 1, since the shader variant is built for exactly this many.
            std::array<glm::vec4, kMaxLightsPerDraw> pos, col, dir;
            for (int i = 0; i < d.lightCount; ++i) {
                const std::size_t k = d.lights[static_cast<std::size_t>(i)];
                pos[static_cast<std::size_t>(i)] = litView_.lightPos[k];
                col[static_cast<std::size_t>(i)] = litView_.lightColor[k];
                dir[static_cast<std::size_t>(i)] = litView_.lightDir[k];
            }
            glUniform4fv(lp->lightPos, d.lightCount, glm::value_ptr(pos[0]));
            glUniform4fv(lp->lightColor, d.lightCount, glm::value_ptr(col[0]));
            glUniform4fv(lp->lightDir, d.lightCount, glm::value_ptr(dir[0]));
        }
        glBindVertexArray(it.mesh->vao);
        // An item that skipped the depth pass has to write depth now, or things behind it would be
        // drawn over it later. The others have their depth in place already.
        if (it.depthInLit != depthWrite) {
            depthWrite = it.depthInLit;
            glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
        }
        glDrawElements(GL_TRIANGLES, it.mesh->count, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        stats_.triangles += it.mesh->count / 3;
        // Hands the queued commands to the driver at intervals so that work starts before the
        // whole list is issued: a value of 8 flushes after draws 8, 16 and so on, and 0 switches
        // it off.
        if (flushEvery > 0 && ++sinceFlush % flushEvery == 0) glFlush();
    }
    if (scissored) glDisable(GL_SCISSOR_TEST);
    if (depthWrite) glDepthMask(GL_FALSE);
    glBindVertexArray(0);
}

// Starts the frame's figures anew, clears out dead scenery and draws the world through its camera
// over the full size. DrawMap adds its own figures, so it belongs after this call.
void Renderer::DrawWorld(World& world, int width, int height) {
    stats_ = {};
    // Scenery whose node is gone (a scene change) gives its meshes back.
    for (auto it = statics_.begin(); it != statics_.end();) {
        if (it->second.life.expired()) {
            DropStatic(it->second);
            it = statics_.erase(it);
        } else {
            ++it;
        }
    }
    ViewSetup view;
    // A window with no height counts as one pixel high, so the division stays valid.
    float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    if (Camera* cam = Camera::Drawing(world)) {
        view = CameraView(*cam, aspect);
    } else {
        // Without a camera the world is seen from a fixed point looking at (0, 1, 0). forward is
        // that same line of sight, (0, 1, 0) - (0, 2, -10) = (0, -1, 10), and has to follow if the
        // position changes, because the shadow box is placed along it.
        view.position = {0, 2, -10};
        view.view = glm::lookAtLH(V(view.position), glm::vec3(0, 1, 0), glm::vec3(0, 1, 0));
        view.proj = glm::perspectiveLH_NO(glm::radians(60.0f), aspect, 0.3f, 1000.0f);
        view.forward = Vec3{0, -1, 10}.Normalized();
    }
    DrawView(world, view, 0, 0, width, height);
}

// Draws one view into the framebuffer bound on entry, adding to stats_ without resetting it.
// Collecting comes first because every pass shares the same lists. On return depth test and depth
// writes are on, the comparison is back to GL_LESS and no program is in use.
void Renderer::DrawView(World& world, const ViewSetup& view, int x, int y, int width, int height) {
    // Stands in when the world has no settings; it must live as long as env is used.
    RenderSettings defaults;
    const RenderSettings* env = world.FindFirst<RenderSettings>();
    if (!env) env = &defaults;

    // The sun: the brightest active directional light.
    LightSource* sun = nullptr;
    std::vector<LightSource*> locals;
    for (LightSource* l : world.FindAll<LightSource>()) {
        if (l->type == LightType::Directional) {
            if (!sun || l->intensity > sun->intensity) sun = l;
        } else if (l->intensity > 0) {
            locals.push_back(l);
        }
    }

    std::vector<Item> opaque, transparent;
    for (SceneNode* root : world.roots()) Collect(*root, glm::mat4(1), view, opaque, transparent);

    // The direction is kept even without a sun, since the sky program is given one regardless; the
    // black colour then means no sunlight.
    glm::vec3 sunDir(0.3f, -0.8f, 0.4f);
    glm::vec3 sunColor(0);
    glm::mat4 lightVP(1);
    bool shadowOn = false;
    if (sun) {
        sunDir = glm::normalize(V(sun->node().forward()));
        sunColor = C(sun->color) * std::max(0.0f, sun->intensity);
        if (sun->shadows && sun->intensity > 0 && view.shadows) {
            // The shadow map covers a box ahead of the camera: a shadowDistance of 60 gives a
            // radius of 30, centred 24 units along the view. The light's eye stands 3 radii back
            // and the depth range is 6 radii long, so the box's centre lies halfway through it.
            float radius = std::max(5.0f, env->shadowDistance * 0.5f);
            glm::vec3 centre = V(view.position) + V(view.forward) * radius * 0.8f;
            // Under a sun almost straight overhead the y axis is parallel to the view direction
            // and lookAt has no sideways axis to build, so z is used for up.
            glm::vec3 up = std::fabs(sunDir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
            glm::mat4 lv = glm::lookAtLH(centre - sunDir * radius * 3.0f, centre, up);
            // Snap the centre to whole shadow texels so shadows do not shimmer as the camera moves.
            glm::vec4 o = lv * glm::vec4(0, 0, 0, 1);
            float texel = 2 * radius / static_cast<float>(shadowSize_);
            // The remainder tells how far the world's origin lies past a texel edge in the light's
            // view: with texels of 0.05 and o.x = 1.23 it is 0.03, and moving back by that puts
            // the origin at 1.20, on the grid.
            glm::vec3 snap(std::fmod(o.x, texel), std::fmod(o.y, texel), 0);
            lv = glm::translate(glm::mat4(1), -snap) * lv;
            lightVP = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.1f, radius * 6.0f) * lv;
            shadowOn = true;
        }
    }

    GLint prevFbo = 0;
    // Remembered because the target need not be the screen: DrawMap calls this with a framebuffer
    // of its own, and the shadow pass has to return to it.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prevFbo);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Other code may have changed these states since the last view. Culling is switched off
    // directly, so cullState_ is set to agree with it.
    glDisable(GL_CULL_FACE);
    cullState_ = 0;
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);

    // Nearest first: the depth passes then reject what lies behind at once.
    std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) { return a.distance < b.distance; });

    float shadowTexelWorld = 0;
    if (shadowOn) {
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glViewport(0, 0, shadowSize_, shadowSize_);
        // glClear leaves depth alone while depth writes are off, so they are switched on first.
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depth a little away from the light, more on steep slopes, so that lit
        // surfaces do not shadow themselves.
        glPolygonOffset(1.5f, 3.0f);
        glUseProgram(depthProgram_);
        glUniformMatrix4fv(U(depthProgram_, "uViewProj"), 1, GL_FALSE, glm::value_ptr(lightVP));
        // Only opaque items are passed, so see-through ones cast no shadow.
        DrawItems(opaque, Pass::ShadowDepth, lightVP);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prevFbo));
        stats_.shadows = true;
        // The world size of one shadow texel, from the same radius as the shadow box above; change
        // both together.
        shadowTexelWorld = 2 * std::max(5.0f, env->shadowDistance * 0.5f) / static_cast<float>(shadowSize_);
    }

    glViewport(x, y, width, height);
    // glClear ignores the viewport, so the scissor keeps it from wiping pixels outside this view's
    // rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
    glm::mat4 viewProj = view.proj * view.view;
    glDepthMask(GL_TRUE);
    glClearColor(env->horizonColor.r, env->horizonColor.g, env->horizonColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    // Depth first, colour second: the lit pass then shades only the surface each pixel shows. Small
    // meshes write their depth in the lit pass instead (depthPassMinRadius).
    const float pixelsPerUnit = view.proj[1][1] * static_cast<float>(height) * 0.5f;  // at unit distance in perspective
    // The last element is 1 in an orthographic projection and 0 in perspective, and only
    // perspective shrinks with distance. At 60 degrees and 1080 pixels of height a unit covers
    // about 935 pixels at distance 1, so a radius of 0.5 seen from 50 away is about 9 pixels.
    const bool ortho = view.proj[3][3] == 1.0f;
    for (Item& it : opaque) {
        if (ortho) {
            it.depthInLit = it.radius * pixelsPerUnit < depthPassMinRadius;
        } else {
            const float distance = glm::length(it.centre - V(view.position));  // a sphere holding the camera stays
            // Multiplying the limit by the distance avoids dividing by a distance that may be 0.
            it.depthInLit = distance > it.radius && it.radius * pixelsPerUnit < depthPassMinRadius * distance;
        }
    }
    glUseProgram(depthProgram_);
    glUniformMatrix4fv(U(depthProgram_, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    DrawItems(opaque, Pass::Depth, viewProj);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (flushEvery > 0) glFlush();  // the rasteriser starts on the depth while the lit pass is set up
    // The lit pass draws the same surfaces again at the depth already stored; GL_LESS would reject
    // them all. Writes go off because DrawLit expects them off.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);

    // The lit programs' constants for this view (each program takes them on its first draw).
    LitView& lv = litView_;
    // Marks the constants of the lit programs as out of date; UseLit compares against it.
    ++lv.serial;
    lv.viewProj = viewProj;
    lv.viewport = {x, y, width, height};
    lv.lightVP = lightVP;
    lv.normalOffset = 1.5f * shadowTexelWorld;
    lv.sunDir = sunDir;
    // The sun's intensity is applied before squaring, unlike that of local lights: colour 0.5 at
    // intensity 2 gives 1 here, but 0.25 * 2 = 0.5 for a lamp.
    lv.sunColor = Linear(sunColor);
    glm::vec3 amb = C(env->ambientColor) * env->ambientIntensity;
    glm::vec3 ambGround = C(env->groundColor) * env->ambientIntensity;
    lv.ambSky = Linear(amb);
    lv.ambGround = Linear(ambGround);
    lv.camPos = V(view.position);
    lv.fogColor = Linear(C(env->fogColor));
    lv.fog = {env->fogStart, env->fogEnd};
    lv.features = (sun ? kSun : 0u) | (shadowOn ? kShadows : 0u) | (env->fog && view.fog ? kFog : 0u);
    // The three lists run side by side, one entry per local light in each, because DrawLit uses
    // one index for all of them.
    lv.lightPos.clear();
    lv.lightColor.clear();
    lv.lightDir.clear();
    for (LightSource* l : locals) {
        Vec3 pos = l->node().position();
        Vec3 dir = l->node().forward();
        // The cosine of half the cone's angle, ready to compare with a dot product: a spot angle
        // of 60 degrees gives cos 30, about 0.87.
        float cosCut = std::cos(glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f));
        lv.lightPos.emplace_back(pos.x, pos.y, pos.z, std::max(0.01f, l->range));
        // Local lights are given in linear light already: intensity scales a gamma-free colour.
        glm::vec3 c = Linear(C(l->color)) * l->intensity;
        // The fourth number marks the kind of light, 2 for a spot and 1 for the rest; in the
        // position it is the range and in the direction the cone's cosine.
        lv.lightColor.emplace_back(c, l->type == LightType::Spot ? 2.0f : 1.0f);
        lv.lightDir.emplace_back(dir.x, dir.y, dir.z, cosCut);
    }
    stats_.lights = static_cast<int>(locals.size()) + (sun ? 1 : 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    // Unit 0 is left active because Texture and DrawLit bind there; a texture loaded while unit 1
    // was active would push out the shadow map.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, whiteTex_);
    DrawLit(opaque, true);
    // Culling goes off through the tracker, so cullState_ stays true and the sky and particles are
    // drawn whichever way they face.
    SetFaceCulling(true, false);

    // The sky last, only where nothing was drawn: it sits at the far end of the depth range.
    if (view.sky) {
        glUseProgram(skyProgram_);
        // The inverse takes a point on the screen back into the world. The comparison is still
        // GL_LEQUAL, so a sky at the far depth of 1 passes where the buffer holds the cleared 1.
        glm::mat4 inv = glm::inverse(viewProj);
        glUniformMatrix4fv(U(skyProgram_, "uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
        glUniform3fv(U(skyProgram_, "uSky"), 1, glm::value_ptr(C(env->skyColor)));
        glUniform3fv(U(skyProgram_, "uHorizon"), 1, glm::value_ptr(C(env->horizonColor)));
        glUniform3fv(U(skyProgram_, "uGround"), 1, glm::value_ptr(C(env->groundColor)));
        glUniform3fv(U(skyProgram_, "uSunDir"), 1, glm::value_ptr(sunDir));
        glUniform3fv(U(skyProgram_, "uSunColor"), 1, glm::value_ptr(glm::min(sunColor, glm::vec3(1))));
        glUniform1i(U(skyProgram_, "uHasSun"), sun ? 1 : 0);
        glBindVertexArray(skyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
    }

    glm::vec3 particleLight = glm::min(amb + sunColor * (sun ? 0.8f : 0.0f), glm::vec3(1.2f));
    DrawParticles(world, view, particleLight);
    if (!transparent.empty()) {
        // Blending depends on order, so the farthest is drawn first and nearer ones mix over it.
        std::sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // DrawParticles leaves depth writes on whenever it drew something, and DrawLit needs them
        // off on entry.
        glDepthMask(GL_FALSE);
        DrawLit(transparent, false);
        SetFaceCulling(true, false);
        glDisable(GL_BLEND);
    }
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glUseProgram(0);
}

// Gathers the particles of all visible emitters into one buffer and draws them in a single call,
// after the opaque items and the sky. They are not sorted among themselves.
void Renderer::DrawParticles(World& world, const ViewSetup& view, glm::vec3 light) {
    std::vector<float> v;
    for (ParticleEmitter* e : world.FindAll<ParticleEmitter>()) {
        if (!e->node().drawEnabled() || !((view.cullingMask >> (e->node().layer() & 31)) & 1u)) continue;
        for (const Particle& pt : e->particles()) {
            // Particles fade slowly at first and faster towards the end: halfway through its life
            // one still has 0.75 of the emitter's alpha. With a lifetime of 0 or less the age is
            // ignored and the alpha stays full.
            float life = pt.lifetime > 0 ? Clamp01(pt.age / pt.lifetime) : 0;
            float alpha = e->color.a * (1 - life * life);
            // Two triangles make the square, so each particle takes six vertices. They share its
            // centre and differ only in the corner offset.
            static const float corners[6][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
            for (auto& c : corners)
                v.insert(v.end(), {pt.position.x, pt.position.y, pt.position.z, c[0], c[1], e->color.r, e->color.g, e->color.b, alpha,
                                   std::max(0.005f, e->size)});
        }
    }
    // Leaving here touches no OpenGL state, so callers cannot count on the settings made below.
    if (v.empty()) return;
    RenderSettings defaults;
    const RenderSettings* env = world.FindFirst<RenderSettings>();
    if (!env) env = &defaults;
    GLuint p = particleProgram_;
    glUseProgram(p);
    glUniformMatrix4fv(U(p, "uView"), 1, GL_FALSE, glm::value_ptr(view.view));
    glUniformMatrix4fv(U(p, "uProj"), 1, GL_FALSE, glm::value_ptr(view.proj));
    glUniform3fv(U(p, "uLight"), 1, glm::value_ptr(light));
    glUniform1i(U(p, "uFogOn"), env->fog && view.fog ? 1 : 0);
    glUniform3fv(U(p, "uFogColor"), 1, glm::value_ptr(C(env->fogColor)));
    glUniform2f(U(p, "uFog"), env->fogStart, env->fogEnd);
    glUniform3fv(U(p, "uCamPos"), 1, glm::value_ptr(V(view.position)));
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Particles are hidden by solid things through the depth test, but write no depth, so one does
    // not cut a square hole into another.
    glDepthMask(GL_FALSE);
    // Ten floats make a vertex and thirty a triangle: 10 particles are 600 floats, 60 vertices and
    // 20 triangles.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size() / 10));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<long long>(v.size() / 30);
}

// Setting the names to 0 makes a repeated call harmless, since OpenGL ignores deletion of 0;
// DrawMap and the destructor both rely on this.
void Renderer::DropMap() {
    glDeleteFramebuffers(1, &map_.fbo);
    glDeleteRenderbuffers(1, &map_.color);
    glDeleteRenderbuffers(1, &map_.depth);
    glDeleteTextures(1, &map_.shown);
    map_.fbo = map_.color = map_.depth = map_.shown = 0;
}

// Puts the minimap in the top right corner and returns its square, measured from the top left. The
// world is rendered to a separate framebuffer now and then, and the stored picture is copied to
// the target on each call.
Renderer::MapSquare Renderer::DrawMap(World& world, const MapView& map, int width, int height) {
    // At 1920 x 1080 the square is 324 pixels wide with a margin of 27, so it starts at x = 1569,
    // y = 27.
    float size = std::round(0.3f * static_cast<float>(std::min(width, height)));
    float margin = std::round(0.025f * static_cast<float>(std::min(width, height)));
    MapSquare sq{static_cast<float>(width) - size - margin, margin, size};
    const int px = std::max(1, static_cast<int>(size));
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);

    // The buffers fit one size only and are made again when the window changes it. The view is
    // rendered into renderbuffers and then copied to a texture, because a renderbuffer cannot be
    // sampled.
    if (map_.size != px) {
        DropMap();
        glGenTextures(1, &map_.shown);
        glBindTexture(GL_TEXTURE_2D, map_.shown);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, px, px, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glGenRenderbuffers(1, &map_.color);
        glBindRenderbuffer(GL_RENDERBUFFER, map_.color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, px, px);
        glGenRenderbuffers(1, &map_.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, map_.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, px, px);
        glGenFramebuffers(1, &map_.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, map_.fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, map_.color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, map_.depth);
        map_.size = px;
        // A new texture has no defined content, so the map must be rendered before it is shown; a
        // negative time forces that.
        map_.drawnAt = -1;
    }

    // The town seen from above changes slowly: render it a few times a second, not every frame.
    const double now = world.time().unscaledTime;
    // Rendering the map goes through DrawView, which counts into stats_, so the main view's
    // figures are set aside and joined with the map's at the end.
    RenderStats mainView = stats_;
    // A time earlier than the last drawing means the clock has started again, as with another
    // world; without that test the old picture would stay until the clock caught up.
    if (map_.drawnAt < 0 || now - map_.drawnAt >= kMapInterval || now < map_.drawnAt) {
        const Vec3 centre = map.centre, up = map.up;
        float r = map.range > 0 ? map.range : 1;
        ViewSetup v;
        // The eye is 300 above the centre and sees depths 1 to 600, so heights from 299 above the
        // centre to 300 below it are shown. The view looks straight down, so map.up must not be
        // vertical.
        v.position = centre + Vec3{0, 300, 0};
        v.forward = {0, -1, 0};
        v.view = glm::lookAtLH(V(v.position), V(centre), V(up));
        v.proj = glm::orthoLH_NO(-r, r, -r, r, 1.0f, 600.0f);
        v.farClip = 600;
        v.sky = false;
        v.shadows = false;
        v.fog = false;
        glBindFramebuffer(GL_FRAMEBUFFER, map_.fbo);
        stats_ = {};
        DrawView(world, v, 0, 0, px, px);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, map_.shown);
        // Copies from the framebuffer bound for reading, which is still the map's own; the target
        // is bound again only after this.
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, px, px);
        map_.stats = stats_;
        map_.drawnAt = now;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    // OpenGL counts rows from the bottom and the square is given from the top: at a height of 1080
    // the lower edge is 1080 - (27 + 324) = 729.
    glViewport(static_cast<int>(sq.x), height - static_cast<int>(sq.y + size), px, px);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(blitProgram_);
    glUniform1i(U(blitProgram_, "uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, map_.shown);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glUseProgram(0);
    glEnable(GL_DEPTH_TEST);
    glViewport(0, 0, width, height);
    // The frame's figures count the map as it was last rendered, so they do not jump between frames.
    mainView.drawCalls += map_.stats.drawCalls + 1;
    mainView.triangles += map_.stats.triangles + 1;
    stats_ = mainView;
    return sq;
}

}  // namespace ws
