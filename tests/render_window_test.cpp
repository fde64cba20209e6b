// Tests that open the real window (the test command runs them under xvfb-run). Without a display
// they skip, saying why.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "app/Backends.h"
#include "imgui.h"
#include "platform/core/Engine.h"
#include "platform/physics/ParticleEmitter.h"
#include "platform/render/Camera.h"
#include "platform/render/LightSource.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveModels.h"
#include "platform/render/RenderMaterial.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneQuality.h"
#include "platform/ui/OnScreenHoldButton.h"
#include "platform/ui/OnScreenPedal.h"
#include "platform/ui/OnScreenSteering.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "platform/wayfinding/MinimapMarker.h"
#include "platform/wayfinding/MinimapView.h"
#include "platform/window/Window.h"
#include "platform/window/WindowLoop.h"
#include "tests/TestUtil.h"

using namespace ws;

namespace {

struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    // Mean colour of a square of `r` pixels around (x, y), y counted from the top.
    Color Around(float x, float y, int r = 4) const {
        double s[3] = {0, 0, 0};
        long n = 0;
        for (int yy = static_cast<int>(y) - r; yy <= static_cast<int>(y) + r; ++yy)
            for (int xx = static_cast<int>(x) - r; xx <= static_cast<int>(x) + r; ++xx) {
                if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
                const unsigned char* p = &px[(static_cast<size_t>(yy) * static_cast<size_t>(w) + static_cast<size_t>(xx)) * 4];
                for (int c = 0; c < 3; ++c) s[c] += p[c];
                ++n;
            }
        if (!n) return {0, 0, 0, 0};
        return {static_cast<float>(s[0] / n / 255), static_cast<float>(s[1] / n / 255), static_cast<float>(s[2] / n / 255), 1};
    }
};

Image Load(const std::string& path) {
    Image im;
    int n = 0;
    unsigned char* p = stbi_load(path.c_str(), &im.w, &im.h, &n, 4);
    if (p) {
        im.px.assign(p, p + static_cast<size_t>(im.w) * static_cast<size_t>(im.h) * 4);
        stbi_image_free(p);
    }
    return im;
}

float Luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
bool Reddish(Color c) { return c.r > 0.45f && c.g < 0.3f && c.b < 0.3f; }
bool Bluish(Color c) { return c.b > 0.5f && c.r < 0.35f && c.g < 0.45f; }
::testing::AssertionResult Is(bool ok, const char* what, Color c) {
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << what << ", got (" << c.r << ", " << c.g << ", " << c.b << ")";
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no DISPLAY set: the window tests run under xvfb-run";
        WindowOptions o;
        o.vsync = false;
        std::string error;
        opened = OpenGameWindow(world, o, false, &error);
        ASSERT_TRUE(opened) << error;
        window = opened->window.get();
    }
    void TearDown() override {
        window = nullptr;
        opened.reset();
    }

    Image Shot(const std::string& name) {
        std::string path = (dir / name).string();
        EXPECT_TRUE(window->SaveScreenshot(path));
        return Load(path);
    }

    Camera& CameraAt(Vec3 pos, Vec3 target, float depth = 0) {
        SceneNode& n = world.CreateNode("Camera" + std::to_string(++cameras_));
        n.SetPosition(pos);
        n.LookAt(target);
        auto& c = n.AddComponent<Camera>();
        c.depth = depth;
        return c;
    }

    // A point light (or a spot, aimed by the node's rotation) of the given colour, reach and strength.
    LightSource& LampAt(const std::string& name, Vec3 pos, Color color, float range, float intensity, LightType type = LightType::Point) {
        SceneNode& n = world.CreateNode(name);
        n.SetPosition(pos);
        auto& light = n.AddComponent<LightSource>();
        light.type = type;
        light.color = color;
        light.range = range;
        light.intensity = intensity;
        return light;
    }

    // Where a world point lands in the frame (pixels, y from the top), for the given camera.
    glm::vec2 Project(const Camera& cam, Vec3 p) const {
        const SceneNode& n = cam.node();
        Vec3 e = n.position(), f = n.forward(), u = n.up();
        glm::mat4 view = glm::lookAtLH(glm::vec3(e.x, e.y, e.z), glm::vec3(e.x + f.x, e.y + f.y, e.z + f.z), glm::vec3(u.x, u.y, u.z));
        float aspect = static_cast<float>(window->frameWidth()) / static_cast<float>(window->frameHeight());
        glm::mat4 proj = glm::perspectiveLH_NO(glm::radians(cam.fieldOfView), aspect, cam.nearClipPlane, cam.farClipPlane);
        glm::vec4 c = proj * view * glm::vec4(p.x, p.y, p.z, 1);
        glm::vec2 ndc(c.x / c.w, c.y / c.w);
        return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(window->frameWidth()),
                (0.5f - ndc.y * 0.5f) * static_cast<float>(window->frameHeight())};
    }
    Color At(const Image& im, const Camera& cam, Vec3 p) const {
        glm::vec2 s = Project(cam, p);
        return im.Around(s.x, s.y);
    }

    void PushKey(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }

    World world;
    std::unique_ptr<GameWindow> opened;
    Window* window = nullptr;
    wstest::TempDir dir;

private:
    int cameras_ = 0;
};

}  // namespace

