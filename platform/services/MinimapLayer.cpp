/*
 * Draws the minimap in two passes that share the layer's members. DrawPixels has the renderer
 * paint the top-down picture and keeps the renderer, the frame width and the square it covered, in
 * pixels. Draw then lays the markers and the border over that square in ImGui points, so it must
 * come after DrawPixels and does nothing if that found no MinimapView.
 */
#include "platform/services/MinimapLayer.h"

#include <algorithm>
#include <cmath>

#include "imgui.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/services/MinimapMarker.h"
#include "platform/services/MinimapView.h"

namespace ws {

void MinimapLayer::DrawPixels(World& world, Renderer& renderer, int width, int height) {
    renderer_ = &renderer;
    // Draw divides by this, so a zero width must not get through.
    frameWidth_ = std::max(width, 1);
    MinimapView* map = world.FindFirst<MinimapView>();
    drawn_ = map != nullptr;
    if (!map) return;
    Renderer::MapView view;
    SceneNode* t = map->followed();
    view.centre = t ? t->position() : Vec3{};
    if (map->rotateWithTarget && t) {
        Vec3 f = t->forward();
        f.y = 0;
        // A target facing straight up or down has no heading on the ground; the view then keeps
        // its default up.
        if (f.SqrMagnitude() > 1e-6f) view.up = f.Normalized();
    }
    view.range = map->range;
    const Renderer::MapSquare sq = renderer.DrawMap(world, view, width, height);
    x_ = sq.x;
    y_ = sq.y;
    size_ = sq.size;
}

// The map's frame and its markers over the top-down picture.
void MinimapLayer::Draw(World& world, ImDrawList& list, float width, float) {
    if (!drawn_ || !renderer_) return;
    MinimapView* map = world.FindFirst<MinimapView>();
    if (!map) return;
    // With a frame 1600 pixels wide shown as 800 points, k is 0.5 and a 300 pixel map covers 150
    // points.
    const float k = width / static_cast<float>(frameWidth_);  // pixels to points
    const float x = x_ * k, y = y_ * k, size = size_ * k;
    ImVec2 a(x, y), b(x + size, y + size), c(x + size / 2, y + size / 2);
    list.PushClipRect(a, b, true);
    float half = size / 2;
    for (MinimapMarker* m : world.FindAll<MinimapMarker>()) {
        if (!m->shown()) continue;
        Vec3 at = m->node().position();
        Vec3 p = map->MapPoint(at);
        // The map's edges lie at -1 and 1. The small margin lets a marker slide out under the clip
        // rectangle instead of vanishing at the edge.
        if (std::fabs(p.x) > 1.05f || std::fabs(p.y) > 1.05f) continue;
        // Map y grows upwards and screen y downwards, hence the minus.
        ImVec2 s(c.x + p.x * half, c.y - p.y * half);
        float r = std::max(3.0f, 0.045f * size * std::max(0.1f, m->size));
        ImU32 col = ImGui::ColorConvertFloat4ToU32(ImVec4(m->color.r, m->color.g, m->color.b, m->color.a));
        if (!m->icon.empty()) {
            // Without a texture the marker falls through to the plain shapes below.
            if (GLuint t = renderer_->Texture(m->icon.path)) {
                list.AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(t)), ImVec2(s.x - r, s.y - r), ImVec2(s.x + r, s.y + r),
                              ImVec2(0, 0), ImVec2(1, 1), col);
                continue;
            }
        }
        if (m->rotateWithNode) {
            // Mapping a point one unit ahead gives the heading as the map shows it, including any
            // turn of the map.
            Vec3 q = map->MapPoint(at + m->node().forward());
            float dx = q.x - p.x, dy = -(q.y - p.y);
            float len = std::sqrt(dx * dx + dy * dy);
            if (len > 1e-6f) { dx /= len; dy /= len; } else { dx = 0; dy = -1; }
            ImVec2 tip(s.x + dx * r * 1.3f, s.y + dy * r * 1.3f);
            ImVec2 l(s.x - dx * r * 0.8f - dy * r * 0.8f, s.y - dy * r * 0.8f + dx * r * 0.8f);
            ImVec2 rr(s.x - dx * r * 0.8f + dy * r * 0.8f, s.y - dy * r * 0.8f - dx * r * 0.8f);
            list.AddTriangleFilled(tip, l, rr, col);
            list.AddTriangle(tip, l, rr, IM_COL32(0, 0, 0, 160), 1.5f);
        } else {
            list.AddCircleFilled(s, r, col);
            list.AddCircle(s, r, IM_COL32(0, 0, 0, 160), 0, 1.5f);
        }
    }
    list.PopClipRect();
    // Drawn after the clip is lifted, or the outer half of the 3 point line would be cut off.
    list.AddRect(a, b, IM_COL32(255, 255, 255, 220), 0, 0, 3.0f);
}

}  // namespace ws
