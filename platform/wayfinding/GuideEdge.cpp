#include "platform/wayfinding/GuideEdge.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/World.h"
#include "platform/ui/OnScreenControl.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiModal.h"
#include "platform/ui/UiText.h"

namespace ws {

namespace {

// Whether a point is within `r` of any of the boxes.
bool Covered(const std::vector<UiBox>& boxes, float x, float y, float r) {
    for (const UiBox& b : boxes)
        if (x > b.x - r && x < b.x + b.w + r && y > b.y - r && y < b.y + b.h + r) return true;
    return false;
}

// A point on the border rectangle (inset by `m` from each side), walked clockwise from the top-left
// corner by `t` pixels; `perimeter` is the walk's length.
struct Border {
    float x0, y0, x1, y1;
    float perimeter() const { return 2 * ((x1 - x0) + (y1 - y0)); }
    void At(float t, float& x, float& y) const {
        const float w = x1 - x0, h = y1 - y0;
        t = std::fmod(std::fmod(t, perimeter()) + perimeter(), perimeter());
        if (t < w) { x = x0 + t; y = y0; return; }
        t -= w;
        if (t < h) { x = x1; y = y0 + t; return; }
        t -= h;
        if (t < w) { x = x1 - t; y = y1; return; }
        t -= w;
        x = x0;
        y = y1 - t;
    }
    float Walk(float x, float y) const {  // the inverse of At for a point on the border
        const float w = x1 - x0, h = y1 - y0;
        if (std::fabs(y - y0) < 0.5f) return x - x0;
        if (std::fabs(x - x1) < 0.5f) return w + (y - y0);
        if (std::fabs(y - y1) < 0.5f) return w + h + (x1 - x);
        return 2 * w + h + (y1 - y);
    }
};

}  // namespace

float GuideEdge::Radius(UiScreen screen) { return std::max(14.0f, 0.042f * std::min(screen.width, screen.height)); }

EdgeArrow GuideEdge::Place(const GuideView& view, UiScreen screen, Vec3 target, const std::vector<UiBox>& keepClear) {
    EdgeArrow a;
    const float w = screen.width, h = screen.height;
    if (w <= 0 || h <= 0) return a;
    a.radius = Radius(screen);
    // The target in the eye's frame: x right, y up, z forward.
    const Vec3 p = view.rotation.Inverse() * (target - view.position);
    const float f = (h / 2) / std::tan(std::clamp(view.fieldOfView, 1.0f, 179.0f) * kPi / 360.0f);  // pixels per unit at depth 1
    const float cx = w / 2, cy = h / 2;
    const bool ahead = p.z > 0.05f;
    float sx = 0, sy = 0;  // the target on the screen (when ahead)
    float dx, dy;          // the way from the screen's centre toward it
    if (ahead) {
        sx = cx + p.x / p.z * f;
        sy = cy - p.y / p.z * f;
        // In view: inside the screen, short of its rim (a target right on the rim gets the arrow).
        const float rim = 0.03f * std::min(w, h);
        if (sx >= rim && sx <= w - rim && sy >= rim && sy <= h - rim) return a;
        dx = sx - cx, dy = sy - cy;
    } else {
        // Behind the eye: the side it is on; straight behind points down (turn round).
        dx = p.x, dy = -p.y;
        if (std::fabs(dx) < 1e-4f && std::fabs(dy) < 1e-4f) dy = 1;
        if (dy < 0 && std::fabs(dx) < -dy) dy = -dy;  // behind and above still reads as "turn round"
    }
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len < 1e-6f) return a;
    dx /= len, dy /= len;

    // Where the way from the centre meets the border, inset by the arrow's size.
    const float m = a.radius * 1.95f;  // room for its point
    if (w < 3 * m || h < 3 * m) return a;
    const Border border{m, m, w - m, h - m};
    const float tx = dx > 1e-6f ? (border.x1 - cx) / dx : dx < -1e-6f ? (border.x0 - cx) / dx : std::numeric_limits<float>::max();
    const float ty = dy > 1e-6f ? (border.y1 - cy) / dy : dy < -1e-6f ? (border.y0 - cy) / dy : std::numeric_limits<float>::max();
    const float t = std::min(tx, ty);
    float x = std::clamp(cx + dx * t, border.x0, border.x1), y = std::clamp(cy + dy * t, border.y0, border.y1);

    // Past the HUD: the nearest free place along the border, either way round.
    const float pad = a.radius * 1.4f;
    if (Covered(keepClear, x, y, pad)) {
        const float start = border.Walk(x, y), step = std::max(2.0f, a.radius * 0.1f);
        bool found = false;
        for (float d = step; d <= border.perimeter() / 2 && !found; d += step)
            for (float s : {d, -d}) {
                float bx, by;
                border.At(start + s, bx, by);
                if (!Covered(keepClear, bx, by, pad)) {
                    x = bx, y = by, found = true;
                    break;
                }
            }
        if (!found) return a;
    }
    a.shown = true;
    a.x = x, a.y = y;
    // From where it sits toward the target (it may have slid along the border); behind, the way round.
    if (ahead) {
        float ex = sx - x, ey = sy - y, el = std::sqrt(ex * ex + ey * ey);
        if (el > 1e-3f) dx = ex / el, dy = ey / el;
    }
    a.dirX = dx, a.dirY = dy;
    return a;
}

GuideTarget* GuideEdge::Nearest(World& world, Vec3 from) {
    GuideTarget* best = nullptr;
    float bestD = std::numeric_limits<float>::max();
    for (GuideTarget* g : world.FindAll<GuideTarget>()) {
        if (g->node().destroyed()) continue;
        const float d = (g->node().position() - from).SqrMagnitude();
        if (d < bestD) bestD = d, best = g;
    }
    return best;
}

std::vector<UiBox> GuideEdge::HudBoxes(World& world, UiScreen screen, bool* modalOpen) {
    std::vector<UiBox> out;
    bool modal = false;
    for (const UiElement& e : UiLayout::Collect(world, screen)) {
        if (e.alpha <= 0.01f) continue;
        if (auto* m = e.node->GetComponent<UiModal>(); m && m->enabled()) modal = true;
        const UiBox& r = e.screenRect;
        if (r.w <= 0 || r.h <= 0 || (r.w > screen.width * 0.5f && r.h > screen.height * 0.5f)) continue;
        const bool draws = (e.image && e.image->color.a > 0.01f) || (e.text && !e.text->text.empty());
        bool control = e.button || e.toggle || e.slider;
        for (OnScreenControl* c : e.node->GetComponents<OnScreenControl>()) control = control || c->enabled();
        if (draws || control) out.push_back(r);
    }
    if (modalOpen) *modalOpen = modal;
    return out;
}

}  // namespace ws