// Sky above, lit ground below, a red box on the left, an unlit blue box on the right, and a floating
// slab whose shadow from an overhead sun darkens the ground under it. Switching a node's drawing off
// or deactivating it removes it from the picture.
TEST_F(WindowTest, KnownSceneShowsSkyGroundBoxesAndShadowWhereExpected) {
    BuildGroundAndSun(world, 200, {0.6f, 0.6f, 0.6f, 1});
    world.Find("Environment/Sun")->SetEulerAngles({60, 0, 0});  // from behind the camera, high
    world.FindFirst<RenderSettings>()->fog = false;
    SceneNode& props = world.CreateNode("Props");
    SceneNode& red = AddPart(props, "Red", PrimitiveMesh::Box, {-2.5f, 1, 8}, {1.6f, 2, 1.6f}, {0.9f, 0.08f, 0.08f, 1});
    SceneNode& blue = AddPart(props, "Blue", PrimitiveMesh::Box, {2.5f, 1, 8}, {1.6f, 2, 1.6f}, {0.1f, 0.2f, 0.9f, 1});
    blue.GetComponent<RenderMaterial>()->unlit = true;
    AddPart(props, "Slab", PrimitiveMesh::Box, {0, 2.5f, 2}, {2.5f, 0.2f, 2.5f}, {0.5f, 0.5f, 0.5f, 1});
    Camera& cam = CameraAt({0, 5, -5}, {0, 0, 5});
    world.RunFrames(3);

    Image im = Shot("scene.png");
    ASSERT_EQ(im.w, window->frameWidth());
    ASSERT_EQ(im.h, window->frameHeight());
    Color sky = im.Around(static_cast<float>(im.w) / 2, 6);
    EXPECT_TRUE(Is(sky.b > sky.r && sky.b > 0.5f, "a blue sky at the top", sky));
    EXPECT_TRUE(Is(Reddish(At(im, cam, {-2.5f, 1.2f, 7.2f})), "the red box", At(im, cam, {-2.5f, 1.2f, 7.2f})));
    EXPECT_TRUE(Is(Bluish(At(im, cam, {2.5f, 1.2f, 7.2f})), "the blue box", At(im, cam, {2.5f, 1.2f, 7.2f})));
    // The slab's shadow (2.5 m up, sun 60 degrees high: 1.44 m further on) against open ground beside it.
    Color shade = At(im, cam, {0, 0, 3.44f});
    Color lit = At(im, cam, {3.5f, 0, 3.44f});
    EXPECT_LT(Luma(shade), 0.7f * Luma(lit)) << "the slab's shadow should darken the ground";

    red.SetDrawEnabled(false);
    blue.SetActive(false);
    world.RunFrames(1);
    Image after = Shot("after.png");
    EXPECT_FALSE(Reddish(At(after, cam, {-2.5f, 1.2f, 7.2f}))) << "a node with drawing off is not drawn";
    EXPECT_FALSE(Bluish(At(after, cam, {2.5f, 1.2f, 7.2f}))) << "an inactive node is not drawn";

    // Frames that are not drawn leave the last frame drawn to be read.
    red.SetDrawEnabled(true);
    window->SetDrawing(false);
    world.RunFrames(2);
    Image held = Shot("held.png");
    EXPECT_FALSE(Reddish(At(held, cam, {-2.5f, 1.2f, 7.2f}))) << "the screenshot is the last frame drawn";
    Color heldSky = held.Around(static_cast<float>(held.w) / 2, 6);
    EXPECT_TRUE(Is(Luma(heldSky) > 0.3f, "the sky of the last frame drawn", heldSky));
    window->SetDrawing(true);
}

// The active, enabled camera with the highest depth draws; switching by activation and by disabling.
TEST_F(WindowTest, HighestActiveCameraDraws) {
    BuildGroundAndSun(world);
    SceneNode& walls = world.CreateNode("Walls");
    SceneNode& redWall = AddPart(walls, "Red", PrimitiveMesh::Box, {0, 5, 20}, {60, 60, 1}, {1, 0, 0, 1});
    redWall.GetComponent<RenderMaterial>()->unlit = true;
    SceneNode& blueWall = AddPart(walls, "Blue", PrimitiveMesh::Box, {0, 5, -20}, {60, 60, 1}, {0, 0, 1, 1});
    blueWall.GetComponent<RenderMaterial>()->unlit = true;
    Camera& front = CameraAt({0, 5, 0}, {0, 5, 10}, 0);
    Camera& back = CameraAt({0, 5, 0}, {0, 5, -10}, 1);
    auto centre = [&](const char* name) {
        world.RunFrames(1);
        Image im = Shot(name);
        return im.Around(static_cast<float>(im.w) / 2, static_cast<float>(im.h) / 2);
    };
    EXPECT_TRUE(Is(Bluish(centre("a.png")), "the deeper camera (blue wall)", centre("a.png")));
    back.node().SetActive(false);
    EXPECT_TRUE(Is(Reddish(centre("b.png")), "the remaining camera (red wall)", centre("b.png")));
    back.node().SetActive(true);
    back.SetEnabled(false);
    EXPECT_TRUE(Is(Reddish(centre("c.png")), "a disabled camera does not draw", centre("c.png")));
    back.SetEnabled(true);
    front.depth = 5;
    EXPECT_TRUE(Is(Reddish(centre("d.png")), "raising depth takes over", centre("d.png")));
}

