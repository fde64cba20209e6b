#pragma once
// Draws ImGui's draw lists, which carry the whole UI: the touch controls, the minimap's frame and
// legend, the menus and their text.
//
// A software rasteriser pays per pixel for a texture lookup and for blending, and most of the UI's
// area is plain fills, much of it opaque. So each draw command's triangles are split, in their
// order, into runs drawn the cheapest way that gives the same pixels (UiFill). Small runs are folded
// into a neighbouring run whose way can draw them too, so the split costs few extra draws.
#include <cstdint>
#include <string>
#include <vector>

#include "imgui.h"
#include "platform/render/GL.h"

namespace ws {

// How a run of UI triangles is drawn. Each way draws the ones before it exactly as they are:
// blending a colour whose alpha is 1 writes the colour, and the font atlas's white texel is 1.
enum class UiFill : uint8_t {
    Opaque,    // a plain colour with alpha 1: no texture, no blending
    Plain,     // a plain colour with alpha: no texture
    Textured,  // text and images: the colour times the texture
};

struct UiRun {
    UiFill fill = UiFill::Opaque;
    unsigned first = 0;  // the run's first index in the command's index list
    unsigned count = 0;  // its indices, three a triangle
    float area = 0;      // the area its triangles cover, in the vertices' units squared
};

// Splits `count` indices (whole triangles) into runs that keep the triangles' order. `whiteUv` is
// the font atlas's white texel when the command draws with the atlas (a triangle whose corners all
// sit on it is plain), or null when it draws with an image (every triangle is textured). A run
// smaller than `foldBelow` joins the run before it when that one can draw it, or takes the run
// before it in when that one is smaller than `foldBelow` too.
void SplitUiTriangles(const ImDrawVert* vertices, const ImDrawIdx* indices, unsigned count, const ImVec2* whiteUv,
                      float foldBelow, std::vector<UiRun>& runs);

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // The programs and buffers; false, with the reason, when the shaders do not build.
    bool Init(std::string* error);
    // Before ImGui::NewFrame: makes the font atlas's texture, again when fonts were added since.
    void NewFrame();
    // Draws the lists into the bound framebuffer of `width` x `height` pixels.
    void Draw(const ImDrawData& data, int width, int height);

    // Runs smaller than this many pixels are folded into a neighbour (see SplitUiTriangles).
    float foldBelow = 2000;

private:
    void SetState(int width, int height, const ImDrawData& data);

    GLuint textured_ = 0, plain_ = 0;
    GLint texturedProj_ = -1, plainProj_ = -1;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, font_ = 0;
    std::vector<UiRun> runs_;
};

}  // namespace ws
