#pragma once
// The OpenGL 3.3 renderer behind the window (private to platform/render: it includes GL). It draws
// the world as the drawing camera sees it: sky, lit and shadowed meshes, fog.
#include "platform/render/GL.h"

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshRenderer.h"

namespace ws {

class World;
class SceneNode;
class Camera;

struct RenderStats {
    int drawCalls = 0;
    int culled = 0;  // meshes outside the view
    long long triangles = 0;
    int lights = 0;
    bool shadows = false;
};

// Where a view is drawn from; the minimap draws a second, top-down view.
struct ViewSetup {
    glm::mat4 view{1}, proj{1};
    Vec3 position;
    Vec3 forward{0, 0, 1};
    float farClip = 1000;
    std::uint32_t cullingMask = 0xffffffffu;
    bool sky = true;
    bool shadows = true;
    bool fog = true;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    // Images and models are read under `contentRoot`; what cannot be read is reported to `log`.
    bool Init(const std::string& contentRoot, Log& log, std::string* error);
    Log& log() const { return *log_; }

    // Draws the world into the bound framebuffer of the given size, from the drawing camera (or a
    // neutral view and a plain sky when there is none).
    void DrawWorld(World& world, int width, int height);
    // Draws the world from an explicit view into a viewport of the bound framebuffer.
    void DrawView(World& world, const ViewSetup& view, int x, int y, int width, int height);
    static ViewSetup CameraView(const Camera& cam, float aspect);

    // A map: a top-down view of `range` metres around `centre`, with `up` (horizontal) pointing up,
    // drawn into a square in the frame's top-right corner. Returns the square in frame pixels (x, y
    // from the top-left, size).
    struct MapSquare { float x = 0, y = 0, size = 0; };
    struct MapView { Vec3 centre{}; Vec3 up{0, 0, 1}; float range = 60; };
    MapSquare DrawMap(World& world, const MapView& view, int width, int height);

    const RenderStats& stats() const { return stats_; }

    // Draws that local lights reach only in part on screen are split by scissor, the light loop
    // running only inside the lights' rectangle (the picture is the same either way).
    bool splitByLights = true;
    // The lit pass hands its draws to the driver in runs of this many (a flush after each run), so a
    // software rasteriser works on one run while the next is set up; 0 hands over the frame whole.
    int flushEvery = 64;
    // Opaque meshes smaller than this on screen (their bounding sphere's radius, in pixels) are left
    // out of the depth pass and write their depth as the lit pass draws them: on the calling thread
    // their vertices cost more than the few hidden pixels the depth pass would spare. 0 puts every
    // opaque mesh in the depth pass.
    float depthPassMinRadius = 40;

    // The lit shader is built in variants, one per combination of the features a draw needs.
    enum LitFeature : unsigned {
        kTextured = 1u << 0,
        kUnlit = 1u << 1,
        kSun = 1u << 2,
        kSpecular = 1u << 3,
        kShadows = 1u << 4,
        kLights = 1u << 5,
        kFog = 1u << 6,
    };
    // With kLights, how many local lights the variant loops over (1 to 8), in the bits from here up.
    static constexpr unsigned kLightCountShift = 8;
    static constexpr unsigned LightCount(int n) { return static_cast<unsigned>(n) << kLightCountShift; }
    // The features that matter in a combination (an unlit surface ignores the lights, shadows need
    // the sun; a light count only goes with kLights, which without one means eight); equal results
    // share a program.
    static unsigned CanonicalFeatures(unsigned features);
    // Builds (once) and returns the lit program for a combination; false with the compiler's or
    // linker's message when it does not build.
    bool PrepareLit(unsigned features, std::string* error) { return LitProgramFor(features, error) != nullptr; }
    // A texture by content path (cached; 0 when it cannot be read) and its size.
    GLuint Texture(const std::string& path, int* w = nullptr, int* h = nullptr);

