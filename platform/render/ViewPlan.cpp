// What a view draws and with what light: items, lights, the shadow box, the lit constants.
#include "platform/render/ViewPlan.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/World.h"
#include "platform/render/GpuResources.h"
#include "platform/render/LightSource.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderMaterial.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/StaticBatches.h"
#include "platform/render/StaticMeshes.h"

namespace ws {

// Relies on exactly one of the two pointers being set, as Collector does for its items.
bool RenderItem::castShadows() const { return renderer ? renderer->castShadows : batch->castShadows; }

namespace {

class Collector {
public:
    Collector(const ViewSetup& view, GpuResources& gpu, StaticBatches& statics, ViewItems& out)
        : view_(view), gpu_(gpu), statics_(statics), out_(out) {}

    // Carries the world matrix down the tree. An inactive node cuts off its whole subtree, while a
    // hidden layer or drawing switched off skips only the node's own meshes.
    void Visit(SceneNode& node, const glm::mat4& parent) {
        if (!node.activeSelf() || node.destroyed()) return;
        glm::mat4 m = parent * LocalMatrix(node);
        if (auto* scenery = node.GetComponent<StaticMeshes>(); scenery && scenery->IsActiveAndEnabled()) {
            AddScenery(node, *scenery, m);
            // The subtree is already in the batches and singles; going on to the children would
            // draw it twice.
            return;
        }
        if (node.drawEnabled() && Shows(node.layer())) {
            for (const auto& comp : node.components()) {
                auto* r = dynamic_cast<MeshRenderer*>(comp.get());
                if (!r || !r->IsActiveAndEnabled()) continue;
                const GpuMesh* mesh = gpu_.MeshFor(*r);
                if (!mesh) continue;
                Add({mesh, m, r, nullptr, 0}, r->EffectiveMaterial());
            }
        }
        for (SceneNode* c : node.children()) Visit(*c, m);
    }

private:
    // The & 31 keeps the shift within the mask's 32 bits. With a mask of 5 (binary 101), layers 0
    // and 2 show and layer 1 does not.
    bool Shows(int layer) const { return (view_.cullingMask >> (layer & 31)) & 1u; }

    void AddScenery(SceneNode& node, const StaticMeshes& scenery, const glm::mat4& m) {
        const StaticScenery& s = statics_.For(node, scenery.cellSize, gpu_);
        for (const auto& b : s.batches)
            if (Shows(b->layer)) Add({&b->mesh, m, nullptr, b.get(), 0}, nullptr);
        for (const auto& [ref, relative] : s.singles) {
            const MeshRenderer* r = ref.get();
            // The renderer may have gone since the merge. A single's layer is read now, whereas a
            // batch keeps the layer it was merged with.
            if (!r || !Shows(r->node().layer())) continue;
            if (const GpuMesh* mesh = gpu_.MeshFor(*r)) Add({mesh, m * relative, r, nullptr, 0}, r->EffectiveMaterial());
        }
    }

    void Add(const RenderItem& item, const RenderMaterial* material) {
        RenderItem it = item;
        // Measured to the matrix's origin, not the sphere's centre; for a batch that is the
        // StaticMeshes node's position.
        it.distance = glm::length(glm::vec3(it.model[3]) - ToGlm(view_.position));
        std::tie(it.centre, it.radius) = WorldSphere(it.mesh->centre, it.mesh->radius, it.model);
        // The same limit as in the merge, which keeps see-through parts out of batches, so a
        // batch's null material rightly lands in the opaque list.
        bool clear = material && material->color.a < 0.999f;
        (clear ? out_.transparent : out_.opaque).push_back(it);
    }

