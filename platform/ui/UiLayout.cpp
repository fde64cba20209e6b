/*
 * Flattens the scene's canvases into one draw-ordered list of elements with rectangles, and routes
 * a pointer's press, drag and release through such a list. Collect finds and sorts the canvases,
 * walks each depth first, then lets a ControlLayout and an open modal panel change the result;
 * HitTest reads the list backwards, so what is drawn last is hit first. Elements hold raw pointers
 * into the scene, so a list is good only while that scene is unchanged, and the pointer code
 * collects a fresh one when it needs it. Between events only the pressed component is kept: Down
 * sets it, Move reads it and Up clears it.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/ControlLayout.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiModal.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToggle.h"

namespace ws {

namespace {
UiCanvas* CanvasOn(const SceneNode& n) {
    UiCanvas* c = n.GetComponent<UiCanvas>();
    return c && c->enabled() ? c : nullptr;
}

// One enabled group that lets the pointer through decides for the node, whatever its other groups
// say.
bool GroupBlocksRaycasts(const SceneNode& n) {
    for (UiGroup* g : n.GetComponents<UiGroup>())
        if (g->enabled() && !g->blocksRaycasts) return false;
    return true;
}

// `alpha` and `blocked` are passed by value, so a group affects its own node and subtree but not
// its siblings: a group of 0.5 under another of 0.5 gives 0.25 below both. An inactive node ends
// the walk for its whole subtree.
void CollectUnder(SceneNode& n, UiCanvas* canvas, UiScreen screen, const UiBox& parent, float scale, float alpha,
                  bool blocked, std::vector<UiElement>& out) {
    if (!n.activeInHierarchy()) return;
    UiElement e;
    e.node = &n;
    e.canvas = canvas;
    // Place takes the ancestors' scale and applies the node's own itself; the product of both goes
    // to the children. With 2 from above and 0.5 here, children are laid out at scale 1.
    e.canvasRect = UiLayout::Place(n, parent, scale);
    e.scale = scale * UiLayout::OwnScale(n);
    e.angle = n.GetComponent<UiCanvas>() ? 0.0f : n.localEulerAngles().z;
    e.screenRect = UiLayout::ToScreen(*canvas, screen, e.canvasRect);
    for (UiGroup* g : n.GetComponents<UiGroup>())
        if (g->enabled()) alpha *= Clamp01(g->alpha);
    e.alpha = alpha;
    e.raycastBlocked = blocked || !GroupBlocksRaycasts(n);
    auto live = [](auto* c) { return c && c->enabled() ? c : nullptr; };
    e.image = live(n.GetComponent<UiImage>());
    e.text = live(n.GetComponent<UiText>());
    e.button = live(n.GetComponent<UiButton>());
    e.toggle = live(n.GetComponent<UiToggle>());
    e.slider = live(n.GetComponent<UiSlider>());
    out.push_back(e);
    // Children get their values from locals, not from a reference into `out`, because the
    // recursion appends to it and may move its storage.
    const UiBox rect = e.canvasRect;
    const bool childBlocked = e.raycastBlocked;
    for (SceneNode* c : n.children()) CollectUnder(*c, canvas, screen, rect, e.scale, alpha, childBlocked, out);
}
}  // namespace

// The smaller ratio wins, so the whole reference area fits: a 1280x720 reference on a 1600x720
// screen gives min(1.25, 1) = 1. The result is above 0 even for an empty window, which CanvasRect
// needs because it divides by it.
float UiLayout::CanvasScale(const UiCanvas& canvas, UiScreen screen) {
    float rw = canvas.referenceWidth > 0 ? canvas.referenceWidth : 1280.0f;
    float rh = canvas.referenceHeight > 0 ? canvas.referenceHeight : 720.0f;
    float s = std::min(screen.width / rw, screen.height / rh);
    return s > 0 ? s : 1.0f;
}

// Space left over by the uniform scale widens or heightens the canvas: in the 1600x720 case it is
// 1600 units wide, not 1280, so edge anchors still reach the screen edges.
UiBox UiLayout::CanvasRect(const UiCanvas& canvas, UiScreen screen) {
    float s = CanvasScale(canvas, screen);
    return {0, 0, screen.width / s, screen.height / s};
}

// A negative scale counts as 0: it collapses the element instead of mirroring it.
float UiLayout::OwnScale(const SceneNode& node) {
    if (node.GetComponent<UiCanvas>()) return 1;
    const float s = node.localScale().x;
    return s > 0 ? s : 0;
}

// Example: in a 1000x500 parent at the origin, with anchors and pivot at 0.5, size 100x100, offset
// (10, 0), parentScale 2 and own scale 0.5, the pivot point is (520, 250), the size 200x200
// shrinks to 100x100, and the box starts at (470, 200). Without an enabled UiRect the parent's box
// is returned as it is.
UiBox UiLayout::Place(const SceneNode& node, const UiBox& p, float parentScale) {
    const UiRect* r = node.GetComponent<UiRect>();
    if (!r || !r->enabled() || node.GetComponent<UiCanvas>()) return p;
    const float k = parentScale, own = OwnScale(node);
    float ax0 = p.x + r->anchorMin.x * p.w, ax1 = p.x + r->anchorMax.x * p.w;
    float ay0 = p.y + r->anchorMin.y * p.h, ay1 = p.y + r->anchorMax.y * p.h;
    float w = (ax1 - ax0) + r->size.x * k, h = (ay1 - ay0) + r->size.y * k;
    float px = ax0 + r->pivot.x * (ax1 - ax0) + r->offset.x * k;
    float py = ay0 + r->pivot.y * (ay1 - ay0) + r->offset.y * k;
    // The node's own scale grows or shrinks it about its pivot (a pulsing gauge stays in place).
    w *= own;
    h *= own;
    return {px - r->pivot.x * w, py - r->pivot.y * h, w, h};
}

UiBox UiLayout::RectOf(const SceneNode& node, UiScreen screen) {
    std::vector<const SceneNode*> chain;
    const UiCanvas* canvas = nullptr;
    for (const SceneNode* n = &node; n; n = n->parent()) {
        if (UiCanvas* c = CanvasOn(*n)) { canvas = c; break; }
        chain.push_back(n);
    }
    if (!canvas) return {};
    UiBox box = CanvasRect(*canvas, screen);
    float scale = 1;
    // The chain was gathered from the node upwards, but each box needs its parent's, so it is
    // replayed from the top down.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        box = Place(**it, box, scale);
        scale *= OwnScale(**it);
    }
    return box;
}

// The y axis flips, so the box's top edge (y + h) becomes the screen y. At scale 1.5 on a 1080
// high screen, a box with y 0 and h 100 lands at 1080 - 150 = 930.
UiBox UiLayout::ToScreen(const UiCanvas& canvas, UiScreen screen, const UiBox& b) {
    float s = CanvasScale(canvas, screen);
    return {b.x * s, screen.height - (b.y + b.h) * s, b.w * s, b.h * s};
}

std::vector<UiElement> UiLayout::Collect(World& world, UiScreen screen) {
    std::vector<std::pair<UiCanvas*, SceneNode*>> canvases;
    // Roots and children are pushed in reverse so that the stack pops them in scene order.
    std::vector<SceneNode*> stack(world.roots().rbegin(), world.roots().rend());
    while (!stack.empty()) {
        SceneNode* n = stack.back();
        stack.pop_back();
        if (!n->activeInHierarchy() || n->destroyed()) continue;
        // The search stops at an enabled canvas, and CollectUnder takes over its subtree; a canvas
        // nested inside is listed there as a node of the outer one.
        if (UiCanvas* c = CanvasOn(*n)) { canvases.emplace_back(c, n); continue; }
        for (auto it = n->children().rbegin(); it != n->children().rend(); ++it) stack.push_back(*it);
    }
    // The sort must be stable: canvases with equal sortOrder keep their scene order.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](auto& a, auto& b) { return a.first->sortOrder < b.first->sortOrder; });
    std::vector<UiElement> out;
    for (auto& [canvas, node] : canvases)
        CollectUnder(*node, canvas, screen, CanvasRect(*canvas, screen), 1.0f, 1.0f, false, out);
    // The player's arrangement of the on-screen controls, where the game has one.
    if (ControlLayout* layout = world.services().Find<ControlLayout>()) layout->Apply(out, screen);
    // The topmost open panel hides whatever was drawn before it, but for its own ancestors.
    for (size_t i = out.size(); i-- > 0;) {
        const UiElement& e = out[i];
        UiModal* modal = e.node->GetComponent<UiModal>();
        // A panel faded to alpha 0 does not count as open, so it hides nothing.
        if (!modal || !modal->enabled() || e.alpha <= 0) continue;
        const SceneNode* panel = e.node;
        std::vector<UiElement> kept;
        for (size_t j = 0; j < i; ++j)
            if (panel->IsDescendantOf(*out[j].node)) kept.push_back(out[j]);
        // Everything from the panel onwards stays, including later elements outside its subtree,
        // such as a canvas with a higher sortOrder.
        kept.insert(kept.end(), out.begin() + static_cast<long>(i), out.end());
        return kept;
    }
    return out;
}

// The result points into `elements`, so it must not outlive that vector.
const UiElement* UiLayout::HitTest(const std::vector<UiElement>& elements, float px, float py) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const UiElement& e = *it;
        if (e.raycastBlocked || e.alpha <= 0) continue;
        bool target = (e.image && e.image->raycastTarget) || e.button || e.toggle || e.slider;
        if (target && e.screenRect.Contains(px, py)) return &e;
    }
    return nullptr;
}

// Whether the control is interactable is not checked, so a greyed-out button still takes the press
// instead of passing it to an ancestor. On one node a button goes before a toggle, and a toggle
// before a slider.
Component* UiLayout::SelectableFor(const SceneNode& node) {
    for (const SceneNode* n = &node; n; n = n->parent()) {
        if (n->GetComponent<UiCanvas>()) return nullptr;
        if (auto* b = n->GetComponent<UiButton>(); b && b->enabled()) return b;
        if (auto* t = n->GetComponent<UiToggle>(); t && t->enabled()) return t;
        if (auto* s = n->GetComponent<UiSlider>(); s && s->enabled()) return s;
    }
    return nullptr;
}

// For a box with x 100 and w 200, px 150 gives 0.25 left to right and 0.75 right to left. Points
// outside are clamped; a box without length counts as fraction 0.
float SliderValueAt(const UiSlider& slider, const UiBox& r, float px, float py) {
    auto frac = [](float v, float lo, float len) { return len > 0 ? Clamp01((v - lo) / len) : 0.0f; };
    switch (slider.direction) {
        case UiSliderDirection::LeftToRight: return frac(px, r.x, r.w);
        case UiSliderDirection::RightToLeft: return 1 - frac(px, r.x, r.w);
        case UiSliderDirection::BottomToTop: return 1 - frac(py, r.y, r.h);  // screen y grows down
        case UiSliderDirection::TopToBottom: return frac(py, r.y, r.h);
    }
    return 0;
}

// ---------------------------------------------------------------- pointer

Component* UiPointer::pressedTarget() const { return pressed_.get(); }

bool UiPointer::Down(World& world, UiScreen screen, float px, float py) {
    auto elements = UiLayout::Collect(world, screen);
    const UiElement* hit = UiLayout::HitTest(elements, px, py);
    if (!hit) return false;
    Component* target = UiLayout::SelectableFor(*hit->node);
    pressed_.Reset(target);
    if (auto* b = dynamic_cast<UiButton*>(target)) b->PointerDown();
    // Pressing a slider moves it to the pointer at once, without waiting for the first Move.
    if (dynamic_cast<UiSlider*>(target)) Drag(world, screen, px, py);
    return true;  // an image blocks the pointer even when nothing below it reacts
}

// When the slider is no longer in the list, for example inactive or behind an open panel, its
// value stays as it is.
void UiPointer::Drag(World& world, UiScreen screen, float px, float py) {
    auto* s = dynamic_cast<UiSlider*>(pressed_.get());
    if (!s) return;
    // Against the slider where it is drawn (the player's layout may have moved or grown it).
    for (const UiElement& e : UiLayout::Collect(world, screen))
        if (e.node == &s->node()) {
            s->SetFromUser(SliderValueAt(*s, e.screenRect, px, py));
            return;
        }
}

// Once a control is pressed, moves are taken even when the pointer has left it.
bool UiPointer::Move(World& world, UiScreen screen, float px, float py) {
    if (!pressed_.get()) return false;
    Drag(world, screen, px, py);
    return true;
}

bool UiPointer::Up(World& world, UiScreen screen, float px, float py) {
    Component* target = pressed_.get();
    // Cleared before the handlers below run, so they no longer see this press.
    pressed_.Reset();
    if (!target) return false;
    auto elements = UiLayout::Collect(world, screen);
    const UiElement* hit = UiLayout::HitTest(elements, px, py);
    // Compares controls, not nodes, so a release over a button's child image still counts as over
    // the button.
    bool over = hit && UiLayout::SelectableFor(*hit->node) == target;
    if (auto* b = dynamic_cast<UiButton*>(target)) b->PointerUp(over);
    else if (auto* t = dynamic_cast<UiToggle*>(target); t && over) t->Click();
    return true;
}

}  // namespace ws