    // World matrix of a node (the product of local transforms up the chain).
    static glm::mat4 WorldMatrix(const SceneNode& node);

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        bool twoSided = false;
        glm::vec3 centre{0};  // bounding sphere in mesh space
        float radius = 0;
    };
    // Scenery merged under a StaticMeshes node: one mesh of parts that share a look, in the node's
    // space, with the material colours in the vertex colours.
    struct Batch {
        GpuMesh mesh;
        int layer = 0;
        bool castShadows = true, receiveShadows = true, unlit = false;
        Color emissive{0, 0, 0, 1};
        float smoothness = 0.3f;
    };
    struct StaticScenery {
        std::weak_ptr<char> life;  // the StaticMeshes node's: a new node at the same address is not it
        std::vector<std::unique_ptr<Batch>> batches;
        // Parts that cannot be merged (textured or see-through), with their place in the node's space.
        std::vector<std::pair<Ref<MeshRenderer>, glm::mat4>> singles;
    };
    // What is drawn: a mesh renderer's mesh or a batch, at a world matrix.
    struct Item {
        const GpuMesh* mesh;
        glm::mat4 model;
        const MeshRenderer* renderer;  // nullptr for a batch
        const Batch* batch;            // nullptr for a mesh renderer
        float distance;
        glm::vec3 centre{0};  // the mesh's bounding sphere in world space (every pass culls by it)
        float radius = 0;
        bool depthInLit = false;  // left out of the depth pass (depthPassMinRadius)
        bool castShadows() const { return renderer ? renderer->castShadows : batch->castShadows; }
    };
    const GpuMesh* MeshFor(const MeshRenderer& r);
    // The mesh a renderer draws, on the CPU side (false when it cannot be read; said once).
    bool MeshDataFor(const MeshRenderer& r, MeshData& out);
    StaticScenery BuildStatic(SceneNode& root, float cellSize);
    void DropStatic(StaticScenery& s);
    void AddItem(const Item& item, const RenderMaterial* material, std::vector<Item>& opaque, std::vector<Item>& transparent,
                 const ViewSetup& view);
    GpuMesh Upload(const MeshData& m);
    void Collect(SceneNode& node, const glm::mat4& parent, const ViewSetup& view, std::vector<Item>& opaque,
                 std::vector<Item>& transparent);
    // Draws the items whose bounding spheres touch the frustum of `viewProj`: depth only (the shadow
    // map, the depth pass; `shadowCasters` keeps to meshes that cast shadows) or lit.
    enum class Pass { ShadowDepth, Depth, Lit };
    void DrawItems(const std::vector<Item>& items, Pass pass, const glm::mat4& viewProj);
    // The lit pass over the items in the view of `litView_`, each with the program variant it needs
    // and the local lights that reach it; `byProgram` groups the draws by program (opaque items after
    // the depth pass), otherwise they keep their order (see-through items, far to near).
    void DrawLit(const std::vector<Item>& items, bool byProgram);
    struct LitProgram {
        GLuint id = 0;  // 0: the variant failed to build (said once)
        GLint model = -1, normalMat = -1, color = -1, emissive = -1, smooth = -1, texOffset = -1, texScale = -1;
        GLint lightPos = -1, lightColor = -1, lightDir = -1;
        unsigned view = 0;  // the view whose constants it holds
    };
    LitProgram* LitProgramFor(unsigned features, std::string* error);
    // Binds the variant, giving it the current view's constants on its first use in the view.
    const LitProgram* UseLit(unsigned features);
    // Which faces the next draw culls: none for two-sided meshes; mirrored transforms turn the
    // winding over.
    void SetFaceCulling(bool twoSided, bool mirrored);
    void DrawParticles(World& world, const ViewSetup& view, glm::vec3 light);

    std::string contentRoot_;
    Log* log_ = nullptr;
    std::map<unsigned, LitProgram> litPrograms_;
    // The current view's constants for the lit programs.
    struct LitView {
        unsigned serial = 0;
        glm::mat4 viewProj{1}, lightVP{1};
        float normalOffset = 0;
        glm::vec3 sunDir{0}, sunColor{0}, ambSky{0}, ambGround{0}, camPos{0}, fogColor{0};
        glm::vec2 fog{0};
        unsigned features = 0;  // what the view offers every draw: the sun, shadows, fog
        glm::ivec4 viewport{0};  // x, y, width, height in the bound framebuffer
        // Every local light: position and range, linear colour and kind (2 spot), direction and cone.
        std::vector<glm::vec4> lightPos, lightColor, lightDir;
    } litView_;
    static constexpr int kMaxLightsPerDraw = 8;
    GLuint depthProgram_ = 0, skyProgram_ = 0, blitProgram_ = 0;
    int cullState_ = -1;  // what SetFaceCulling last set (-1: unknown)
    GLuint skyVao_ = 0;
    GLuint particleProgram_ = 0, particleVao_ = 0, particleVbo_ = 0;
    GLuint shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = 2048;
    GLuint whiteTex_ = 0;
    // The minimap is rendered into a texture of its own a few times a second and shown every frame.
    // It is drawn into `fbo` and copied into `shown`, the texture the frames sample: a software
    // rasteriser waits for all its queued work before a draw samples a texture it has drawn into,
    // but not for a copy.
    struct MapCache {
        GLuint fbo = 0, color = 0, depth = 0, shown = 0;
        int size = 0;
        double drawnAt = -1;  // the world's real time of the last render
        RenderStats stats;
    } map_;
    static constexpr double kMapInterval = 0.1;
    void DropMap();  // gives the map's frame buffer and texture back
    std::map<int, GpuMesh> primitives_;
    std::map<std::string, std::unique_ptr<GpuMesh>> models_;  // nullptr: failed to load (reported once)
    std::map<std::string, std::pair<GLuint, glm::ivec2>> textures_;
    std::map<const SceneNode*, StaticScenery> statics_;
    RenderStats stats_;
};

}  // namespace ws