// Keys from the window reach the keyboard source and the keyboard map's axes.
TEST_F(WindowTest, KeyboardEventsDriveKeysAndMappedAxes) {
    // Other tests' windows on the same display take the focus, and losing focus lets go of every key
    // (as it should for a player): keep window events out of this test.
    SDL_EventState(SDL_WINDOWEVENT, SDL_IGNORE);
    PushKey(SDLK_w, true);
    world.RunFrames(1);
    EXPECT_TRUE(world.input().GetKeyDown(Key::W));
    EXPECT_EQ(world.input().GetAxis("Vertical"), 1.0f);
    PushKey(SDLK_LEFT, true);
    world.RunFrames(1);
    EXPECT_EQ(world.input().GetAxis("Horizontal"), -1.0f);
    EXPECT_FALSE(world.input().GetKeyDown(Key::W)) << "down is for one frame only";
    PushKey(SDLK_w, false);
    PushKey(SDLK_LEFT, false);
    world.RunFrames(1);
    EXPECT_TRUE(world.input().GetKeyUp(Key::W));
    EXPECT_EQ(world.input().GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(world.input().GetAxis("Horizontal"), 0.0f);
    // A press and release before the frame combines input still counts as a press.
    PushKey(SDLK_RSHIFT, true);
    PushKey(SDLK_RSHIFT, false);
    world.RunFrames(1);
    EXPECT_TRUE(world.input().GetKeyDown(Key::RightShift));
    EXPECT_FALSE(world.input().GetKey(Key::RightShift));
    // Machine axes from the data file.
    PushKey(SDLK_r, true);
    world.RunFrames(1);
    EXPECT_EQ(world.input().GetAxis("ExcvatorArm"), 1.0f);
    PushKey(SDLK_r, false);
    // F3 toggles the frame-time overlay.
    EXPECT_FALSE(window->frameOverlay());
    PushKey(SDLK_F3, true);
    PushKey(SDLK_F3, false);
    world.RunFrames(1);
    EXPECT_TRUE(window->frameOverlay());
}

TEST_F(WindowTest, ScreenshotErrorsAreReported) {
    LogCapture log{world};
    EXPECT_FALSE(window->SaveScreenshot((dir / "x.png").string())) << "nothing drawn yet";
    world.RunFrames(1);
    EXPECT_FALSE(window->SaveScreenshot((dir / "missing-dir" / "x.png").string()));
    EXPECT_TRUE(window->SaveScreenshot((dir / "ok.png").string()));
    EXPECT_GE(log.diagnostics().size(), 2u);
}


namespace {
// Dirt falling from the bucket and the minimap following the excavator, when those parts are built in.
void AddSandboxExtras(World& world) {
    SceneNode& bucket = *world.Find("Excavator/Body/Boom/Stick/Bucket");
    SceneNode& dirt = world.CreateNode("Dirt", &bucket);
    dirt.SetLocalPosition({0, -0.3f, 0.5f});
    dirt.SetEulerAngles({90, 0, 0});
    auto& em = dirt.AddComponent<ParticleEmitter>();
    em.rate = 90;
    em.speed = 0.6f;
    em.spread = 20;
    em.lifetime = 0.8f;
    em.gravity = 1;
    em.size = 0.18f;
    em.collide = false;
    em.color = {0.45f, 0.32f, 0.18f, 1};
    world.RunFrames(30);
    auto& map = world.CreateNode("Map").AddComponent<MinimapView>();
    map.target = world.Find("Excavator");
    map.range = 25;
    auto& me = world.Find("Excavator")->AddComponent<MinimapMarker>();
    me.color = {1, 0.8f, 0.1f, 1};
    me.rotateWithNode = true;
    me.size = 1.5f;
    world.Find("Truck")->AddComponent<MinimapMarker>().color = {0.2f, 0.4f, 1, 1};
}
}  // namespace

// The sandbox: an excavator and a dump truck on the ground in the sun, written to
// render_sandbox.png in the tests' build folder (wstest::OutputDir) for a person to look at.
TEST_F(WindowTest, SandboxMachinesScreenshot) {
    BuildGroundAndSun(world, 300, {0.50f, 0.56f, 0.34f, 1});
    SceneNode& pile = AddPart(*world.Find("Environment"), "DirtPile", PrimitiveMesh::Sphere, {-5, -0.8f, 10}, {6, 3.2f, 5},
                              {0.45f, 0.33f, 0.2f, 1}, {}, 0.05f);
    (void)pile;
    BuildExcavator(world, "Excavator", {-1.5f, 0, 5}, 70);
    BuildTruck(world, "Truck", {6, 0, 8}, 195);
    BuildMixer(world, "Mixer", {-11, 0, 13}, 100);
    BuildFireTruck(world, "FireTruck", {13, 0, 20}, 230);
    for (int i = 0; i < 4; ++i) {
        SceneNode& cone = AddPart(*world.Find("Environment"), "Cone" + std::to_string(i), PrimitiveMesh::Cone,
                                  {-2.5f + 1.4f * static_cast<float>(i), 0.35f, -1.5f}, {0.45f, 0.7f, 0.45f}, {1, 0.42f, 0.05f, 1});
        (void)cone;
    }
    Camera& cam = CameraAt({10, 8, -9}, {1.5f, 1.5f, 9});
    cam.fieldOfView = 50;
    AddSandboxExtras(world);
    world.RunFrames(3);
    const std::string shot = (wstest::OutputDir() / "render_sandbox.png").string();
    ASSERT_TRUE(window->SaveScreenshot(shot));
    Image im = Load(shot);
    ASSERT_GT(im.w, 0);
    Color cab = At(im, cam, world.Find("Excavator/Body/Cab")->TransformPoint({0, 0.8f, 0}));
    EXPECT_TRUE(Is(cab.r > 0.4f && cab.b < 0.3f, "the excavator's yellow cab", cab));
}

namespace {

SceneNode& UiNode(World& w, const std::string& name, SceneNode* parent, Vec3 anchorMin, Vec3 anchorMax, Vec3 size,
                  Vec3 offset = {}) {
    SceneNode& n = w.CreateNode(name, parent);
    auto& r = n.AddComponent<UiRect>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.size = size;
    r.offset = offset;
    return n;
}

SceneNode& Button(World& w, const std::string& name, SceneNode& parent, Vec3 offset, const std::string& label, Color c) {
    SceneNode& b = UiNode(w, name, &parent, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {360, 90, 0}, offset);
    b.AddComponent<UiImage>().color = c;
    b.AddComponent<UiButton>();
    SceneNode& t = UiNode(w, "Text", &b, {0, 0, 0}, {1, 1, 0}, {0, 0, 0});
    auto& text = t.AddComponent<UiText>();
    text.text = label;
    text.fontSize = 40;
    text.color = {1, 1, 1, 1};
    return b;
}

}  // namespace

// A drawn menu: buttons where their rectangles say, with text in them; synthetic mouse events click
// a button and reach its handler; a hold button drives its axis to exactly +1 while the mouse holds it.
TEST_F(WindowTest, CanvasButtonsAreDrawnAndClickedByTheMouse) {
    SceneNode& canvas = world.CreateNode("Canvas");
    canvas.AddComponent<UiCanvas>();
    SceneNode& bg = UiNode(world, "Background", &canvas, {0, 0, 0}, {1, 1, 0}, {0, 0, 0});
    bg.AddComponent<UiImage>().color = {0.12f, 0.2f, 0.32f, 1};
    SceneNode& title = UiNode(world, "Title", &canvas, {0.5f, 1, 0}, {0.5f, 1, 0}, {900, 120, 0}, {0, -110, 0});
    auto& tt = title.AddComponent<UiText>();
    tt.text = "WORKSITE";
    tt.fontSize = 84;
    tt.color = {1, 0.8f, 0.1f, 1};
    SceneNode& play = Button(world, "Play", canvas, {0, 40, 0}, "PLAY", {0.1f, 0.65f, 0.2f, 1});
    SceneNode& quit = Button(world, "Quit", canvas, {0, -90, 0}, "QUIT", {0.75f, 0.15f, 0.1f, 1});
    quit.GetComponent<UiButton>()->interactable = false;
    int clicks = 0;
    play.GetComponent<UiButton>()->onClick.AddListener([&] { ++clicks; });
    SceneNode& hold = Button(world, "Raise", canvas, {0, -220, 0}, "RAISE", {0.3f, 0.3f, 0.3f, 1});
    auto& holdButton = hold.AddComponent<OnScreenHoldButton>();
    holdButton.axis = "ExcvatorArm";
    holdButton.value = 1;
    world.RunFrames(2);

    const std::string shot = (wstest::OutputDir() / "render_menu.png").string();  // kept to be looked at
    ASSERT_TRUE(window->SaveScreenshot(shot));
    Image im = Load(shot);
    ASSERT_GT(im.w, 0);
    // Window and frame share a size here (no high-DPI scaling under the virtual display).
    float cx = static_cast<float>(im.w) / 2, cy = static_cast<float>(im.h) / 2;
    Color face = im.Around(cx - 150, cy - 40, 3);  // inside the Play button, left of its text
    EXPECT_TRUE(Is(face.g > 0.5f && face.r < 0.3f, "the green Play button", face));
    // The label: white glyph pixels inside the button's middle.
    int white = 0;
    for (int y = static_cast<int>(cy - 60); y < static_cast<int>(cy - 20); ++y)
        for (int x = static_cast<int>(cx - 60); x < static_cast<int>(cx + 60); ++x) {
            const unsigned char* p = &im.px[(static_cast<size_t>(y) * static_cast<size_t>(im.w) + static_cast<size_t>(x)) * 4];
            if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++white;
        }
    EXPECT_GT(white, 150) << "the button's text is drawn";
    Color disabled = im.Around(cx - 150, cy + 90, 3);
    EXPECT_LT(disabled.r, 0.65f) << "the disabled button is drawn faded";

    auto mouse = [&](Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<int>(x);
        e.button.y = static_cast<int>(y);
        e.button.clicks = 1;
        SDL_PushEvent(&e);
    };
    mouse(SDL_MOUSEBUTTONDOWN, cx, cy - 40);
    world.RunFrames(1);
    EXPECT_TRUE(play.GetComponent<UiButton>()->pressed());
    EXPECT_EQ(clicks, 0) << "a click is a release over the button";
    mouse(SDL_MOUSEBUTTONUP, cx, cy - 40);
    world.RunFrames(1);
    EXPECT_EQ(clicks, 1);
    // The disabled button ignores the mouse.
    bool quitClicked = false;
    quit.GetComponent<UiButton>()->onClick.AddListener([&] { quitClicked = true; });
    mouse(SDL_MOUSEBUTTONDOWN, cx, cy + 90);
    mouse(SDL_MOUSEBUTTONUP, cx, cy + 90);
    world.RunFrames(1);
    EXPECT_FALSE(quitClicked);
    // Holding the hold button.
    mouse(SDL_MOUSEBUTTONDOWN, cx, cy + 220);
    world.RunFrames(2);
    EXPECT_EQ(world.input().GetAxis("ExcvatorArm"), 1.0f);
    mouse(SDL_MOUSEBUTTONUP, cx + 400, cy + 300);  // released away from it: still lets go
    world.RunFrames(1);
    EXPECT_EQ(world.input().GetAxis("ExcvatorArm"), 0.0f);
}

// A two-texel texture (red | green) on an unlit panel: the main-texture offset slides it, so an offset
// of half swaps the halves.
TEST_F(WindowTest, MainTextureOffsetShiftsTheTexture) {
    unsigned char px[8] = {230, 20, 20, 255, 20, 230, 20, 255};
    std::string png = (dir / "two.png").string();
    ASSERT_TRUE(stbi_write_png(png.c_str(), 2, 1, 4, px, 8));
    SceneNode& panel = AddPart(world.CreateNode("Props"), "Panel", PrimitiveMesh::Box, {0, 0, 6}, {8, 8, 0.1f}, {1, 1, 1, 1});
    auto& mat = *panel.GetComponent<RenderMaterial>();
    mat.unlit = true;
    mat.texture = ImageRef{png};
    Camera& cam = CameraAt({0, 0, 0}, {0, 0, 6});
    world.RunFrames(1);
    Image a = Shot("a.png");
    Color left = At(a, cam, {-2, 0, 5.9f}), right = At(a, cam, {2, 0, 5.9f});
    EXPECT_TRUE((Reddish(left) && right.g > 0.6f) || (Reddish(right) && left.g > 0.6f)) << "one half red, the other green";
    mat.SetMainTextureOffset(0.5f, 0);
    world.RunFrames(1);
    Image b = Shot("b.png");
    Color left2 = At(b, cam, {-2, 0, 5.9f});
    EXPECT_EQ(Reddish(left2), !Reddish(left)) << "the offset swapped the halves";
}

// A UI image slid by its material's texture offset: the texture moves across the image and what slides
// out of it is not repeated on the other side (the menu's shine sweep relies on both).
TEST_F(WindowTest, UiImageTextureOffsetSlidesWithoutRepeating) {
    unsigned char px[8] = {230, 20, 20, 255, 20, 230, 20, 255};  // red | green
    std::string png = (dir / "ui_two.png").string();
    ASSERT_TRUE(stbi_write_png(png.c_str(), 2, 1, 4, px, 8));
    SceneNode& canvas = world.CreateNode("Canvas");
    canvas.AddComponent<UiCanvas>();
    SceneNode& bg = UiNode(world, "Background", &canvas, {0, 0, 0}, {1, 1, 0}, {0, 0, 0});
    bg.AddComponent<UiImage>().color = {0, 0, 0.6f, 1};
    SceneNode& strip = UiNode(world, "Strip", &canvas, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {400, 100, 0});
    strip.AddComponent<UiImage>().sprite = ImageRef{png};
    auto& mat = strip.AddComponent<RenderMaterial>();
    world.RunFrames(1);
    Image a = Shot("ui_a.png");
    float cx = static_cast<float>(a.w) / 2, cy = static_cast<float>(a.h) / 2;
    Color left = a.Around(cx - 150, cy, 3), right = a.Around(cx + 150, cy, 3);
    EXPECT_TRUE(Is(Reddish(left), "red on the left", left));
    EXPECT_TRUE(Is(right.g > 0.6f, "green on the right", right));
    mat.SetMainTextureOffset(0.5f, 0);  // the right half of the texture now fills the left half
    world.RunFrames(1);
    Image b = Shot("ui_b.png");
    Color left2 = b.Around(cx - 150, cy, 3), right2 = b.Around(cx + 150, cy, 3);
    EXPECT_TRUE(Is(left2.g > 0.6f, "green slid to the left", left2));
    EXPECT_TRUE(Is(right2.b > 0.4f && right2.r < 0.3f && right2.g < 0.3f, "background: no repeat", right2));
}

// A point light's intensity lights the ground under it; intensity 0 leaves it dark (siren lights).
TEST_F(WindowTest, PointLightIntensityLightsTheGround) {
    SceneNode& env = world.CreateNode("Env");
    auto& rs = env.AddComponent<RenderSettings>();
    rs.ambientIntensity = 0;
    rs.fog = false;
    rs.skyColor = rs.horizonColor = rs.groundColor = {0, 0, 0, 1};
    AddPart(env, "Ground", PrimitiveMesh::Plane, {0, 0, 0}, {50, 1, 50}, {0.8f, 0.8f, 0.8f, 1});
    LightSource& light = LampAt("Lamp", {0, 1.5f, 6}, {1, 0.1f, 0.1f, 1}, 6, 0);
    Camera& cam = CameraAt({0, 4, 0}, {0, 0, 6});
    world.RunFrames(1);
    Color off = At(Shot("off.png"), cam, {0, 0, 6});
    light.intensity = 8;
    world.RunFrames(1);
    Color on = At(Shot("on.png"), cam, {0, 0, 6});
    EXPECT_LT(Luma(off), 0.03f);
    EXPECT_TRUE(Is(on.r > 0.6f && on.g < on.r * 0.5f, "red light on the ground", on));
    Color far = At(Shot("far.png"), cam, {5, 0, 14});
    EXPECT_LT(Luma(far), 0.03f) << "nothing beyond the light's range";
}

// Each draw picks the local lights that reach it, so a scene may hold more lamps than one draw can
// take: twelve lamps in a row, far apart, each light the ground under it (and only there).
TEST_F(WindowTest, EveryLampOfManyLightsItsOwnPatch) {
    SceneNode& env = world.CreateNode("Env");
    auto& rs = env.AddComponent<RenderSettings>();
    rs.ambientIntensity = 0;
    rs.fog = false;
    rs.skyColor = rs.horizonColor = rs.groundColor = {0, 0, 0, 1};
    constexpr int kLamps = 12;
    for (int i = 0; i < kLamps; ++i) {
        const float x = (static_cast<float>(i) - 5.5f) * 6;
        AddPart(env, "Tile" + std::to_string(i), PrimitiveMesh::Plane, {x, 0, 0}, {5, 1, 5}, {0.8f, 0.8f, 0.8f, 1});
        LampAt("Lamp" + std::to_string(i), {x, 1.0f, 0}, {1, 0.1f, 0.1f, 1}, 2.5f, 8);
    }
    Camera& cam = CameraAt({0, 80, -0.01f}, {0, 0, 0});
    world.RunFrames(1);
    Image im = Shot("lamps.png");
    for (int i = 0; i < kLamps; ++i) {
        const float x = (static_cast<float>(i) - 5.5f) * 6;
        Color under = At(im, cam, {x, 0, 0});
        EXPECT_TRUE(Is(under.r > 0.4f && under.g < under.r * 0.5f, "a red patch under the lamp", under)) << "lamp " << i;
    }
    EXPECT_LT(Luma(At(im, cam, {5.4f, 0, 0})), 0.03f) << "nothing beyond a lamp's reach";
}

// A lamp near a corner of a wide ground lights only part of it on screen: the ground is then drawn
// in pieces, with the light loop only inside the lamp's rectangle. Every pixel must come out as it
// does when the ground is drawn whole with the lamp everywhere: no band left undrawn, no light cut
// off at the rectangle's edge.
TEST_F(WindowTest, GroundSplitAroundALampLooksAsIfDrawnWhole) {
    BuildGroundAndSun(world, 200, {0.5f, 0.55f, 0.4f, 1});
    LightSource& cone = LampAt("Spot", {-6, 2, 6}, {0.2f, 0.4f, 1, 1}, 5, 6, LightType::Spot);
    cone.node().SetRotation(Quat::Euler(90, 0, 0));
    cone.spotAngle = 70;
    LampAt("Lamp", {5, 0.6f, 10}, {1, 0.2f, 0.1f, 1}, 4, 8);
    Camera& cam = CameraAt({0, 9, -8}, {0, 0, 8});
    Renderer& r = window->renderer();
    world.RunFrames(1);
    const Image split = Shot("split.png");
    const int splitDraws = r.stats().drawCalls;
    r.splitByLights = false;
    world.RunFrames(1);
    const Image whole = Shot("whole.png");
    const int wholeDraws = r.stats().drawCalls;
    r.splitByLights = true;
    EXPECT_GT(splitDraws, wholeDraws) << "the ground is drawn in pieces";
    ASSERT_EQ(split.px.size(), whole.px.size());
    int worst = 0;
    for (std::size_t i = 0; i < split.px.size(); ++i) worst = std::max(worst, std::abs(split.px[i] - whole.px[i]));
    EXPECT_LE(worst, 1) << "largest difference of a channel between the two pictures";
    const Color red = At(split, cam, {5, 0, 10}), blue = At(split, cam, {-6, 0, 6});
    EXPECT_TRUE(Is(red.r > red.g * 1.3f, "the ground reddened under the lamp", red));
    EXPECT_TRUE(Is(blue.b > blue.r * 1.3f, "the ground blued in the spot's cone", blue));
}

// The lit shader is built per combination of features; every combination must compile and link
// (its stages declare what they pass each other under the same feature names).
TEST_F(WindowTest, EveryLitShaderVariantBuilds) {
    Renderer& r = window->renderer();
    std::set<unsigned> built;
    for (unsigned f = 0; f < (kFog << 1); ++f) {
        const unsigned canonical = CanonicalFeatures(f);
        if (!built.insert(canonical).second) continue;
        std::string error;
        EXPECT_TRUE(r.PrepareLit(canonical, &error)) << "features " << canonical << ": " << error;
    }
    EXPECT_EQ(built.size(), 52u) << "unlit: texture x fog; lit: texture x specular x lights x fog x (no sun, sun, sun with shadows)";
    // The light loop's length is part of a variant with local lights: every count builds.
    for (int n = 1; n <= 8; ++n) {
        std::string error;
        const unsigned f = kSun | kShadows | kSpecular | kLights | LightCount(n);
        EXPECT_EQ(CanonicalFeatures(f) >> kLightCountShift, static_cast<unsigned>(n));
        EXPECT_TRUE(r.PrepareLit(f, &error)) << n << " lights: " << error;
    }
    EXPECT_EQ(CanonicalFeatures(kUnlit | kLights | LightCount(3)), kUnlit)
        << "an unlit surface has no light loop";
}

// The game loop of window mode: a screenshot at a given time, then on to the end of the run.
TEST_F(WindowTest, WindowLoopTakesTheScreenshotAtItsTime) {
    BuildGroundAndSun(world);
    CameraAt({0, 3, -6}, {0, 0, 0});
    WindowRun run;
    run.seconds = 0.4f;
    run.screenshot = (dir / "at.png").string();
    run.screenshotAt = 0.2f;
    EXPECT_TRUE(RunWindowLoop(world, *window, run));
    EXPECT_TRUE(std::filesystem::exists(run.screenshot));
    EXPECT_GE(world.time().unscaledTime, 0.3);
    run.screenshot = (dir / "late.png").string();
    run.screenshotAt = 5;
    run.seconds = 0.1f;
    LogCapture log{world};
    EXPECT_FALSE(RunWindowLoop(world, *window, run)) << "a run that ends before the screenshot time says so";
    EXPECT_FALSE(std::filesystem::exists(run.screenshot));
    // Fixed frames count game time, however slowly they draw: ten frames of 0.05 s make 0.5 s.
    const double before = world.time().unscaledTime;
    run.frameTime = 0.05f;
    run.seconds = 0.5;
    run.screenshot.clear();
    EXPECT_TRUE(RunWindowLoop(world, *window, run));
    EXPECT_NEAR(world.time().unscaledTime - before, 0.5, 1e-3);

    // With a screenshot late in a fixed-frame run, the frames before it are stepped undrawn and the
    // shot is still taken, at its game time.
    run.frameTime = 0.25f;
    run.seconds = 2;
    run.screenshot = (dir / "fixed.png").string();
    run.screenshotAt = 1.5;
    EXPECT_TRUE(RunWindowLoop(world, *window, run));
    EXPECT_TRUE(std::filesystem::exists(run.screenshot));
}

// A 21:9 window: the canvas widens, edge-anchored elements stay at the edges and centred ones centred.
TEST(WideWindow, CanvasFitsA21By9Screen) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY set: the window tests run under xvfb-run";
    World world;
    WindowOptions o;
    o.width = 1680;
    o.height = 720;
    std::string error;
    auto opened = OpenGameWindow(world, o, false, &error);
    ASSERT_TRUE(opened) << error;
    Window* window = opened->window.get();
    SceneNode& canvas = world.CreateNode("Canvas");
    canvas.AddComponent<UiCanvas>();
    SceneNode& right = UiNode(world, "Right", &canvas, {1, 0.5f, 0}, {1, 0.5f, 0}, {200, 200, 0});
    right.GetComponent<UiRect>()->pivot = {1, 0.5f, 0};
    right.AddComponent<UiImage>().color = {1, 0, 0, 1};
    SceneNode& mid = UiNode(world, "Mid", &canvas, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {200, 200, 0});
    mid.AddComponent<UiImage>().color = {0, 0, 1, 1};
    world.RunFrames(2);
    if (window->frameWidth() != 1680) GTEST_SKIP() << "the display made the window " << window->frameWidth() << " wide";
    wstest::TempDir dir;
    ASSERT_TRUE(window->SaveScreenshot((dir / "wide.png").string()));
    Image im = Load((dir / "wide.png").string());
    EXPECT_TRUE(Is(Reddish(im.Around(1580, 360)), "the right-anchored panel at the right edge", im.Around(1580, 360)));
    EXPECT_TRUE(Is(Bluish(im.Around(840, 360)), "the centred panel in the middle", im.Around(840, 360)));
    EXPECT_FALSE(Reddish(im.Around(1180, 360))) << "not where a 16:9 canvas would put it";
}