    const ViewSetup& view_;
    GpuResources& gpu_;
    StaticBatches& statics_;
    ViewItems& out_;
};

}  // namespace

void CollectItems(World& world, const ViewSetup& view, GpuResources& gpu, StaticBatches& statics, ViewItems& out) {
    // Items are appended; `out` is not cleared here.
    Collector c(view, gpu, statics, out);
    for (SceneNode* root : world.roots()) c.Visit(*root, glm::mat4(1));
}

SceneLights FindLights(World& world) {
    SceneLights out;
    for (LightSource* l : world.FindAll<LightSource>()) {
        if (l->type == LightType::Directional) {
            // The first directional light is taken even at intensity 0, so users of the sun check
            // its intensity themselves. Among equals the first one found stays.
            if (!out.sun || l->intensity > out.sun->intensity) out.sun = l;
        } else if (l->intensity > 0) {
            out.locals.push_back(l);
        }
    }
    return out;
}

ShadowBox PlaceShadowBox(const SceneLights& lights, const RenderSettings& env, const ViewSetup& view, int shadowSize) {
    ShadowBox box;
    const LightSource* sun = lights.sun;
    if (!sun || !sun->shadows || sun->intensity <= 0 || !view.shadows) return box;
    const glm::vec3 sunDir = glm::normalize(ToGlm(sun->node().forward()));
    // With a shadowDistance of 60 the radius is 30, the centre lies 24 ahead of the camera and the
    // sun's eye 90 back from it; the depth range then runs from 0.1 to 180.
    float radius = std::max(5.0f, env.shadowDistance * 0.5f);
    glm::vec3 centre = ToGlm(view.position) + ToGlm(view.forward) * radius * 0.8f;
    // lookAt needs an up vector that is not parallel to its direction, so a nearly vertical sun
    // uses z instead.
    glm::vec3 up = std::fabs(sunDir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 lv = glm::lookAtLH(centre - sunDir * radius * 3.0f, centre, up);
    // Snap the centre to whole shadow texels so shadows do not shimmer as the camera moves.
    glm::vec4 o = lv * glm::vec4(0, 0, 0, 1);
    float texel = 2 * radius / static_cast<float>(shadowSize);
    // The world origin is moved onto the texel grid in light space: with a texel of 0.5, o.x = 3.7
    // leaves 0.2 and shifts to 3.5. Depth needs no snapping.
    glm::vec3 snap(std::fmod(o.x, texel), std::fmod(o.y, texel), 0);
    lv = glm::translate(glm::mat4(1), -snap) * lv;
    // The NO variant gives depths from -1 to 1, OpenGL's default clip range.
    box.lightVP = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.1f, radius * 6.0f) * lv;
    box.on = true;
    box.texelWorld = 2 * std::max(5.0f, env.shadowDistance * 0.5f) / static_cast<float>(shadowSize);
    return box;
}

void MarkDepthInLit(std::vector<RenderItem>& opaque, const ViewSetup& view, int height, float minRadius) {
    // With a 90 degree field of view proj[1][1] is 1, so 1080 pixels of height give 540 per unit.
    // A radius of 0.1 at distance 50 is then 54 / 50, about 1.1 pixels.
    const float pixelsPerUnit = view.proj[1][1] * static_cast<float>(height) * 0.5f;  // at unit distance in perspective
    // A perspective matrix has 0 here. In an orthographic view size does not shrink with distance,
    // so distance is left out of the test.
    const bool ortho = view.proj[3][3] == 1.0f;
    for (RenderItem& it : opaque) {
        if (ortho) {
            it.depthInLit = it.radius * pixelsPerUnit < minRadius;
        } else {
            const float distance = glm::length(it.centre - ToGlm(view.position));  // a sphere holding the camera stays
            // Multiplying minRadius by the distance instead of dividing by it avoids a division by
            // zero.
            it.depthInLit = distance > it.radius && it.radius * pixelsPerUnit < minRadius * distance;
        }
    }
}

void FillLitView(LitView& lv, const SceneLights& lights, const RenderSettings& env, const ViewSetup& view,
                 const ShadowBox& shadow, glm::ivec4 viewport) {
    const LightSource* sun = lights.sun;
    ++lv.serial;
    lv.viewProj = view.proj * view.view;
    lv.viewport = viewport;
    lv.lightVP = shadow.lightVP;
    lv.normalOffset = 1.5f * (shadow.on ? shadow.texelWorld : 0.0f);
    // Without a sun this direction is only a fallback: the colour is black and kSun stays unset.
    lv.sunDir = sun ? glm::normalize(ToGlm(sun->node().forward())) : glm::vec3(0.3f, -0.8f, 0.4f);
    // Intensity is applied before Linear squares the colour, so an intensity of 2 gives four times
    // the linear light. The ambient terms work alike, while a local light is scaled after squaring
    // and only doubles.
    lv.sunColor = Linear(sun ? ToGlm(sun->color) * std::max(0.0f, sun->intensity) : glm::vec3(0));
    lv.ambSky = Linear(ToGlm(env.ambientColor) * env.ambientIntensity);
    lv.ambGround = Linear(ToGlm(env.groundColor) * env.ambientIntensity);
    lv.camPos = ToGlm(view.position);
    lv.fogColor = Linear(ToGlm(env.fogColor));
    lv.fog = {env.fogStart, env.fogEnd};
    lv.features = (sun ? kSun : 0u) | (shadow.on ? kShadows : 0u) | (env.fog && view.fog ? kFog : 0u);
    // Three parallel lists: one index means the same light in each, so they are cleared and filled
    // together.
    lv.lightPos.clear();
    lv.lightColor.clear();
    lv.lightDir.clear();
    for (const LightSource* l : lights.locals) {
        Vec3 pos = l->node().position();
        Vec3 dir = l->node().forward();
        // The spot angle is the full cone, hence the half: 60 degrees gives cos 30, about 0.866.
        float cosCut = std::cos(glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f));
        lv.lightPos.emplace_back(pos.x, pos.y, pos.z, std::max(0.01f, l->range));
        // Local lights are given in linear light already: intensity scales a gamma-free colour.
        glm::vec3 c = Linear(ToGlm(l->color)) * l->intensity;
        // The fourth component tells the kinds apart, 2 for a spot and 1 otherwise. Direction and
        // cone are stored for both, which keeps the lists aligned.
        lv.lightColor.emplace_back(c, l->type == LightType::Spot ? 2.0f : 1.0f);
        lv.lightDir.emplace_back(dir.x, dir.y, dir.z, cosCut);
    }
}

}  // namespace ws
