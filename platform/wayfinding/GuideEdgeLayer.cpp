/*
 * Draws a pulsing badge with a pointer and a distance when GuideEdge::Place decides that the
 * nearest guide target needs one. Each call starts afresh: it picks the target, gathers the boxes
 * the badge must keep clear of, asks for a place, then draws. The minimap layer supplies one of
 * those boxes, as it stood after that layer's last Draw.
 */
#include "platform/wayfinding/GuideEdgeLayer.h"

#include <cmath>
#include <string>

#include "imgui.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiDraw.h"
#include "platform/wayfinding/GuideEdge.h"
#include "platform/wayfinding/MinimapLayer.h"
#include "platform/wayfinding/MinimapView.h"

namespace ws {

void GuideEdgeLayer::Draw(World& world, ImDrawList& list, float width, float height) {
    if (UiLayer::Portrait(width, height)) return;
    const Camera* cam = Camera::Drawing(world);
    if (!cam) return;
    const MinimapView* map = world.FindFirst<MinimapView>();
    const SceneNode* player = map ? map->followed() : nullptr;
    // This point both picks the target and gives the distance in the label, so the number is
    // counted from the player while the placement below uses the camera.
    const Vec3 from = player ? player->position() : cam->node().position();
    GuideTarget* target = GuideEdge::Nearest(world, from);
    if (!target) return;
    const UiScreen screen{width, height};
    bool modal = false;
    std::vector<UiBox> clear = GuideEdge::HudBoxes(world, screen, &modal);
    if (modal) return;
    if (minimap_) {
        const UiBox m = minimap_->Covered();
        // A zero width means the minimap covered nothing, so there is nothing to avoid.
        if (m.w > 0) clear.push_back(m);
    }
    const GuideView view{cam->node().position(), cam->node().rotation(), cam->fieldOfView};
    const Vec3 at = target->node().position();
    const EdgeArrow a = GuideEdge::Place(view, screen, at, clear);
    if (!a.shown) return;

    // A round badge with the distance, its point toward the target; it breathes so the eye finds it.
    const float pulse = 1 + 0.06f * std::sin(static_cast<float>(world.time().unscaledTime) * 5.0f);
    const float r = a.radius * pulse;
    const ImVec2 c(a.x, a.y);
    // A quarter turn of the direction: pointing right, (1, 0), gives (0, 1), which is down the
    // screen.
    const float px = -a.dirY, py = a.dirX;  // across the way it points
    const ImVec2 tip(c.x + a.dirX * r * 1.8f, c.y + a.dirY * r * 1.8f);
    // The base corners lie about 1.01 r from the centre (0.35 forward, 0.95 across), so the ring
    // drawn later hides them.
    const ImVec2 l(c.x + a.dirX * r * 0.35f + px * r * 0.95f, c.y + a.dirY * r * 0.35f + py * r * 0.95f);
    const ImVec2 rr(c.x + a.dirX * r * 0.35f - px * r * 0.95f, c.y + a.dirY * r * 0.35f - py * r * 0.95f);
    const ImU32 yellow = IM_COL32(255, 204, 0, 255), dark = IM_COL32(20, 24, 32, 215), edge = IM_COL32(0, 0, 0, 200);
    list.AddCircleFilled(ImVec2(c.x, c.y + r * 0.08f), r * 1.04f, IM_COL32(0, 0, 0, 70), 40);
    list.AddTriangleFilled(tip, l, rr, yellow);
    list.AddTriangle(tip, l, rr, edge, std::max(1.0f, r * 0.06f));
    list.AddCircleFilled(c, r, dark, 40);
    list.AddCircle(c, r, yellow, 40, std::max(2.0f, r * 0.12f));
    const float metres = (at - from).Magnitude();
    const std::string label = metres < 1000 ? std::to_string(static_cast<int>(std::lround(metres))) + " m" : "1 km+";
    ImFont* font = ImGui::GetFont();
    // "42 m" has 4 characters and keeps the larger text; "120 m" has 5 and shrinks to fit.
    const float size = r * (label.size() > 4 ? 0.5f : 0.6f);
    const ImVec2 ts = font->CalcTextSizeA(size, FLT_MAX, 0, label.c_str());
    list.AddText(font, size, ImVec2(std::round(c.x - ts.x / 2), std::round(c.y - ts.y / 2)), IM_COL32(255, 255, 255, 255), label.c_str());
}

}  // namespace ws