// Particles show where they are; the minimap shows the ground around its target in the top-right
// corner with the markers where their nodes are.
TEST_F(WindowTest, ParticlesAndTheMinimapAreDrawn) {
    BuildGroundAndSun(world, 200, {0.3f, 0.6f, 0.3f, 1});
    SceneNode& spray = world.CreateNode("Spray");
    spray.SetPosition({0, 2, 6});
    auto& em = spray.AddComponent<ParticleEmitter>();
    em.rate = 0;
    em.speed = 0;
    em.spread = 0;
    em.gravity = 0;
    em.lifetime = 100;
    em.size = 1.5f;
    em.collide = false;
    em.color = {0.1f, 0.3f, 1, 1};
    Camera& cam = CameraAt({0, 2, 0}, {0, 2, 6});
    world.RunFrames(1);
    em.Emit(5);
    world.RunFrames(1);
    ASSERT_GT(em.particleCount(), 0);
    Image im = Shot("particles.png");
    Color c = At(im, cam, {0, 2, 6});
    EXPECT_TRUE(Is(c.b > 0.5f && c.r < 0.4f, "the blue particles", c));

    SceneNode& car = world.CreateNode("Car");
    car.SetPosition({40, 0, 40});
    SceneNode& goal = world.CreateNode("Goal");
    goal.SetPosition({40 + 30, 0, 40});  // half the map's range to the right of the car
    auto& marker = goal.AddComponent<MinimapMarker>();
    marker.color = {1, 0, 0, 1};
    marker.size = 2;
    auto& map = world.CreateNode("Map").AddComponent<MinimapView>();
    map.target = &car;
    map.range = 60;
    world.RunFrames(1);
    Image m = Shot("minimap.png");
    float size = std::round(0.3f * static_cast<float>(std::min(m.w, m.h)));
    float margin = std::round(0.025f * static_cast<float>(std::min(m.w, m.h)));
    float cx = static_cast<float>(m.w) - margin - size / 2, cy = margin + size / 2;
    Color ground = m.Around(cx - size / 4, cy + size / 4, 3);
    EXPECT_TRUE(Is(ground.g > ground.r && ground.g > ground.b, "green ground on the map", ground));
    Color mark = m.Around(cx + size / 4, cy, 2);
    EXPECT_TRUE(Is(Reddish(mark), "the red marker half way to the map's right edge", mark));
    marker.Remove();
    world.RunFrames(1);
    EXPECT_FALSE(Reddish(Shot("removed.png").Around(cx + size / 4, cy, 2))) << "a removed marker is gone at once";
    map.node().SetActive(false);
    world.RunFrames(1);
    Image off = Shot("nomap.png");
    EXPECT_TRUE(Is(off.Around(cx, cy).b > off.Around(cx, cy).g, "sky where the map was", off.Around(cx, cy)));
}

