// The game window: SDL window and OpenGL context, the frame hooks that draw the world and the
// layers, input events (keys, mouse, touch, gamepads) into the world's input, the F3 overlay.
//   Init ............................. window, context, ImGui, renderer
//   frame hooks ...................... input before the frame, drawing after it
//   MakeTargets, DropTargets ......... the multisampled frame target, made again on a resize
//   Pointer, PollEvents, ReadGamepads  input
//   DrawOverlay ...................... the frame-time overlay
#include "platform/window/Window.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "backends/imgui_impl_sdl.h"
#include "imgui.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/GL.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneQuality.h"
#include "platform/render/SceneScaleGovernor.h"
#include "platform/render/UiRenderer.h"
#include "platform/window/InputMaps.h"
#include "stb_image_write.h"

#ifdef __EMSCRIPTEN__
// The renderer behind WebGL ("ANGLE (..., SwiftShader driver)"), which browsers name only through an
// extension, where they allow that at all; nullptr otherwise. The caller frees the text.
EM_JS(char*, UnmaskedRendererName, (), {
    const e = GLctx.getExtension("WEBGL_debug_renderer_info");
    return e ? stringToNewUTF8(String(GLctx.getParameter(e.UNMASKED_RENDERER_WEBGL))) : 0;
});
#endif

namespace ws {

int GameKeyFromSdl(SDL_Keycode k) {
    if (k >= 32 && k < 127) return (k >= 'A' && k <= 'Z') ? k - 'A' + 'a' : static_cast<int>(k);
    switch (k) {
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_RETURN: return Key::Return;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_UP: return Key::UpArrow;
    case SDLK_DOWN: return Key::DownArrow;
    case SDLK_RIGHT: return Key::RightArrow;
    case SDLK_LEFT: return Key::LeftArrow;
    case SDLK_INSERT: return Key::Insert;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_KP_0: return Key::Keypad0;
    case SDLK_KP_PLUS: return Key::KeypadPlus;
    case SDLK_KP_MINUS: return Key::KeypadMinus;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RALT: return Key::RightAlt;
    case SDLK_LALT: return Key::LeftAlt;
    default: break;
    }
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return Key::Keypad0 + 1 + static_cast<int>(k - SDLK_KP_1);
    if (k >= SDLK_F1 && k <= SDLK_F12) return Key::F1 + static_cast<int>(k - SDLK_F1);
    return -1;
}

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class SdlWindow final : public Window, public FrameHook {
public:
    ~SdlWindow() override {
        if (world_) world_->RemoveHook(this);
        if (imgui_) {
            ui_.reset();
            ImGui_ImplSDL2_Shutdown();
            ImGui::DestroyContext();
        }
        renderer_.reset();
        DropTargets();
        for (auto* c : controllers_) SDL_GameControllerClose(c);
        if (gl_) SDL_GL_DeleteContext(gl_);
        if (window_) SDL_DestroyWindow(window_);
        // The video subsystem and the OpenGL driver stay loaded for the rest of the process (see Init).
    }

    bool Init(World& world, const WindowOptions& options, std::string* error) {
        options_ = options;
        const WindowOptions& o = options_;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
            if (error) *error = std::string("no display: ") + SDL_GetError();
            return false;
        }
        // Load the OpenGL library once for the life of the process: closing a window would otherwise
        // unload the driver, and memory the driver keeps could no longer be traced to it by leak
        // checkers; opening the window again is quicker too.
        static bool glLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
        if (!glLoaded) {
            if (error) *error = std::string("no OpenGL library: ") + SDL_GetError();
            return false;
        }
#ifdef __EMSCRIPTEN__
        // In the browser: WebGL 2, an OpenGL ES 3.0 context.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive as touch events only
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(64, o.width), std::max(64, o.height), flags);
        if (!window_) {
            if (error) *error = std::string("cannot create the window: ") + SDL_GetError();
            return false;
        }
        gl_ = SDL_GL_CreateContext(window_);
        if (!gl_) {
            if (error) *error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
            return false;
        }
        SDL_GL_MakeCurrent(window_, gl_);
#ifndef __EMSCRIPTEN__
        if (epoxy_gl_version() < 33) {
            if (error) *error = "OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                                std::to_string(epoxy_gl_version() % 10);
            return false;
        }
#endif
        if (SDL_GL_SetSwapInterval(o.vsync ? 1 : 0) != 0 && o.vsync) SDL_GL_SetSwapInterval(0);
        renderer_ = std::make_unique<Renderer>();
        if (!renderer_->Init(o.contentRoot, world.services().log(), error)) return false;

        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        imgui_ = true;
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        ImFontConfig cfg;
        cfg.OversampleH = 2;
        if (!io.Fonts->AddFontFromFileTTF(kFontPath, 18.0f, &cfg)) {
            world.services().log().Diagf("font '{}' is missing; the UI uses the built-in font", kFontPath);
            io.Fonts->AddFontDefault();
        }
        ImGui::StyleColorsDark();
        ImGui_ImplSDL2_InitForOpenGL(window_, gl_);
        ui_ = std::make_unique<UiRenderer>();
        if (!ui_->Init(error)) return false;

