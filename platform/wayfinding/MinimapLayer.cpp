/*
 * Draws the minimap in two passes that share this object's fields. DrawPixels has the renderer
 * paint the top-down picture and keeps the square it used, in frame pixels; Draw converts that
 * square to window points and puts markers, frame and legend over it. DrawPixels must therefore
 * run before Draw in a frame. Draw also records the area it covered, which other layers read
 * through Covered().
 */
#include "platform/wayfinding/MinimapLayer.h"

#include <algorithm>
#include <cmath>

#include "imgui.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiAppearance.h"
#include "platform/wayfinding/MinimapMarker.h"
#include "platform/wayfinding/MinimapView.h"

namespace ws {

void MinimapLayer::DrawPixels(World& world, Renderer& renderer, int width, int height) {
    renderer_ = &renderer;
    // Kept at 1 or more because Draw divides by it.
    frameWidth_ = std::max(width, 1);
    MinimapView* map = world.FindFirst<MinimapView>();
    // Set before the early return, so a frame without a map also stops Draw from using an old
    // square.
    drawn_ = map != nullptr;
    if (!map) return;
    Renderer::MapView view;
    SceneNode* t = map->followed();
    view.centre = map->Centre();
    if (map->Rotates()) {
        Vec3 f = t->forward();
        f.y = 0;
        // A target looking straight up or down has no heading once y is cleared; the view then
        // keeps its default up direction, since a zero vector cannot be normalized.
        if (f.SqrMagnitude() > 1e-6f) view.up = f.Normalized();
    }
    view.range = map->range;
    const Renderer::MapSquare sq = renderer.DrawMap(world, view, width, height);
    x_ = sq.x;
    y_ = sq.y;
    size_ = sq.size;
}

namespace {

ImU32 ColourOf(const Color& c, float alpha = 1) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a * alpha)); }

// A marker's shape by its kind, so that shape as well as colour tells them apart: a pick-up is a
// circle, a drop place a square, a goal a diamond, a load a triangle; a plain marker a circle.
void DrawShape(ImDrawList& list, const std::string& kind, ImVec2 s, float r, ImU32 fill, ImU32 outline) {
    if (kind == "drop") {
        list.AddRectFilled(ImVec2(s.x - r, s.y - r), ImVec2(s.x + r, s.y + r), fill);
        list.AddRect(ImVec2(s.x - r, s.y - r), ImVec2(s.x + r, s.y + r), outline, 0, 0, 1.5f);
    } else if (kind == "goal") {
        // With a half-diagonal of 1.25 r the diamond's area is about 3.13 r², nearly that of the
        // circle (3.14 r²), so the two look equally large.
        const float d = r * 1.25f;
        list.AddQuadFilled(ImVec2(s.x, s.y - d), ImVec2(s.x + d, s.y), ImVec2(s.x, s.y + d), ImVec2(s.x - d, s.y), fill);
        list.AddQuad(ImVec2(s.x, s.y - d), ImVec2(s.x + d, s.y), ImVec2(s.x, s.y + d), ImVec2(s.x - d, s.y), outline, 1.5f);
    } else if (kind == "load") {
        const float d = r * 1.2f;
        list.AddTriangleFilled(ImVec2(s.x, s.y - d), ImVec2(s.x + d, s.y + d * 0.8f), ImVec2(s.x - d, s.y + d * 0.8f), fill);
        list.AddTriangle(ImVec2(s.x, s.y - d), ImVec2(s.x + d, s.y + d * 0.8f), ImVec2(s.x - d, s.y + d * 0.8f), outline, 1.5f);
    } else {
        list.AddCircleFilled(s, r, fill);
        list.AddCircle(s, r, outline, 0, 1.5f);
    }
}

// An arrow pointing along (dx, dy) (screen directions, unit length).
void DrawArrow(ImDrawList& list, ImVec2 s, float r, float dx, float dy, ImU32 fill, ImU32 outline, float thickness) {
    ImVec2 tip(s.x + dx * r * 1.3f, s.y + dy * r * 1.3f);
    // The tail corners sit 0.8 r behind the centre and 0.8 r to each side. Pointing up, (0, -1),
    // with r = 10 gives the tip at (0, -13) and the corners at (8, 8) and (-8, 8) from the centre.
    ImVec2 l(s.x - dx * r * 0.8f - dy * r * 0.8f, s.y - dy * r * 0.8f + dx * r * 0.8f);
    ImVec2 rr(s.x - dx * r * 0.8f + dy * r * 0.8f, s.y - dy * r * 0.8f - dx * r * 0.8f);
    list.AddTriangleFilled(tip, l, rr, fill);
    list.AddTriangle(tip, l, rr, outline, thickness);
}

}  // namespace