// Two fingers at once: one drags the steering wheel, the other holds the accelerator pedal.
TEST_F(WindowTest, TouchFingersSteerAndPressPedalsTogether) {
    SDL_EventState(SDL_WINDOWEVENT, SDL_IGNORE);
    SceneNode& canvas = world.CreateNode("Canvas");
    canvas.AddComponent<UiCanvas>();
    SceneNode& wheel = UiNode(world, "Wheel", &canvas, {0, 0, 0}, {0, 0, 0}, {300, 300, 0}, {190, 190, 0});
    wheel.AddComponent<UiImage>().color = {0.2f, 0.2f, 0.2f, 0.8f};
    auto& steering = wheel.AddComponent<OnScreenSteering>();
    SceneNode& gas = UiNode(world, "Gas", &canvas, {1, 0, 0}, {1, 0, 0}, {160, 240, 0}, {-120, 160, 0});
    gas.AddComponent<UiImage>().color = {0.3f, 0.7f, 0.3f, 1};
    gas.AddComponent<UiButton>();
    auto& pedal = gas.AddComponent<OnScreenPedal>();
    pedal.pressTime = 0;
    world.RunFrames(1);
    const float W = static_cast<float>(window->frameWidth()), H = static_cast<float>(window->frameHeight());
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y, float dx = 0) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x / W;
        e.tfinger.y = y / H;
        e.tfinger.dx = dx / W;
        e.tfinger.pressure = 1;
        SDL_PushEvent(&e);
    };
    // Window points and canvas units agree at 1280x720.
    finger(SDL_FINGERDOWN, 7, 190, H - 190);
    finger(SDL_FINGERMOTION, 7, 265, H - 190, 75);
    finger(SDL_FINGERDOWN, 8, W - 120, H - 160);
    world.RunFrames(2);
    EXPECT_NEAR(world.input().GetAxis("Horizontal"), 0.5f, 1e-3f);
    EXPECT_EQ(world.input().GetAxis("Vertical"), 1.0f);
    EXPECT_TRUE(steering.pressed());
    EXPECT_EQ(world.input().GetAxis("Mouse X"), 0.0f) << "a drag on a control does not turn the camera";
    finger(SDL_FINGERUP, 8, W - 120, H - 160);
    world.RunFrames(2);
    EXPECT_EQ(world.input().GetAxis("Vertical"), 0.0f);
    EXPECT_NEAR(world.input().GetAxis("Horizontal"), 0.5f, 1e-3f) << "the wheel is still held";
    finger(SDL_FINGERUP, 7, 265, H - 190);
    world.RunFrames(20);
    EXPECT_EQ(world.input().GetAxis("Horizontal"), 0.0f) << "let go, the wheel springs back";
    // A finger dragging outside every control turns the camera.
    finger(SDL_FINGERDOWN, 9, W / 2, H / 2);
    finger(SDL_FINGERMOTION, 9, W / 2 + 30, H / 2, 30);
    world.RunFrames(1);
    EXPECT_NEAR(world.input().GetAxis("Mouse X"), 3.0f, 1e-3f) << "one unit per 10 points, a fast drag is not cut off";
    finger(SDL_FINGERUP, 9, W / 2 + 30, H / 2);
    world.RunFrames(1);
    EXPECT_EQ(world.input().GetAxis("Mouse X"), 0.0f);
    // Two fingers on the view moving apart pinch: they zoom and do not turn the camera.
    finger(SDL_FINGERDOWN, 10, W / 2 - 100, H / 2);
    finger(SDL_FINGERDOWN, 11, W / 2 + 100, H / 2);
    finger(SDL_FINGERMOTION, 11, W / 2 + 180, H / 2, 80);
    world.RunFrames(1);
    EXPECT_NEAR(world.input().GetAxis("Mouse ScrollWheel"), 2.0f, 1e-3f) << "one notch per 40 points of spread";
    EXPECT_EQ(world.input().GetAxis("Mouse X"), 0.0f);
    finger(SDL_FINGERUP, 10, W / 2 - 100, H / 2);
    finger(SDL_FINGERUP, 11, W / 2 + 180, H / 2);
    world.RunFrames(1);
}