        std::string mapError;
        if (!keyboard_.Load(o.contentRoot + "/input/keyboard.json", &mapError)) {
            world.services().log().Diag("keyboard map: " + mapError + "; using arrows and WASD only");
            keyboard_.axes["Vertical"] = {{'w', Key::UpArrow}, {'s', Key::DownArrow}};
            keyboard_.axes["Horizontal"] = {{'d', Key::RightArrow}, {'a', Key::LeftArrow}};
        }
        if (!gamepad_.Load(o.contentRoot + "/input/gamepad.json", &mapError))
            world.services().log().Diag("gamepad map: " + mapError + "; gamepads are not read");

        world_ = &world;
        world.AddHook(this);
        last_ = SDL_GetPerformanceCounter();
        return true;
    }

    bool RebuildGpuResources(std::string* error) override {
        // The UI's font texture is made again on its first frame; the window's targets on the next draw.
        ui_ = std::make_unique<UiRenderer>();
        DropTargets();
        drawnOnce_ = false;
        return renderer_->Rebuild(error) && ui_->Init(error);
    }

    bool CloseRequested() const override { return close_ || (world_ && world_->quitRequested()); }

    float FrameTime() override {
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
        last_ = now;
        return static_cast<float>(dt);
    }

    int frameWidth() const override { return width_; }
    int frameHeight() const override { return height_; }
    void SetFrameOverlay(bool shown) override { overlay_ = shown; }
    bool frameOverlay() const override { return overlay_; }
    void SetFullscreen(bool on) override {
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        fullscreen_ = on;
    }
    Renderer& renderer() override { return *renderer_; }
    void AddLayer(WindowLayer& layer) override { layers_.push_back(&layer); }
    void RemoveLayer(WindowLayer& layer) override { std::erase(layers_, &layer); }

    bool SaveScreenshot(const std::string& path) override {
        if (!targetsMade_ || !drawnOnce_) {
            Log::DiagIn(world_, "screenshot '" + path + "': no frame has been drawn yet");
            return false;
        }
        std::vector<unsigned char> px(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo_);
        if (frameFbo_ == 0) glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        // OpenGL's rows run bottom-up; PNG rows top-down. Alpha is made opaque.
        std::vector<unsigned char> rows(px.size());
        size_t stride = static_cast<size_t>(width_) * 4;
        for (int y = 0; y < height_; ++y)
            std::copy_n(&px[static_cast<size_t>(height_ - 1 - y) * stride], stride, &rows[static_cast<size_t>(y) * stride]);
        for (size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;
        if (!stbi_write_png(path.c_str(), width_, height_, 4, rows.data(), static_cast<int>(stride))) {
            Log::DiagIn(world_, "screenshot '" + path + "': cannot write the file");
            return false;
        }
        return true;
    }

    // ---- frame hooks ----
    void BeginFrame(World& world) override {
        busyFrom_ = SDL_GetPerformanceCounter();
        PollEvents(world);
    }

    void SetDrawing(bool on) override { drawing_ = on; }

    void Draw(World& world) override {
        // A frame that is not drawn leaves the last one unshown: drawn straight into the window, it
        // is readable (screenshots) only until it is shown.
        if (!drawing_) return;
        Present();
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        w = std::max(w, 1);
        h = std::max(h, 1);
        if (w != width_ || h != height_ || !targetsMade_) MakeTargets(w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
        // The scene at the scale the player's quality setting and the last frames ask for; what the
        // layers draw after it (the minimap, the UI) stays at the frame's full size.
        governor_.SetQuality(SceneQualitySetting::Current(world));
        renderer_->SetSceneScale(governor_.scale());
        renderer_->DrawWorld(world, width_, height_);
        for (WindowLayer* l : layers_) l->DrawPixels(world, *renderer_, width_, height_);
        ui_->NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        for (WindowLayer* l : layers_) l->Draw(world, *ImGui::GetBackgroundDrawList(), static_cast<float>(ww), static_cast<float>(wh));
    }

    void AfterGui(World& world) override {
        if (!drawing_) return;
        if (overlay_) DrawOverlay(world);
        ImGui::Render();
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
        glViewport(0, 0, width_, height_);
        ui_->Draw(*ImGui::GetDrawData(), width_, height_);
        if (frameFbo_ != msaaFbo_) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frameFbo_);
            glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        if (frameFbo_ != 0) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo_);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Shown when the next frame starts drawing (Present), not now: until then the rasteriser
        // finishes this frame while the next one's game logic runs here.
        glFlush();
        presentPending_ = true;
        drawnOnce_ = true;
        // How long the frame kept the game busy (the frame cap's idle time left out) chooses the
        // scale of the scenes that follow.
        const Uint64 now = SDL_GetPerformanceCounter();
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        governor_.Frame(static_cast<double>(now) / frequency, static_cast<double>(now - busyFrom_) / frequency);
        float ms = world.time().unscaledDeltaTime * 1000.0f;
        frameTimes_[frameIndex_++ % frameTimes_.size()] = ms;
    }

    // Shows the frame drawn last, once it is finished.
    void Present() {
        if (!presentPending_) return;
        SDL_GL_SwapWindow(window_);
        presentPending_ = false;
    }

    void NodeDestroyed(World&, SceneNode& node) override {
        for (WindowLayer* l : layers_) l->NodeDestroyed(node);
    }

