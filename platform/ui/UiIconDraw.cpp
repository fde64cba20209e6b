#include "platform/ui/UiIconDraw.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "imgui.h"
#include "platform/core/Math.h"
#include "platform/ui/UiIcon.h"

namespace ws {

namespace {

ImU32 Col(Color c, float alpha) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a * alpha)));
}

// A straight arrow from a to b with its head at b.
void Arrow(ImDrawList& list, ImVec2 a, ImVec2 b, ImU32 col, float thick) {
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
    if (len < 1e-3f) return;
    const float ux = dx / len, uy = dy / len, head = thick * 2.6f;
    const ImVec2 base(b.x - ux * head, b.y - uy * head);
    list.AddLine(a, base, col, thick);
    list.AddTriangleFilled(b, ImVec2(base.x - uy * head * 0.8f, base.y + ux * head * 0.8f),
                           ImVec2(base.x + uy * head * 0.8f, base.y - ux * head * 0.8f), col);
}

// An arc of a circle from angle a0 to a1 (radians, screen: clockwise as they grow) with a head at a1.
void ArcArrow(ImDrawList& list, ImVec2 c, float radius, float a0, float a1, ImU32 col, float thick) {
    const float dir = a1 > a0 ? 1.0f : -1.0f, head = thick * 2.6f;
    const float stop = a1 - dir * head / radius;
    list.PathArcTo(c, radius, a0, stop, 16);
    list.PathStroke(col, 0, thick);
    const ImVec2 tip(c.x + radius * std::cos(a1), c.y + radius * std::sin(a1));
    const ImVec2 base(c.x + radius * std::cos(stop), c.y + radius * std::sin(stop));
    const float nx = std::cos(stop), ny = std::sin(stop);  // outward at the base
    list.AddTriangleFilled(tip, ImVec2(base.x + nx * head * 0.8f, base.y + ny * head * 0.8f),
                           ImVec2(base.x - nx * head * 0.8f, base.y - ny * head * 0.8f), col);
}

// The square the icon is drawn in, its colours and line widths.
struct IconFrame {
    ImDrawList& list;
    ImVec2 o;
    float side, scale, thick, arrowThick;
    ImU32 lit, dim, arrow;
    ImVec2 P(float u, float v) const { return ImVec2(o.x + u * side, o.y + v * side); }
    ImU32 Part(bool on) const { return on ? lit : dim; }
    // A straight arrow for a straight motion, upright at `u` for up/down/fwd/back (forward is away,
    // drawn up), across the top for in/out/left/right.
    void Straight(const std::string& m, float u) const {
        if (m == "up" || m == "down" || m == "fwd" || m == "back") {
            const bool up = m == "up" || m == "fwd";
            Arrow(list, up ? P(u, 0.42f) : P(u, 0.06f), up ? P(u, 0.06f) : P(u, 0.42f), arrow, arrowThick);
        } else if (m == "in" || m == "out" || m == "left" || m == "right") {
            const bool outward = m == "out" || m == "right";
            Arrow(list, outward ? P(0.62f, 0.02f) : P(0.98f, 0.02f), outward ? P(0.98f, 0.02f) : P(0.62f, 0.02f), arrow,
                  arrowThick);
        }
    }
    void Tracks() const { list.AddRectFilled(P(0.04f, 0.8f), P(0.5f, 0.94f), dim, side * 0.07f); }
};

// A machine on its wheels inside an arrow that turns it back upright.
void Reset(const IconFrame& f) {
    ArcArrow(f.list, f.P(0.5f, 0.52f), f.side * 0.42f, -2.6f, 1.9f, f.arrow, f.arrowThick);
    f.list.AddRectFilled(f.P(0.3f, 0.42f), f.P(0.7f, 0.62f), f.lit, 2 * f.scale);
    f.list.AddRectFilled(f.P(0.52f, 0.3f), f.P(0.68f, 0.44f), f.lit, 2 * f.scale);
    f.list.AddCircleFilled(f.P(0.38f, 0.64f), f.side * 0.07f, f.dim, 12);
    f.list.AddCircleFilled(f.P(0.62f, 0.64f), f.side * 0.07f, f.dim, 12);
}

// The top view of a turning cab, its arm lit, with an arc the way it turns.
void Swing(const IconFrame& f, const std::string& m) {
    const ImVec2 c = f.P(0.5f, 0.55f);
    f.list.AddCircle(c, f.side * 0.2f, f.dim, 24, std::max(1.5f, f.side * 0.04f));
    f.list.AddRectFilled(f.P(0.37f, 0.42f), f.P(0.6f, 0.68f), f.lit, 2 * f.scale);
    f.list.AddLine(f.P(0.6f, 0.55f), f.P(0.92f, 0.55f), f.lit, f.thick);
    const bool left = m == "left";
    ArcArrow(f.list, c, f.side * 0.4f, left ? -0.35f : -2.8f, left ? -2.8f : -0.35f, f.arrow, f.arrowThick);
}

