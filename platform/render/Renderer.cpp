// The renderer: a view planned (ViewPlan), then drawn pass by pass (RenderPasses), with what it
// keeps on the GPU in GpuResources, LitPrograms and StaticBatches.
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/LightSource.h"
#include "platform/render/RenderSettings.h"

namespace ws {

Renderer::Renderer() = default;

Renderer::~Renderer() {
    statics_.Release();
    lit_.Release();
    gpu_.Release();
}

bool Renderer::Init(const std::string& contentRoot, Log& log, std::string* error) {
    // Kept as a pointer, so the log must outlive the renderer; Rebuild and log() dereference it
    // and need Init to have run first.
    log_ = &log;
    lit_.SetLog(log);
    if (!gpu_.Init(contentRoot, log, error)) return false;
    // The lit program with every feature checks the shared text; the others are built on first use.
    return lit_.For(kTextured | kSun | kSpecular | kShadows | kLights | kFog, error) != nullptr;
}

bool Renderer::Rebuild(std::string* error) {
    const std::string contentRoot = gpu_.contentRoot();
    statics_.Release();
    lit_.Release();
    gpu_.Release();
    map_ = {};  // the minimap's picture went with its target
    return Init(contentRoot, *log_, error);
}

glm::mat4 Renderer::WorldMatrix(const SceneNode& node) {
    // Each parent is multiplied on the left, so a point passes through the node's own transform
    // first and the root's last.
    glm::mat4 m = LocalMatrix(node);
    for (const SceneNode* p = node.parent(); p; p = p->parent()) m = LocalMatrix(*p) * m;
    return m;
}

ViewSetup Renderer::CameraView(const Camera& cam, float aspect) {
    ViewSetup v;
    const SceneNode& n = cam.node();
    v.position = n.position();
    Quat q = n.rotation();
    v.forward = q * Vec3::Forward();
    Vec3 up = q * Vec3::Up();
    v.view = glm::lookAtLH(ToGlm(v.position), ToGlm(v.position + v.forward), ToGlm(up));
    // The planes and the angle are kept off values that would break the projection: near 0.3 with
    // far 0.2 gives a far plane at 0.4.
    float nearClip = std::max(0.01f, cam.nearClipPlane);
    float farClip = std::max(nearClip + 0.1f, cam.farClipPlane);
    float fov = std::clamp(cam.fieldOfView, 1.0f, 179.0f);
    v.proj = glm::perspectiveLH_NO(glm::radians(fov), std::max(aspect, 0.01f), nearClip, farClip);
    v.farClip = farClip;
    v.cullingMask = cam.cullingMask.bits;
    return v;
}

PassContext Renderer::Passes() { return PassContext{gpu_, lit_, stats_, culling_, flushEvery}; }

// A NaN would pass through clamp unchanged, so anything not finite becomes full scale first.
void Renderer::SetSceneScale(float scale) { sceneScale_ = std::clamp(std::isfinite(scale) ? scale : 1.0f, 0.25f, 1.0f); }

glm::ivec2 Renderer::SceneSize(int width, int height) const {
    if (sceneScale_ >= 1) return {width, height};
    // Rounded to the nearest pixel but never to none: at scale 0.25 a side of 720 becomes 180 and
    // a side of 1 stays 1.
    auto side = [this](int px) { return std::max(1, static_cast<int>(std::lround(static_cast<float>(px) * sceneScale_))); };
    return {side(width), side(height)};
}

void Renderer::DrawWorld(World& world, int width, int height) {
    // Drawing adds to these figures, so they restart here once a frame; DrawMap adds its share
    // afterwards and would lose it if it ran first.
    stats_ = {};
    statics_.DropExpired();
    ViewSetup view;
    float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    if (Camera* cam = Camera::Drawing(world)) {
        view = CameraView(*cam, aspect);
    } else {
        view.position = {0, 2, -10};
        view.view = glm::lookAtLH(ToGlm(view.position), glm::vec3(0, 1, 0), glm::vec3(0, 1, 0));
        view.proj = glm::perspectiveLH_NO(glm::radians(60.0f), aspect, 0.3f, 1000.0f);
        view.forward = Vec3{0, -1, 10}.Normalized();
    }
    const glm::ivec2 scene = SceneSize(width, height);
    // Sizes are compared, not the scale, so a scale that rounds to the full size skips the extra
    // target.
    if (scene.x == width && scene.y == height) {
        DrawView(world, view, 0, 0, width, height);
    } else {
        DrawScaled(world, view, width, height);
    }
}

void Renderer::DrawScaled(World& world, const ViewSetup& view, int width, int height) {
    const glm::ivec2 size = SceneSize(width, height);
    GLint frame = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frame);
    RenderTarget& target = gpu_.sceneTarget;
    if (!target.Ensure(size.x, size.y, sceneSamples, true)) log_->Diag("the scene's render target is incomplete");
    glBindFramebuffer(GL_FRAMEBUFFER, target.DrawFbo());
    // The view still has the frame's aspect, not the target's rounded one, so stretching gives the
    // right proportions back.
    DrawView(world, view, 0, 0, size.x, size.y);
    // Multisampled drawing has to be resolved before target.color is sampled below.
    target.Resolve();
    // Stretched over the whole frame, filtered: the texture samples linearly.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(frame));
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    DrawTextureOverViewport(gpu_, target.color);
    glEnable(GL_DEPTH_TEST);
    ++stats_.drawCalls;
    ++stats_.triangles;
}

