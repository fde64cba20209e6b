#pragma once
// Where UI elements are on the screen, in what order they draw, and which one the pointer hits. Pure
// math over UiCanvas / UiRect / UiGroup; the window's renderer and scripted input both use it.
//
// Screen coordinates are pixels with the origin at the top-left and y down (as windows report them).
// Canvas coordinates are reference pixels with the origin at the bottom-left and y up.
#include <vector>

#include "platform/core/Object.h"

namespace ws {

class World;
class SceneNode;
class UiCanvas;
class UiImage;
class UiText;
class UiButton;
class UiToggle;
class UiSlider;
class Component;

struct UiBox {
    float x = 0, y = 0, w = 0, h = 0;  // min corner and size
    bool Contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};

struct UiScreen {
    float width = 1280, height = 720;  // pixels
};

// One node of a UI tree, in draw order.
struct UiElement {
    SceneNode* node = nullptr;
    UiCanvas* canvas = nullptr;
    UiBox canvasRect;   // reference pixels, y up
    UiBox screenRect;   // pixels, y down (x, y is the top-left corner)
    float alpha = 1;    // combined group alpha
    float scale = 1;    // the node's local scale (x) times its UI ancestors': sizes, offsets and text
    float angle = 0;    // the node's own local Z rotation, degrees, counter-clockwise: images turn
                        // about their pivot (a gauge needle); layout and hit tests ignore it
    bool raycastBlocked = false;  // a group above does not block raycasts
    UiImage* image = nullptr;
    UiText* text = nullptr;
    UiButton* button = nullptr;
    UiToggle* toggle = nullptr;
    UiSlider* slider = nullptr;
};

namespace UiLayout {
// Uniform scale from reference pixels to screen pixels.
float CanvasScale(const UiCanvas& canvas, UiScreen screen);
// The canvas's own rectangle in reference pixels (covers the whole screen).
UiBox CanvasRect(const UiCanvas& canvas, UiScreen screen);
// A node's rectangle inside its parent's rectangle (canvas units). `parentScale` is the product of
// the UI ancestors' local scales: it multiplies the node's size and offset; the node's own local
// scale (x, uniform) then grows it about its pivot.
UiBox Place(const SceneNode& node, const UiBox& parentRect, float parentScale = 1);
// A UI node's own uniform scale (its local scale's x; a canvas is never scaled).
float OwnScale(const SceneNode& node);
// A node's rectangle in canvas units, or an empty box when it is under no canvas.
UiBox RectOf(const SceneNode& node, UiScreen screen);
UiBox ToScreen(const UiCanvas& canvas, UiScreen screen, const UiBox& canvasRect);

// Every active node under every active canvas, in draw order (canvases by sortOrder, then scene
// order; inside a canvas, depth first, parents before children), where the world has a
// ControlLayout with the player's arrangement of the on-screen controls applied. RectOf gives the
// scene's own rectangle.
std::vector<UiElement> Collect(World& world, UiScreen screen);

// The element the pointer at screen position (px, py) hits: the topmost one that is visible (alpha
// above 0), not under a group that lets raycasts through, and that has a raycast-target image, a
// button, a toggle or a slider. nullptr when nothing is hit.
const UiElement* HitTest(const std::vector<UiElement>& elements, float px, float py);
// The button, toggle or slider that handles a hit element: on its node or the nearest UI ancestor.
Component* SelectableFor(const SceneNode& node);
}  // namespace UiLayout

// Pointer state for one pointer (mouse or one finger): press, drag and release against the UI.
class UiPointer {
public:
    // Each returns true when the UI took the event (so the game should not also use it).
    bool Down(World& world, UiScreen screen, float px, float py);
    bool Move(World& world, UiScreen screen, float px, float py);
    bool Up(World& world, UiScreen screen, float px, float py);
    Component* pressedTarget() const;

private:
    void Drag(World& world, UiScreen screen, float px, float py);
    Ref<Component> pressed_;
};

// The slider value (0..1) for a pointer at screen position (px, py) over a slider's rectangle.
float SliderValueAt(const UiSlider& slider, const UiBox& screenRect, float px, float py);

}  // namespace ws