// Loading bars and fades: an image filled to half shows only its left half; a group's alpha fades
// what is under it, and at 0 hides it.
TEST_F(WindowTest, FillAmountAndGroupAlphaShowInTheFrame) {
    SceneNode& canvas = world.CreateNode("Canvas");
    canvas.AddComponent<UiCanvas>();
    SceneNode& back = UiNode(world, "Back", &canvas, {0, 0, 0}, {1, 1, 0}, {0, 0, 0});
    back.AddComponent<UiImage>().color = {0, 0, 0, 1};
    SceneNode& bar = UiNode(world, "Bar", &canvas, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {800, 60, 0}, {0, 100, 0});
    auto& fill = bar.AddComponent<UiImage>();
    fill.color = {1, 0.8f, 0, 1};
    fill.SetFillAmount(0.5f);
    SceneNode& fader = UiNode(world, "Fader", &canvas, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {400, 100, 0}, {0, -100, 0});
    auto& group = fader.AddComponent<UiGroup>();
    group.alpha = 0.5f;
    fader.AddComponent<UiImage>().color = {1, 1, 1, 1};
    world.RunFrames(1);
    Image im = Shot("fill.png");
    float cx = static_cast<float>(im.w) / 2, cy = static_cast<float>(im.h) / 2;
    EXPECT_GT(im.Around(cx - 200, cy - 100).r, 0.9f) << "the filled half";
    EXPECT_LT(im.Around(cx + 200, cy - 100).r, 0.1f) << "the unfilled half";
    EXPECT_NEAR(im.Around(cx, cy + 100).r, 0.5f, 0.08f) << "half alpha over black";
    group.alpha = 0;
    world.RunFrames(1);
    EXPECT_LT(Shot("faded.png").Around(cx, cy + 100).r, 0.05f);
}