void Renderer::DrawView(World& world, const ViewSetup& view, int x, int y, int width, int height) {
    // Lives to the end of the function because env may refer to it.
    RenderSettings defaults;
    const RenderSettings* found = world.FindFirst<RenderSettings>();
    const RenderSettings& env = found ? *found : defaults;
    const SceneLights lights = FindLights(world);
    ViewItems items;
    CollectItems(world, view, gpu_, statics_, items);
    const ShadowBox shadow = PlaceShadowBox(lights, env, view, GpuResources::kShadowSize);

    PassContext ctx = Passes();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    culling_.Reset();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    // Nearest first: the depth passes then reject what lies behind at once.
    std::sort(items.opaque.begin(), items.opaque.end(), [](const RenderItem& a, const RenderItem& b) { return a.distance < b.distance; });
    if (shadow.on) DrawShadowPass(ctx, items.opaque, shadow);

    // Set only now, since the shadow pass renders into a map with a size of its own.
    glViewport(x, y, width, height);
    // glClear ignores the viewport; the scissor box confines it, so a view in part of the
    // framebuffer leaves the rest alone.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
    const glm::mat4 viewProj = view.proj * view.view;
    // glClear obeys the depth mask: with writing left off, the old depth values would stay.
    glDepthMask(GL_TRUE);
    glClearColor(env.horizonColor.r, env.horizonColor.g, env.horizonColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    // Comes before both passes that rely on it: marked items are skipped by the depth pass and
    // write their depth in the lit pass.
    MarkDepthInLit(items.opaque, view, height, depthPassMinRadius);
    DrawDepthPass(ctx, items.opaque, viewProj);
    // The lit pass draws the same surfaces again at the depth already stored, which GL_LESS would
    // reject.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);

    FillLitView(litView_, lights, env, view, shadow, {x, y, width, height});
    // Wrapped every hour because a float loses its fine steps as it grows: 7250 seconds becomes
    // 50.
    litView_.time = static_cast<float>(std::fmod(world.time().unscaledTime, 3600.0));
    stats_.lights = static_cast<int>(lights.locals.size()) + (lights.sun ? 1 : 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, gpu_.shadowTex);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gpu_.whiteTex);
    DrawLitPass(ctx, PlanLitDraws(items.opaque, litView_, gpu_, {splitByLights, true}, stats_.culled), litView_);
    // Two-sided turns culling off, so the sky and the particle quads are not dropped for their
    // winding.
    culling_.Set(true, false);

    // The sky and the particles take the sun's colour as written, not in linear light.
    const glm::vec3 sunDir = litView_.sunDir;
    const glm::vec3 sunColor = lights.sun ? ToGlm(lights.sun->color) * std::max(0.0f, lights.sun->intensity) : glm::vec3(0);
    if (view.sky) DrawSky(ctx, env, viewProj, sunDir, sunColor, lights.sun != nullptr);
    const glm::vec3 amb = ToGlm(env.ambientColor) * env.ambientIntensity;
    // Ambient plus four fifths of the sun, capped at 1.2 a channel: ambient 0.25 with a white sun
    // of intensity 1 gives 1.05, with intensity 2 the cap.
    DrawParticles(ctx, world, env, view, glm::min(amb + sunColor * (lights.sun ? 0.8f : 0.0f), glm::vec3(1.2f)));
    if (!items.transparent.empty()) {
        // See-through items far to near, blended over what is behind them.
        std::sort(items.transparent.begin(), items.transparent.end(),
                  [](const RenderItem& a, const RenderItem& b) { return a.distance > b.distance; });
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Set again because DrawParticles leaves depth writing on when it has drawn something.
        glDepthMask(GL_FALSE);
        DrawLitPass(ctx, PlanLitDraws(items.transparent, litView_, gpu_, {splitByLights, false}, stats_.culled), litView_);
        culling_.Set(true, false);
        glDisable(GL_BLEND);
    }
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glUseProgram(0);
}

}  // namespace ws