private:
    void MakeTargets(int w, int h) {
        DropTargets();
        width_ = w;
        height_ = h;
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // 4x multisampling on graphics hardware; a software rasteriser (virtual displays, machines without
        // a GPU) spends more than half its frame on it, so there edges stay plain.
        const char* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        std::string name = rendererName ? rendererName : "";
#ifdef __EMSCRIPTEN__
        if (char* unmasked = UnmaskedRendererName()) {
            name = unmasked;
            std::free(unmasked);
        }
        if (name.find("SwiftShader") != std::string::npos) name += " Software";
#endif
        bool software = name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
                        name.find("swrast") != std::string::npos || name.find("Software") != std::string::npos;
        int samples = software ? 0 : std::min(4, static_cast<int>(maxSamples));
        renderer_->sceneSamples = samples;
        targetsMade_ = true;
        if (samples == 0) {
            // Nothing to resolve: the frame is drawn straight into the window's back buffer, read
            // from there for screenshots and shown by the swap, with no copy of the whole frame.
            msaaFbo_ = frameFbo_ = 0;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return;
        }
        glGenFramebuffers(1, &msaaFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
        glGenRenderbuffers(1, &msaaColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
        glGenRenderbuffers(1, &msaaDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::DiagIn(world_, "the multisampled frame buffer is incomplete");
        glGenFramebuffers(1, &frameFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
        glGenRenderbuffers(1, &frameColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, frameColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, frameColor_);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    void DropTargets() {
        if (!targetsMade_) return;
        targetsMade_ = false;
        glDeleteFramebuffers(1, &frameFbo_);
        glDeleteFramebuffers(1, &msaaFbo_);
        glDeleteRenderbuffers(1, &msaaColor_);
        glDeleteRenderbuffers(1, &msaaDepth_);
        glDeleteRenderbuffers(1, &frameColor_);
        msaaFbo_ = frameFbo_ = msaaColor_ = msaaDepth_ = frameColor_ = 0;
    }

    // The pointer's position on the reference canvas from window coordinates.
    void Pointer(World& world, int id, PointerPhase phase, float wx, float wy) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        bool onUi = false;
        for (auto it = layers_.rbegin(); it != layers_.rend() && !onUi; ++it)
            onUi = (*it)->Pointer(world, id, phase, wx, wy, static_cast<float>(ww), static_cast<float>(wh));
        if (phase == PointerPhase::Down) dragging_[id] = !onUi;
        if (phase == PointerPhase::Up) dragging_.erase(id);
    }

    void PollEvents(World& world) {
        InputSource& kb = world.input().Source("keyboard");
        InputSource& touch = world.input().Source("touch");
        std::set<int> pressedNow;
        float mouseDx = 0, mouseDy = 0, wheel = 0;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            ImGui_ImplSDL2_ProcessEvent(&e);
            switch (e.type) {
            case SDL_QUIT: close_ = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) close_ = true;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // Keys held while the window loses focus would never come up.
                    for (int k : std::set<int>(kb.held)) kb.SetKey(k, false);
                }
                break;
            case SDL_KEYDOWN: {
                if (e.key.repeat) break;
                int code = GameKeyFromSdl(e.key.keysym.sym);
                if (code == Key::F3) overlay_ = !overlay_;
                if (code == Key::F11 || (code == Key::Return && (e.key.keysym.mod & KMOD_ALT))) SetFullscreen(!fullscreen_);
                if (code < 0) break;
                kb.SetKey(code, true);
                pressedNow.insert(code);
                break;
            }
            case SDL_KEYUP: {
                int code = GameKeyFromSdl(e.key.keysym.sym);
                if (code < 0) break;
                if (pressedNow.count(code)) kb.Tap(code);  // down and up before the game saw it
                kb.SetKey(code, false);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                Pointer(world, 0, PointerPhase::Down, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                Pointer(world, 0, PointerPhase::Up, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Pointer(world, 0, PointerPhase::Move, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                if (dragging_.count(0) && dragging_[0]) { mouseDx += static_cast<float>(e.motion.xrel); mouseDy -= static_cast<float>(e.motion.yrel); }
                break;
            case SDL_MOUSEWHEEL: wheel += static_cast<float>(e.wheel.y); break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                int ww = 0, wh = 0;
                SDL_GetWindowSize(window_, &ww, &wh);
                int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xffff);
                float x = e.tfinger.x * static_cast<float>(ww), y = e.tfinger.y * static_cast<float>(wh);
                PointerPhase ph = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                  : e.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move;
                if (ph == PointerPhase::Move && dragging_.count(id) && dragging_[id]) {
                    // One finger orbits the view; two pinch it: the change of their distance zooms.
                    if (viewFingers_.size() >= 2 && viewFingers_.count(id)) {
                        const float before = PinchSpan();
                        viewFingers_[id] = {x, y};
                        wheel += (PinchSpan() - before) / 40.0f;
                    } else {
                        mouseDx += e.tfinger.dx * static_cast<float>(ww);
                        mouseDy -= e.tfinger.dy * static_cast<float>(wh);
                    }
                }
                Pointer(world, id, ph, x, y);
                if (ph == PointerPhase::Down && dragging_.count(id) && dragging_[id]) viewFingers_[id] = {x, y};
                if (ph == PointerPhase::Up) viewFingers_.erase(id);
                if (ph == PointerPhase::Move && viewFingers_.count(id)) viewFingers_[id] = {x, y};
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) controllers_.push_back(c);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                for (auto it = controllers_.begin(); it != controllers_.end(); ++it)
                    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
                        SDL_GameControllerClose(*it);
                        controllers_.erase(it);
                        break;
                    }
                break;
            default: break;
            }
        }
        // Keyboard axes from the held keys.
        for (auto& [name, axis] : keyboard_.axes) kb.SetAxis(name, keyboard_.Value(name, kb.held));
        // Dragging the view (not on a control): one unit per 10 points, as the camera scripts expect.
        touch.SetDelta("Mouse X", mouseDx * 0.1f);
        touch.SetDelta("Mouse Y", mouseDy * 0.1f);
        touch.SetDelta("Mouse ScrollWheel", wheel);
        ReadGamepads(world);
    }

    void ReadGamepads(World& world) {
        InputSource& pad = world.input().Source("gamepad");
        if (controllers_.empty() && padKeys_.empty()) return;
        auto axisValue = [&](const std::string& name) {
            float best = 0;
            SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(name.c_str());
            for (auto* c : controllers_) {
                float v = static_cast<float>(SDL_GameControllerGetAxis(c, a)) / 32767.0f;
                // SDL's Y axes point down; ours point up.
                if (a == SDL_CONTROLLER_AXIS_LEFTY || a == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;
                if (std::fabs(v) > std::fabs(best)) best = std::clamp(v, -1.0f, 1.0f);
            }
            return best;
        };
        auto button = [&](const std::string& name) {
            if (name.empty()) return false;
            SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
            for (auto* c : controllers_)
                if (SDL_GameControllerGetButton(c, b)) return true;
            return false;
        };
        // A camera binding gives way to a machine axis on the same stick that the game reads.
        auto inUse = [&](const std::string& axis) { return world.input().ReadRecently(axis); };
        for (auto& [name, list] : gamepad_.axes) pad.SetAxis(name, gamepad_.Value(name, axisValue, button, inUse));
        const std::set<int> keys = gamepad_.HeldKeys(button);
        for (int k : padKeys_)
            if (!keys.count(k)) pad.SetKey(k, false);
        for (int k : keys) pad.SetKey(k, true);
        padKeys_ = keys;
    }

    void DrawOverlay(World& world) {
        const RenderStats& s = renderer_->stats();
        float sum = 0, worst = 0;
        int n = 0;
        for (float t : frameTimes_)
            if (t > 0) { sum += t; worst = std::max(worst, t); ++n; }
        float avg = n ? sum / static_cast<float>(n) : 0;
        ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_Always);
        ImGui::SetNextWindowBgAlpha(0.6f);
        ImGui::Begin("##frametime", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs |
                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
        ImGui::Text("frame %.2f ms (%.0f fps), worst %.2f ms", avg, avg > 0 ? 1000.0f / avg : 0.0f, worst);
        ImGui::Text("draw calls %d (%d culled), triangles %lld, lights %d%s", s.drawCalls, s.culled, s.triangles, s.lights,
                    s.shadows ? ", shadows" : "");
        ImGui::Text("%dx%d, time scale %.2f, %lld components", width_, height_, world.time().timeScale, world.componentCount());
        const glm::ivec2 scene = renderer_->SceneSize(width_, height_);
        ImGui::Text("scene %dx%d (scale %.2f, %s)", scene.x, scene.y, renderer_->sceneScale(), SceneQualityName(governor_.quality()));
        std::array<float, 120> ordered{};
        for (size_t i = 0; i < ordered.size(); ++i) ordered[i] = frameTimes_[(frameIndex_ + i) % frameTimes_.size()];
        ImGui::PlotLines("##ms", ordered.data(), static_cast<int>(ordered.size()), 0, nullptr, 0.0f, 50.0f, ImVec2(320, 48));
        ImGui::End();
    }

    WindowOptions options_;
    World* world_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    bool imgui_ = false;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<Renderer> renderer_;
    std::vector<WindowLayer*> layers_;
    KeyboardMap keyboard_;
    GamepadMap gamepad_;
    std::vector<SDL_GameController*> controllers_;
    std::set<int> padKeys_;
    std::map<int, bool> dragging_;  // pointer id -> drags the view (did not start on a control)
    std::map<int, std::pair<float, float>> viewFingers_;  // fingers on the view, where they are

    // The distance between the first two fingers on the view.
    float PinchSpan() const {
        if (viewFingers_.size() < 2) return 0;
        auto a = viewFingers_.begin()->second, b = std::next(viewFingers_.begin())->second;
        return std::hypot(a.first - b.first, a.second - b.second);
    }
    // With multisampling the frame is drawn into msaaFbo_ and resolved into frameFbo_; without, both
    // are 0, the window's own frame buffer.
    GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0, frameFbo_ = 0, frameColor_ = 0;
    bool targetsMade_ = false;
    int width_ = 0, height_ = 0;
    bool close_ = false;
    bool overlay_ = false;
    bool fullscreen_ = false;
    bool drawnOnce_ = false;
    bool presentPending_ = false;  // a frame is drawn and waits to be shown
    bool drawing_ = true;
    Uint64 last_ = 0;
    Uint64 busyFrom_ = 0;  // when the frame began (its events polled)
    SceneScaleGovernor governor_;
    std::array<float, 120> frameTimes_{};
    size_t frameIndex_ = 0;
};

}  // namespace

std::unique_ptr<Window> Window::Open(World& world, const WindowOptions& options, std::string* error) {
    auto w = std::make_unique<SdlWindow>();
    if (!w->Init(world, options, error)) return nullptr;
    return w;
}

}  // namespace ws