// The UI is drawn in the order its shapes were given, each blended as its alpha says, however the
// renderer splits it into draws: large opaque fills, translucent fills, thin edges and text.
TEST_F(WindowTest, UiShapesAreBlendedInTheOrderDrawn) {
    struct Shapes final : WindowLayer {
        void Draw(World&, ImDrawList& l, float w, float h) override {
            const ImU32 red = IM_COL32(255, 0, 0, 128), blue = IM_COL32(0, 0, 255, 255), white = IM_COL32(255, 255, 255, 255);
            l.AddRectFilled(ImVec2(0, 0), ImVec2(w, h), IM_COL32(0, 0, 0, 255));
            l.AddRectFilled(ImVec2(20, 20), ImVec2(120, 120), red);  // over black
            l.AddRectFilled(ImVec2(140, 20), ImVec2(240, 120), red);
            l.AddRectFilled(ImVec2(140, 20), ImVec2(240, 120), blue, 12);  // covers the red
            l.AddRectFilled(ImVec2(260, 20), ImVec2(360, 120), blue, 12);
            l.AddRectFilled(ImVec2(260, 20), ImVec2(360, 120), red);  // over the blue
            l.AddRectFilled(ImVec2(380, 20), ImVec2(384, 24), blue);  // too small to be a draw of its own
            l.AddRectFilled(ImVec2(386, 20), ImVec2(390, 24), red);
            l.AddText(ImGui::GetFont(), 64, ImVec2(20, 140), white, "MMMMMMMM");
            l.AddRectFilled(ImVec2(200, 130), ImVec2(w, 230), blue);  // hides the text's right part
        }
    } shapes;
    window->AddLayer(shapes);
    world.RunFrames(1);
    Image im = Shot("ui-order.png");
    window->RemoveLayer(shapes);
    auto expect = [&](float x, float y, Color want, const char* what) {
        const Color got = im.Around(x, y, 1);
        EXPECT_NEAR(got.r, want.r, 0.012f) << what;
        EXPECT_NEAR(got.g, want.g, 0.012f) << what;
        EXPECT_NEAR(got.b, want.b, 0.012f) << what;
    };
    const float half = 128.0f / 255;
    expect(70, 70, {half, 0, 0, 1}, "translucent red over black");
    expect(190, 70, {0, 0, 1, 1}, "opaque blue over the red");
    expect(310, 70, {half, 0, 1 - half, 1}, "translucent red over the blue");
    expect(382, 22, {0, 0, 1, 1}, "a small opaque fill");
    expect(388, 22, {half, 0, 0, 1}, "a small translucent fill");
    expect(250, 180, {0, 0, 1, 1}, "the fill drawn over the text");
    int bright = 0, dark = 0;
    for (int x = 20; x < 190; ++x)
        for (int y = 150; y < 200; ++y) {
            const float g = im.Around(static_cast<float>(x), static_cast<float>(y), 0).g;
            bright += g > 0.95f;
            dark += g < 0.05f;
        }
    EXPECT_GT(bright, 200) << "the text left of the fill shows";
    EXPECT_GT(dark, 800) << "in the shapes of its letters";
}

