#pragma once
// The OpenGL 3.3 renderer behind the window (private to platform/render: it includes GL). It draws
// the world as the drawing camera sees it: sky, lit and shadowed meshes, fog. Its parts:
//   GpuResources ... meshes, textures, fixed programs, shadow map and render targets
//   StaticBatches .. static scenery merged into a few meshes
//   LitPrograms .... the lit shader's variants and a view's constants
//   ViewPlan ....... what a view draws, its lights and shadow box, the lit pass's draws
//   RenderPasses ... shadow, depth, lit, sky, particles, minimap: submission only
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/render/GL.h"
#include "platform/render/GpuResources.h"
#include "platform/render/LitPrograms.h"
#include "platform/render/RenderPasses.h"
#include "platform/render/StaticBatches.h"
#include "platform/render/ViewPlan.h"

namespace ws {

class World;
class SceneNode;
class Camera;

class Renderer {
public:
    Renderer();
    ~Renderer();
    // Images and models are read under `contentRoot`; what cannot be read is reported to `log`.
    bool Init(const std::string& contentRoot, Log& log, std::string* error);
    Log& log() const { return *log_; }
    // Gives back every GPU object it keeps and makes them again from what the CPU side holds (the
    // content files, the shader text, the sizes): what a lost graphics context needs once it is
    // back. False, with the reason, when they cannot be made.
    bool Rebuild(std::string* error);

    // Draws the world into the bound framebuffer of the given size, from the drawing camera (or a
    // neutral view and a plain sky when there is none). Below a scene scale of 1 the scene is drawn
    // into a smaller target of its own and then stretched over the frame, filtered.
    void DrawWorld(World& world, int width, int height);
    // Draws the world from an explicit view into a viewport of the bound framebuffer.
    void DrawView(World& world, const ViewSetup& view, int x, int y, int width, int height);
    static ViewSetup CameraView(const Camera& cam, float aspect);
    // Draws the world from a view into a picture of its own, width x height, read back as RGBA rows
    // from the top (the bound framebuffer and viewport are left as they were); false when the
    // driver cannot make the target.
    bool DrawPicture(World& world, const ViewSetup& view, int width, int height, std::vector<unsigned char>& rgba);

    // A map: a top-down view of `range` metres around `centre`, with `up` (horizontal) pointing up,
    // drawn into a square in the frame's top-right corner. Returns the square in frame pixels (x, y
    // from the top-left, size).
    struct MapSquare { float x = 0, y = 0, size = 0; };
    struct MapView { Vec3 centre{}; Vec3 up{0, 0, 1}; float range = 60; };
    MapSquare DrawMap(World& world, const MapView& view, int width, int height);

    const RenderStats& stats() const { return stats_; }

    // The share of the frame's width and height the scene is drawn at (1: the frame's own pixels;
    // kept within [0.25, 1]). What is drawn after DrawWorld (the minimap, the UI) keeps full size.
    void SetSceneScale(float scale);
    float sceneScale() const { return sceneScale_; }
    // The scene target's size for a frame of width x height at the current scale.
    glm::ivec2 SceneSize(int width, int height) const;
    // Multisampling of the scene target (as the frame's own, which the window chooses).
    int sceneSamples = 0;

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

    // Builds (once) the lit program for a combination of LitFeature bits; false with the
    // compiler's or linker's message when it does not build.
    bool PrepareLit(unsigned features, std::string* error) { return lit_.For(features, error) != nullptr; }
    // A texture by content path (cached; 0 when it cannot be read) and its size.
    GLuint Texture(const std::string& path, int* w = nullptr, int* h = nullptr) { return gpu_.Texture(path, w, h); }

    // World matrix of a node (the product of local transforms up the chain).
    static glm::mat4 WorldMatrix(const SceneNode& node);

private:
    PassContext Passes();
    void DrawScaled(World& world, const ViewSetup& view, int width, int height);

    Log* log_ = nullptr;
    GpuResources gpu_;
    LitPrograms lit_;
    StaticBatches statics_;
    FaceCulling culling_;
    LitView litView_;
    RenderStats stats_;
    float sceneScale_ = 1;
    // The minimap is rendered a few times a second and shown every frame.
    struct MapState {
        double drawnAt = -1;  // the world's real time of the last render
        RenderStats stats;
    } map_;
    static constexpr double kMapInterval = 0.1;
};

}  // namespace ws
