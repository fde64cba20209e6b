// The lit pass's plan: each visible item's program variant and local lights, draws split around
// the lights' rectangles, and the order the draws go in.
#include <algorithm>
#include <tuple>

#include "platform/render/GpuResources.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderMaterial.h"
#include "platform/render/StaticBatches.h"
#include "platform/render/ViewPlan.h"

namespace ws {

namespace {

// An item's draw before the lights' split: its look, its variant, the lights that reach it.
LitDraw Describe(const RenderItem& it, const LitView& view, GpuResources& gpu, const std::array<glm::vec4, 6>& shadowPlanes) {
    const glm::vec3& c = it.centre;
    const float r = it.radius;
    LitDraw d{&it, nullptr, 0, view.features, 0, 0, {}, {}};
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
        if (d.material && !d.material->texture.empty()) d.texture = gpu.Texture(d.material->texture.path);
        if (d.material && d.material->water && !unlit) d.features |= kWater;
    }
    if (unlit) d.features |= kUnlit;
    if (!receive) d.features &= ~kShadows;
    if (smooth > 0) d.features |= kSpecular;
    if (d.texture) d.features |= kTextured;
    for (std::size_t i = 0; i < view.lightPos.size() && d.lightCount < kMaxLightsPerDraw; ++i) {
        const glm::vec4& l = view.lightPos[i];
        if (glm::length(glm::vec3(l) - c) < r + l.w) d.lights[static_cast<std::size_t>(d.lightCount++)] = static_cast<std::uint8_t>(i);
    }
    // What cannot change a draw's pixels is left out of its program: fog for a draw nearer than
    // where the fog starts, shadows for one outside the shadow map's box (its surfaces are looked
    // up a little off along their normals, hence the margin).
    if (glm::length(c - view.camPos) + r <= view.fog.x) d.features &= ~kFog;
    if ((d.features & kShadows) && OutsideFrustum(shadowPlanes, c, r + view.normalOffset)) d.features &= ~kShadows;
    return d;
}

// Local lights reach only the pixels inside their spheres. Where those cover a part of the draw on
// screen, the draw is split by scissor: the lit variant inside the lights' rectangle, the variant
// without local lights in the bands around it. Outside a light's sphere it adds nothing, so the
// picture is the same; the pixels around pay for no light loop.
void AddLitDraw(LitDraw d, const LitView& view, bool splitByLights, std::vector<LitDraw>& draws) {
    PixelRect lit;
    for (int i = 0; i < d.lightCount; ++i) {
        const glm::vec4& l = view.lightPos[d.lights[static_cast<std::size_t>(i)]];
        lit = lit.Join(SphereOnScreen(glm::vec3(l), l.w, view.viewProj, view.viewport));
    }
    const PixelRect whole = SphereOnScreen(d.item->centre, d.item->radius, view.viewProj, view.viewport);
    lit = lit.Meet(whole);
    LitDraw plain = d;
    plain.lightCount = 0;
    plain.features = CanonicalFeatures(d.features);
    d.features = CanonicalFeatures(d.features | kLights | LightCount(d.lightCount));
    if (lit.Empty()) {
        draws.push_back(plain);
        return;
    }
    if (!splitByLights || lit.Contains(whole) || 4 * lit.Area() > 3 * whole.Area()) {
        draws.push_back(d);
        return;
    }
    const PixelRect bands[4] = {{whole.x0, lit.y1, whole.x1, whole.y1},
                                {whole.x0, whole.y0, whole.x1, lit.y0},
                                {whole.x0, lit.y0, lit.x0, lit.y1},
                                {lit.x1, lit.y0, whole.x1, lit.y1}};
    // Each band shades the draw's vertices again (on the calling thread): split only where the
    // pixels spared outweigh that, as for the ground's few large triangles.
    const long long extra = std::count_if(std::begin(bands), std::end(bands), [](const PixelRect& b) { return !b.Empty(); });
    if (whole.Area() - lit.Area() < 16 * extra * d.item->mesh->count) {
        draws.push_back(d);
        return;
    }
    d.scissor = lit;
    draws.push_back(d);
    for (const PixelRect& band : bands) {
        if (band.Empty()) continue;
        plain.scissor = band;
        draws.push_back(plain);
    }
}

}  // namespace

std::vector<LitDraw> PlanLitDraws(const std::vector<RenderItem>& items, const LitView& view, GpuResources& gpu,
                                  const LitPlanOptions& options, int& culled) {
    const auto planes = FrustumPlanes(view.viewProj);
    const auto shadowPlanes = FrustumPlanes(view.lightVP);
    std::vector<LitDraw> draws;
    draws.reserve(items.size());
    for (const RenderItem& it : items) {
        if (OutsideFrustum(planes, it.centre, it.radius)) {
            ++culled;
            continue;
        }
        LitDraw d = Describe(it, view, gpu, shadowPlanes);
        if (d.lightCount == 0) {
            d.features = CanonicalFeatures(d.features);
            draws.push_back(d);
        } else {
            AddLitDraw(d, view, options.splitByLights, draws);
        }
    }
    // After the depth pass the order of opaque draws does not change the picture: group them by
    // program, those that sample no texture first. A software rasteriser finishes all its queued
    // work before a program that samples a texture it has drawn into (the shadow map) is bound; by
    // then it has had the depth pass and the plain draws to work on. See-through draws keep their
    // far-to-near order.
    if (options.byProgram) {
        // Within a program, the draws that write their own depth come together: a change of the
        // depth mask is a change of the rasteriser's shading state.
        auto key = [](const LitDraw& d) { return std::tuple((d.features & (kTextured | kShadows)) != 0, d.features, d.item->depthInLit); };
        std::stable_sort(draws.begin(), draws.end(), [&](const LitDraw& a, const LitDraw& b) { return key(a) < key(b); });
    }
    return draws;
}

}  // namespace ws