// The map's frame and its markers over the top-down picture, and a short legend under it.
void MinimapLayer::Draw(World& world, ImDrawList& list, float width, float) {
    // Cleared before the early returns, so that a frame without a map reports an empty box and not
    // the last one.
    covered_ = {};
    if (!drawn_ || !renderer_) return;
    MinimapView* map = world.FindFirst<MinimapView>();
    if (!map) return;
    // A frame 1600 pixels wide in a window 800 points wide gives 0.5.
    const float k = width / static_cast<float>(frameWidth_);  // pixels to points
    const float x = x_ * k, y = y_ * k, size = size_ * k;
    ImVec2 a(x, y), b(x + size, y + size), c(x + size / 2, y + size / 2);
    // Markers near the edge are cut at the map's square. The clip is popped before the frame is
    // drawn, so the frame keeps its full thickness.
    list.PushClipRect(a, b, true);
    const float half = size / 2;
    const ImU32 dark = IM_COL32(0, 0, 0, 170), white = IM_COL32(255, 255, 255, 255);
    const UiAppearance& look = UiAppearance::Current(world);
    const std::vector<MinimapMark> marks = MinimapMarks(world, *map);
    for (const MinimapMark& mark : marks) {
        MinimapMarker* m = mark.marker;
        // Map y points up and screen y down, hence the minus: on a 200-point map, (0.5, 0.5) lands
        // 50 points right of the centre and 50 above it.
        ImVec2 s(c.x + mark.x * half, c.y - mark.y * half);
        // On a 200-point map a marker of size 1 gets r = 9, or 6.75 when pulled in to the edge.
        // The lower limits keep tiny or negative sizes visible.
        float r = std::max(3.0f, 0.045f * size * std::max(0.1f, m->size)) * (mark.onEdge ? 0.75f : 1.0f);
        // The legend gets its colours from the same MarkerColour call, so a change here must be
        // made there too.
        const ImU32 col = ColourOf(MarkerColour(m->color, m->kind.c_str(), look.colourBlindSafe()), mark.onEdge ? 0.85f : 1.0f);
        if (!m->icon.empty()) {
            // Without a texture for the icon, the marker falls through to its arrow or shape and
            // still shows. A drawn icon is not turned with the node.
            if (GLuint t = renderer_->Texture(m->icon.path)) {
                list.AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(t)), ImVec2(s.x - r, s.y - r), ImVec2(s.x + r, s.y + r),
                              ImVec2(0, 0), ImVec2(1, 1), col);
                continue;
            }
        }
        if (m->rotateWithNode) {
            // The heading is the difference between two mapped points, so it already includes any
            // turn of the map itself.
            Vec3 p = map->MapPoint(m->node().position()), q = map->MapPoint(m->node().position() + m->node().forward());
            float dx = q.x - p.x, dy = -(q.y - p.y);
            float len = std::sqrt(dx * dx + dy * dy);
            // A node facing straight up or down maps both points to the same place; its arrow then
            // points up, and nothing is divided by zero.
            if (len > 1e-6f) { dx /= len; dy /= len; } else { dx = 0; dy = -1; }
            // The player's own arrow is outlined in white so no marker hides it.
            DrawArrow(list, s, mark.player ? r * 1.15f : r, dx, dy, col, mark.player ? white : dark, mark.player ? 2.5f : 1.5f);
        } else {
            DrawShape(list, m->kind, s, r, col, mark.player ? white : dark);
        }
    }
    list.PopClipRect();
    list.AddRect(a, b, IM_COL32(255, 255, 255, 220), 0, 0, 3.0f);

    // The legend under the map: the player's mark and each kind of mark on the map, each drawn in the
    // colour and shape of the marks it explains.
    const float row = std::max(14.0f, size * 0.09f) * look.textScale(), r = row * 0.3f;
    // Built from the marks just drawn, so the legend lists only kinds that are on the map now,
    // those pulled in to the edge included.
    const std::vector<MinimapLegendRow> rows = MinimapLegend(marks);
    if (rows.empty()) {
        covered_ = {a.x, a.y, size, size};
        return;
    }
    // Three rows take 3.3 row heights, the extra 0.3 being padding.
    const float h = row * static_cast<float>(rows.size()) + row * 0.3f;
    list.AddRectFilled(ImVec2(a.x, b.y + 4), ImVec2(b.x, b.y + 4 + h), IM_COL32(0, 0, 0, 140), 4);
    // Includes the 4-point gap between map and legend, so the two count as one box.
    covered_ = {a.x, a.y, size, size + 4 + h};
    ImFont* font = ImGui::GetFont();
    for (size_t i = 0; i < rows.size(); ++i) {
        const ImVec2 s(a.x + row * 0.7f, b.y + 4 + row * 0.65f + row * static_cast<float>(i));
        const MinimapLegendRow& line = rows[i];
        const ImU32 col = ColourOf(MarkerColour(line.color, line.kind.c_str(), look.colourBlindSafe()));
        // MinimapLegend leaves the kind empty for the player's row alone, so this is enough to
        // tell it apart.
        const bool player = line.kind.empty();
        if (line.arrow) DrawArrow(list, s, r, 0, -1, col, player ? white : dark, 1.5f);
        else DrawShape(list, line.kind, s, r, col, player ? white : dark);
        list.AddText(font, row * 0.75f, ImVec2(s.x + row * 0.7f, s.y - row * 0.4f), white, line.label.c_str());
    }
}

}  // namespace ws