// Below a scene scale of 1 the scene is drawn smaller and stretched over the whole frame, filtered;
// the UI on top is drawn at the frame's own resolution, pixel for pixel as at full scale. Back at
// Sharp the picture is exactly the full-scale one again.
TEST_F(WindowTest, AtALowerSceneScaleTheSceneIsStretchedAndTheUiStaysSharp) {
    BuildGroundAndSun(world, 200, {0.6f, 0.6f, 0.6f, 1});
    SceneNode& props = world.CreateNode("Props");
    AddPart(props, "Red", PrimitiveMesh::Box, {-2.5f, 1, 8}, {1.6f, 2, 1.6f}, {0.9f, 0.08f, 0.08f, 1});
    Camera& cam = CameraAt({0, 5, -5}, {0, 0, 5});
    SceneNode& canvas = world.CreateNode("Canvas");
    canvas.AddComponent<UiCanvas>();
    Button(world, "Label", canvas, {0, 200, 0}, "SHARP TEXT", {0.1f, 0.2f, 0.3f, 1});
    world.RunFrames(2);
    const Image full = Shot("full.png");
    Renderer& r = window->renderer();
    ASSERT_EQ(r.sceneScale(), 1.0f) << "a world without the player's setting draws Sharp";

    SceneQualitySetting::Of(world).Set(SceneQuality::Fast);
    world.RunFrames(2);
    const Image fast = Shot("fast.png");
    EXPECT_FLOAT_EQ(r.sceneScale(), 0.6f);
    const glm::ivec2 scene = r.SceneSize(window->frameWidth(), window->frameHeight());
    EXPECT_EQ(scene, glm::ivec2(std::lround(0.6 * window->frameWidth()), std::lround(0.6 * window->frameHeight())));
    ASSERT_EQ(fast.px.size(), full.px.size());
    // The scene fills the frame as before: the box where it was, sky at the top, ground at the bottom.
    EXPECT_TRUE(Is(Reddish(At(fast, cam, {-2.5f, 1.2f, 7.2f})), "the red box in place", At(fast, cam, {-2.5f, 1.2f, 7.2f})));
    for (float x : {4.0f, static_cast<float>(fast.w) - 5}) {
        EXPECT_LT(std::abs(Luma(fast.Around(x, 4, 2)) - Luma(full.Around(x, 4, 2))), 0.05f) << "the sky reaches the corners, x " << x;
        const float y = static_cast<float>(fast.h) - 5;
        EXPECT_LT(std::abs(Luma(fast.Around(x, y, 2)) - Luma(full.Around(x, y, 2))), 0.05f) << "the ground reaches the corners";
    }
    // The button and its text are the same pixels.
    const int cx = fast.w / 2, cy = fast.h / 2 - 200;
    long uiDiffers = 0, sceneDiffers = 0;
    for (int y = 0; y < fast.h; ++y)
        for (int x = 0; x < fast.w; ++x) {
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(fast.w) + static_cast<size_t>(x)) * 4;
            const bool differs = std::memcmp(&fast.px[i], &full.px[i], 3) != 0;
            const bool onButton = std::abs(x - cx) < 170 && std::abs(y - cy) < 40;
            (onButton ? uiDiffers : sceneDiffers) += differs;
        }
    EXPECT_EQ(uiDiffers, 0) << "the UI is drawn at full resolution";
    EXPECT_GT(sceneDiffers, 100) << "the scene is drawn at the lower scale";

    SceneQualitySetting::Of(world).Set(SceneQuality::Sharp);
    world.RunFrames(2);
    EXPECT_EQ(Shot("sharp.png").px, full.px) << "at scale 1 nothing in the picture changes";
}

// After the GPU objects are made again (as a lost graphics context needs once it is back) the frame
// is the same picture: lit, shadowed and textured scenery, the UI's text, at full and at a lower
// scene scale (its own target), with the caches refilled on first use.
TEST_F(WindowTest, RebuiltGpuResourcesDrawTheSameFrame) {
    BuildGroundAndSun(world, 200, {0.6f, 0.6f, 0.6f, 1});
    world.Find("Environment/Sun")->SetEulerAngles({60, 0, 0});
    SceneNode& props = world.CreateNode("Props");
    AddPart(props, "Red", PrimitiveMesh::Box, {-2.5f, 1, 8}, {1.6f, 2, 1.6f}, {0.9f, 0.08f, 0.08f, 1});
    AddPart(props, "Slab", PrimitiveMesh::Box, {0, 2.5f, 2}, {2.5f, 0.2f, 2.5f}, {0.5f, 0.5f, 0.5f, 1});
    unsigned char px[8] = {230, 20, 20, 255, 20, 230, 20, 255};
    const std::string png = (dir / "two.png").string();
    ASSERT_TRUE(stbi_write_png(png.c_str(), 2, 1, 4, px, 8));
    SceneNode& panel = AddPart(props, "Panel", PrimitiveMesh::Box, {2.5f, 1.5f, 9}, {2, 2, 0.1f}, {1, 1, 1, 1});
    panel.GetComponent<RenderMaterial>()->texture = ImageRef{png};
    CameraAt({0, 5, -5}, {0, 0, 5});
    SceneNode& canvas = world.CreateNode("Canvas");
    canvas.AddComponent<UiCanvas>();
    Button(world, "Label", canvas, {0, 200, 0}, "TAP TO CONTINUE", {0.1f, 0.2f, 0.3f, 1});

    for (SceneQuality quality : {SceneQuality::Sharp, SceneQuality::Fast}) {
        SCOPED_TRACE(static_cast<int>(quality));
        SceneQualitySetting::Of(world).Set(quality);
        world.RunFrames(2);
        const Image before = Shot("before.png");
        std::string error;
        ASSERT_TRUE(window->RebuildGpuResources(&error)) << error;
        EXPECT_FALSE(window->SaveScreenshot((dir / "none.png").string())) << "no frame drawn since the rebuild";
        world.RunFrames(2);
        const Image after = Shot("after.png");
        ASSERT_EQ(after.px.size(), before.px.size());
        long differs = 0;
        for (size_t i = 0; i < after.px.size(); ++i) differs += after.px[i] != before.px[i];
        EXPECT_EQ(differs, 0) << "the rebuilt frame differs from the one before";
    }
}