// The digging arm: a cab on tracks, the boom, the stick and the bucket.
void DiggingArm(const IconFrame& f, const std::string& shape, const std::string& m) {
    const ImVec2 pivot = f.P(0.34f, 0.6f), elbow = f.P(0.62f, 0.16f), wrist = f.P(0.86f, 0.5f);
    f.Tracks();
    f.list.AddRectFilled(f.P(0.1f, 0.54f), f.P(0.4f, 0.8f), f.dim, 2 * f.scale);
    f.list.AddLine(pivot, elbow, f.Part(shape == "boom"), f.thick);
    f.list.AddLine(elbow, wrist, f.Part(shape == "stick"), f.thick * 0.85f);
    f.list.AddTriangleFilled(wrist, f.P(0.98f, 0.66f), f.P(0.78f, 0.72f), f.Part(shape == "bucket"));
    if (shape == "bucket" && m != "up" && m != "down") {
        const bool curl = m == "curl" || m == "close";
        ArcArrow(f.list, wrist, f.side * 0.3f, curl ? -0.6f : 1.9f, curl ? 1.9f : -0.6f, f.arrow, f.arrowThick);
    } else {
        f.Straight(m, shape == "stick" ? 0.94f : 0.16f);
    }
}

// The crane: a carrier, the boom raised to the right in two sections, the rope and hook at its tip.
void Crane(const IconFrame& f, const std::string& shape, const std::string& m) {
    f.list.AddRectFilled(f.P(0.02f, 0.78f), f.P(0.56f, 0.9f), f.dim, 2 * f.scale);
    f.list.AddCircleFilled(f.P(0.12f, 0.92f), f.side * 0.05f, f.dim);
    f.list.AddCircleFilled(f.P(0.44f, 0.92f), f.side * 0.05f, f.dim);
    const ImVec2 foot = f.P(0.22f, 0.72f), mid = f.P(0.5f, 0.44f), tip = f.P(0.76f, 0.18f);
    f.list.AddLine(foot, mid, f.Part(shape == "luff"), f.thick);
    f.list.AddLine(mid, tip, f.Part(shape == "luff" || shape == "tele"), f.thick * 0.7f);
    f.list.AddLine(tip, f.P(0.76f, 0.5f), f.Part(shape == "hook"), std::max(1.0f, f.thick * 0.3f));
    f.list.AddRectFilled(f.P(0.72f, 0.5f), f.P(0.8f, 0.58f), f.Part(shape == "hook"), f.scale);
    if (shape == "tele") {
        const bool out = m == "out";
        Arrow(f.list, out ? f.P(0.56f, 0.2f) : f.P(0.8f, -0.04f), out ? f.P(0.8f, -0.04f) : f.P(0.56f, 0.2f), f.arrow,
              f.arrowThick);
    } else if (shape == "luff") {
        ArcArrow(f.list, foot, f.side * 0.5f, m == "up" ? -0.5f : -1.3f, m == "up" ? -1.3f : -0.5f, f.arrow, f.arrowThick);
    } else {
        f.Straight(m, 0.93f);
    }
}

// The gantry: two legs and the bridge, the trolley on it; "travel" lights the whole frame.
void Gantry(const IconFrame& f, const std::string& shape, const std::string& m) {
    const ImU32 frame = f.Part(shape == "travel");
    f.list.AddLine(f.P(0.1f, 0.9f), f.P(0.16f, 0.3f), frame, f.thick * 0.8f);
    f.list.AddLine(f.P(0.84f, 0.9f), f.P(0.78f, 0.3f), frame, f.thick * 0.8f);
    f.list.AddLine(f.P(0.06f, 0.3f), f.P(0.9f, 0.3f), frame, f.thick);
    f.list.AddRectFilled(f.P(0.4f, 0.34f), f.P(0.56f, 0.44f), f.Part(shape == "trolley"), f.scale);
    f.list.AddLine(f.P(0.48f, 0.44f), f.P(0.48f, 0.74f), f.Part(shape == "hook"), std::max(1.0f, f.thick * 0.3f));
    f.list.AddRectFilled(f.P(0.44f, 0.74f), f.P(0.52f, 0.82f), f.Part(shape == "hook"), f.scale);
    if (shape == "travel") f.Straight(m, 0.5f);
    else if (shape == "trolley") f.Straight(m, 0);
    else f.Straight(m, 0.96f);
}

