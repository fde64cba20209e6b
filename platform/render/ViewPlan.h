#pragma once
// Planning a view before anything is submitted: what it draws (the visible items, opaque and
// see-through), its lights and the shadow map's box, the lit constants, and for the lit pass each
// draw's program variant, local lights and scissor. The passes (RenderPasses.h) only submit.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Math.h"
#include "platform/render/Culling.h"
#include "platform/render/LitPrograms.h"

namespace ws {

class World;
class SceneNode;
class LightSource;
class MeshRenderer;
class RenderMaterial;
class RenderSettings;
class GpuResources;
class StaticBatches;
struct GpuMesh;
struct Batch;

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

// What is drawn: a mesh renderer's mesh or a merged batch, at a world matrix.
struct RenderItem {
    const GpuMesh* mesh;
    glm::mat4 model;
    const MeshRenderer* renderer;  // nullptr for a batch
    const Batch* batch;            // nullptr for a mesh renderer
    float distance;
    glm::vec3 centre{0};  // the mesh's bounding sphere in world space (every pass culls by it)
    float radius = 0;
    bool depthInLit = false;  // left out of the depth pass: it writes its depth as the lit pass draws it
    bool castShadows() const;
};

struct ViewItems {
    std::vector<RenderItem> opaque, transparent;
};

// Every mesh the view's culling mask lets through, in the scene's order; static scenery merged.
void CollectItems(World& world, const ViewSetup& view, GpuResources& gpu, StaticBatches& statics, ViewItems& out);

// The sun (the brightest active directional light) and the local lights that give light.
struct SceneLights {
    LightSource* sun = nullptr;
    std::vector<LightSource*> locals;
};
SceneLights FindLights(World& world);

// The box the shadow map covers, in front of the camera, seen from the sun.
struct ShadowBox {
    bool on = false;
    glm::mat4 lightVP{1};
    float texelWorld = 0;  // a shadow map texel's size in metres
};
ShadowBox PlaceShadowBox(const SceneLights& lights, const RenderSettings& env, const ViewSetup& view, int shadowSize);

// Opaque items too small on screen for the depth pass (their sphere's radius under `minRadius`
// pixels) are marked to write their depth in the lit pass.
void MarkDepthInLit(std::vector<RenderItem>& opaque, const ViewSetup& view, int height, float minRadius);

// The view's constants for the lit programs.
void FillLitView(LitView& lv, const SceneLights& lights, const RenderSettings& env, const ViewSetup& view,
                 const ShadowBox& shadow, glm::ivec4 viewport);

// Linear light from a colour as written (the lit shader's colour curve undone).
inline glm::vec3 Linear(glm::vec3 c) { return c * c; }
inline glm::vec3 ToGlm(Vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(Color c) { return {c.r, c.g, c.b}; }

// One draw of the lit pass: an item with its variant, its material and texture, the local lights
// that reach it and, when the draw is split around the lights, the scissor it keeps to.
struct LitDraw {
    const RenderItem* item;
    const RenderMaterial* material;
    GLuint texture;
    unsigned features;
    float smooth;
    int lightCount;
    std::array<std::uint8_t, kMaxLightsPerDraw> lights;
    PixelRect scissor;  // empty: the whole view
};

struct LitPlanOptions {
    bool splitByLights = true;  // split draws that local lights reach only in part
    bool byProgram = true;      // group by program (opaque draws after the depth pass)
};
// The lit pass's draws for the items inside the view (culled ones counted in `culled`).
std::vector<LitDraw> PlanLitDraws(const std::vector<RenderItem>& items, const LitView& view, GpuResources& gpu,
                                  const LitPlanOptions& options, int& culled);

}  // namespace ws