// The bulldozer: tracks, its body and the blade in front; or the drill rig's mast.
void Dozer(const IconFrame& f, const std::string& shape, const std::string& m) {
    f.Tracks();
    f.list.AddRectFilled(f.P(0.08f, 0.56f), f.P(0.42f, 0.8f), f.dim, 2 * f.scale);
    if (shape == "mast") {
        f.list.AddRectFilled(f.P(0.5f, 0.1f), f.P(0.6f, 0.92f), f.lit, f.scale);
        f.Straight(m, 0.82f);
        return;
    }
    f.list.AddLine(f.P(0.4f, 0.74f), f.P(0.62f, 0.74f), f.dim, f.thick * 0.7f);
    f.list.AddRectFilled(f.P(0.62f, 0.5f), f.P(0.72f, 0.94f), f.lit, f.scale);
    if (shape == "tilt") {
        const bool fwd = m == "fwd";
        ArcArrow(f.list, f.P(0.67f, 0.72f), f.side * 0.3f, fwd ? -2.0f : -0.4f, fwd ? -0.4f : -2.0f, f.arrow, f.arrowThick);
    } else {
        f.Straight(m, 0.88f);
    }
}

// Forks on a mast (the pallet jack, the tractor's fork tines).
void Forks(const IconFrame& f, const std::string& m) {
    f.list.AddRectFilled(f.P(0.2f, 0.1f), f.P(0.3f, 0.92f), f.dim, f.scale);
    f.list.AddLine(f.P(0.3f, 0.62f), f.P(0.78f, 0.62f), f.lit, f.thick);
    f.Straight(m, 0.9f);
}

// The cab from the side, its door or window lit, with an arc for the swing open.
void Cab(const IconFrame& f, const std::string& shape) {
    f.list.AddRect(f.P(0.14f, 0.14f), f.P(0.86f, 0.92f), f.dim, 3 * f.scale, 0, std::max(1.5f, f.thick * 0.5f));
    if (shape == "door") f.list.AddRectFilled(f.P(0.22f, 0.22f), f.P(0.54f, 0.86f), f.lit, 2 * f.scale);
    else f.list.AddRectFilled(f.P(0.22f, 0.22f), f.P(0.78f, 0.5f), f.lit, 2 * f.scale);
    ArcArrow(f.list, f.P(0.22f, 0.54f), f.side * 0.42f, -0.9f, 0.2f, f.arrow, f.arrowThick);
}

// The mixer's chute with concrete falling from its end.
void Pour(const IconFrame& f) {
    f.list.AddLine(f.P(0.1f, 0.3f), f.P(0.62f, 0.5f), f.dim, f.thick);
    for (int i = 0; i < 3; ++i)
        f.list.AddCircleFilled(f.P(0.68f, 0.62f + 0.12f * static_cast<float>(i)), f.side * 0.05f, f.lit);
    f.Straight("down", 0.9f);
}

// The three-point hitch's arm at the tractor's back.
void Hitch(const IconFrame& f, const std::string& m) {
    f.list.AddRectFilled(f.P(0.04f, 0.3f), f.P(0.34f, 0.9f), f.dim, 2 * f.scale);
    f.list.AddLine(f.P(0.34f, 0.7f), f.P(0.72f, 0.62f), f.lit, f.thick);
    f.list.AddCircleFilled(f.P(0.74f, 0.62f), f.side * 0.06f, f.lit);
    f.Straight(m, 0.9f);
}

}  // namespace

void DrawUiIcon(ImDrawList& list, const UiIcon& icon, const UiBox& r, float scale, float alpha) {
    const float h = r.h * Clamp01(icon.share), side = std::min(r.w * 0.9f, h);
    const IconFrame f{list,
                      ImVec2(r.x + (r.w - side) / 2, r.y + (h - side) / 2 + h * 0.06f),
                      side,
                      scale,
                      std::max(2.0f, side * 0.085f),
                      std::max(1.5f, side * 0.065f),
                      Col({0.949f, 0.714f, 0.106f, 1}, alpha),
                      Col({0.82f, 0.85f, 0.9f, 0.7f}, alpha),
                      Col({1, 1, 1, 1}, alpha)};
    const std::string& s = icon.shape;
    if (s == "reset") Reset(f);
    else if (s == "swing") Swing(f, icon.motion);
    else if (s == "boom" || s == "stick" || s == "bucket") DiggingArm(f, s, icon.motion);
    else if (s == "hook" || s == "tele" || s == "luff") Crane(f, s, icon.motion);
    else if (s == "trolley" || s == "travel") Gantry(f, s, icon.motion);
    else if (s == "blade" || s == "tilt" || s == "mast") Dozer(f, s, icon.motion);
    else if (s == "forks") Forks(f, icon.motion);
    else if (s == "door" || s == "window") Cab(f, s);
    else if (s == "pour") Pour(f);
    else if (s == "hitch") Hitch(f, icon.motion);
    else f.Straight(icon.motion, 0.5f);
}

}  // namespace ws
