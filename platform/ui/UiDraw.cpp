#include "platform/ui/UiDraw.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "imgui.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/ui/ControlLayout.h"
#include "platform/ui/ControlSlot.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/OnScreenPedal.h"
#include "platform/ui/OnScreenSteering.h"
#include "platform/ui/UiAppearance.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiIcon.h"
#include "platform/ui/UiIconDraw.h"
#include "platform/render/RenderMaterial.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToggle.h"

namespace ws {

namespace {

constexpr float kFontPixels = 48;  // glyphs are rasterised at this size and scaled to each text

ImU32 Col(Color c, float alpha) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a * alpha)));
}
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Texture coordinates moved by a material's main-texture scale and offset, with the quad cut back to
// where they stay inside the texture: a sprite slid by its material shows no repeats of itself.
// Returns false when nothing of the quad is left.
bool ShiftAndClip(float& p0, float& p1, float& t0, float& t1, float scale, float offset) {
    t0 = t0 * scale + offset;
    t1 = t1 * scale + offset;
    if (t0 == t1) return t0 >= 0 && t0 <= 1;
    auto pos = [&](float t) { return p0 + (p1 - p0) * (t - t0) / (t1 - t0); };  // where the coordinate is t
    const float c0 = Clamp(t0, 0.0f, 1.0f), c1 = Clamp(t1, 0.0f, 1.0f);
    if (c0 == c1) return false;
    const float n0 = pos(c0), n1 = pos(c1);
    p0 = n0;
    p1 = n1;
    t0 = c0;
    t1 = c1;
    return true;
}

// An image filled to `amount` in its direction: the visible part of the rectangle and its texture
// coordinates (texture v runs top to bottom), shifted by `material`'s texture offset when it has one.
void FilledQuad(ImDrawList& list, ImTextureID tex, const UiBox& r, float amount, UiFillDirection dir, ImU32 col,
                const RenderMaterial* material = nullptr) {
    float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    switch (dir) {
    case UiFillDirection::LeftToRight: x1 = x0 + r.w * amount; u1 = amount; break;
    case UiFillDirection::RightToLeft: x0 = x1 - r.w * amount; u0 = 1 - amount; break;
    case UiFillDirection::BottomToTop: y0 = y1 - r.h * amount; v0 = 1 - amount; break;
    case UiFillDirection::TopToBottom: y1 = y0 + r.h * amount; v1 = amount; break;
    case UiFillDirection::Radial: break;
    }
    if (dir != UiFillDirection::Radial) {
        if (tex && material) {
            const Vec3 o = material->mainTextureOffset, sc = material->mainTextureScale;
            if (!ShiftAndClip(x0, x1, u0, u1, sc.x, o.x) || !ShiftAndClip(y0, y1, v0, v1, sc.y, o.y)) return;
        }
        if (tex) list.AddImage(tex, ImVec2(x0, y0), ImVec2(x1, y1), ImVec2(u0, v0), ImVec2(u1, v1), col);
        else list.AddRectFilled(ImVec2(x0, y0), ImVec2(x1, y1), col);
        return;
    }
    // Radial: a pie clockwise from the top, drawn as a fan so a sprite keeps its texture mapping.
    const int segments = std::max(2, static_cast<int>(64 * amount));
    ImVec2 c(r.x + r.w / 2, r.y + r.h / 2);
    ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    if (tex) list.PushTextureID(tex);
    list.PrimReserve(segments * 3, segments * 3);
    auto uv = [&](ImVec2 p) { return tex ? ImVec2((p.x - r.x) / r.w, (p.y - r.y) / r.h) : white; };
    auto edge = [&](float a) {
        // The point on the rectangle's border in direction a (0 = up, clockwise).
        float dx = std::sin(a), dy = -std::cos(a);
        float s = std::min(std::fabs(dx) > 1e-6f ? (r.w / 2) / std::fabs(dx) : 1e9f, std::fabs(dy) > 1e-6f ? (r.h / 2) / std::fabs(dy) : 1e9f);
        return ImVec2(c.x + dx * s, c.y + dy * s);
    };
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * kPi * amount * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = 2 * kPi * amount * static_cast<float>(i + 1) / static_cast<float>(segments);
        ImVec2 p0 = edge(a0), p1 = edge(a1);
        auto idx = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
        list.PrimWriteVtx(c, uv(c), col);
        list.PrimWriteVtx(p0, uv(p0), col);
        list.PrimWriteVtx(p1, uv(p1), col);
        list.PrimWriteIdx(idx);
        list.PrimWriteIdx(static_cast<ImDrawIdx>(idx + 1));
        list.PrimWriteIdx(static_cast<ImDrawIdx>(idx + 2));
    }
    if (tex) list.PopTextureID();
}

// The pivot of a node's UiRect (0..1 of its rectangle, y up), the centre without one.
Vec3 PivotOf(const SceneNode& node) {
    const UiRect* r = node.GetComponent<UiRect>();
    return r && r->enabled() ? r->pivot : Vec3{0.5f, 0.5f, 0};
}

// A whole image turned counter-clockwise by `degrees` about its pivot (screen y grows down).
void TurnedQuad(ImDrawList& list, ImTextureID tex, const UiBox& r, Vec3 pivot, float degrees, ImU32 col) {
    const float a = degrees * kPi / 180, cs = std::cos(a), sn = std::sin(a);
    const ImVec2 p(r.x + pivot.x * r.w, r.y + (1 - pivot.y) * r.h);
    auto turn = [&](float x, float y) {
        const float dx = x - p.x, dy = y - p.y;
        return ImVec2(p.x + dx * cs + dy * sn, p.y - dx * sn + dy * cs);
    };
    const ImVec2 q0 = turn(r.x, r.y), q1 = turn(r.x + r.w, r.y), q2 = turn(r.x + r.w, r.y + r.h), q3 = turn(r.x, r.y + r.h);
    if (tex) list.AddImageQuad(tex, q0, q1, q2, q3, ImVec2(0, 0), ImVec2(1, 0), ImVec2(1, 1), ImVec2(0, 1), col);
    else list.AddQuadFilled(q0, q1, q2, q3, col);
}

// The size a text is drawn at: its own size times the player's text scale, but no larger than lets
// it fit its box (where its own size fits), so a bigger text never spills out of a button. A text of
// one line (a label) stays on one line; a longer text may wrap into more lines while they fit.
float FittedSize(ImFont* font, const char* begin, const char* end, const UiBox& r, float size, float textScale) {
    if (textScale <= 1) return size;
    const float wrap = std::max(1.0f, r.w);
    const ImVec2 own = font->CalcTextSizeA(size, FLT_MAX, wrap, begin, end);
    const float maxW = std::max(r.w, own.x) + 0.5f, maxH = std::max(r.h, own.y) + 0.5f;
    const bool oneLine = std::round(own.y / size) <= 1;
    auto fits = [&](float s) {
        const ImVec2 ts = font->CalcTextSizeA(s, FLT_MAX, wrap, begin, end);
        return ts.x <= maxW && ts.y <= maxH && (!oneLine || std::round(ts.y / s) <= 1);
    };
    if (fits(size * textScale)) return size * textScale;
    float lo = size, hi = size * textScale;
    for (int i = 0; i < 6; ++i) {
        const float mid = (lo + hi) / 2;
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

void DrawText(ImDrawList& list, ImFont* font, const UiText& t, const UiBox& r, float scale, float alpha, float textScale) {
    if (t.text.empty() || !font) return;
    const char* begin = t.text.c_str();
    const char* end = begin + t.text.size();
    float size = FittedSize(font, begin, end, r, std::max(1.0f, t.fontSize * scale), textScale);
    float wrap = std::max(1.0f, r.w);
    ImVec2 ts = font->CalcTextSizeA(size, FLT_MAX, wrap, begin, end);
    int a = static_cast<int>(t.alignment);
    int col = a % 3, row = a / 3;  // 0 left/top, 1 centre, 2 right/bottom
    float x = r.x + (col == 0 ? 0 : col == 1 ? (r.w - ts.x) / 2 : r.w - ts.x);
    float y = r.y + (row == 0 ? 0 : row == 1 ? (r.h - ts.y) / 2 : r.h - ts.y);
    list.PushClipRect(ImVec2(r.x - 2, r.y - 2), ImVec2(r.x + r.w + 2, r.y + r.h + 2), true);
    // Centred lines are centred one by one.
    if (col == 0 || t.text.find('\n') == std::string::npos) {
        list.AddText(font, size, ImVec2(std::round(x), std::round(y)), Col(t.color, alpha), begin, end, wrap);
    } else {
        const char* line = begin;
        float yy = y;
        while (line <= end) {
            const char* nl = std::find(line, end, '\n');
            ImVec2 ls = font->CalcTextSizeA(size, FLT_MAX, wrap, line, nl);
            float lx = r.x + (col == 1 ? (r.w - ls.x) / 2 : r.w - ls.x);
            list.AddText(font, size, ImVec2(std::round(lx), std::round(yy)), Col(t.color, alpha), line, nl, wrap);
            yy += std::max(ls.y, size);
            if (nl == end) break;
            line = nl + 1;
        }
    }
    list.PopClipRect();
}

float ScaleFor(SceneNode& node, UiScreen screen) {
    UiCanvas* canvas = node.GetComponentInParent<UiCanvas>();
    return canvas ? UiLayout::CanvasScale(*canvas, screen) : 1.0f;
}

// The drag control (steering wheel, thumb stick) a pointer landing on this node steers.
OnScreenControl* DragControlFor(SceneNode* n) {
    for (; n; n = n->parent()) {
        for (OnScreenControl* c : n->GetComponents<OnScreenControl>())
            if (c->TakesDrags() && c->IsActiveAndEnabled()) return c;
        if (n->GetComponent<UiCanvas>()) break;
    }
    return nullptr;
}

// A thumb stick: a translucent ring with the knob where the finger holds it.
void DrawJoystick(ImDrawList& list, const OnScreenJoystick& stick, const UiBox& r, float scale, float alpha) {
    const ImVec2 c(r.x + r.w / 2, r.y + r.h / 2);
    const float outer = std::min(r.w, r.h) / 2;
    list.AddCircleFilled(c, outer, Col({0.11f, 0.145f, 0.196f, 0.55f}, alpha), 48);
    list.AddCircle(c, outer - 1.5f * scale, Col({1, 1, 1, 0.55f}, alpha), 48, 3 * scale);
    const float reach = std::min(stick.radius * scale, outer);
    const ImVec2 k(c.x + stick.knobX() * reach, c.y - stick.knobY() * reach);
    const float knob = outer * 0.42f;
    list.AddCircleFilled(ImVec2(k.x, k.y + 3 * scale), knob, Col({0, 0, 0, 0.3f}, alpha), 32);
    list.AddCircleFilled(k, knob, Col({0.949f, 0.714f, 0.106f, stick.pressed() ? 1.0f : 0.9f}, alpha), 32);
    list.AddCircle(k, knob, Col({0, 0, 0, 0.25f}, alpha), 32, std::max(1.0f, scale));
}


// A steering wheel turned by the steering value (full lock a little over a quarter turn), with a
// yellow mark at the top of its rim so the turn reads at a glance.
// `steer` is the steering axis as the game reads it, so the wheel turns under the keys and the
// gamepad too.
void DrawWheel(ImDrawList& list, const OnScreenSteering& wheel, float steer, const UiBox& r, float scale, float alpha) {
    const ImVec2 c(r.x + r.w / 2, r.y + r.h / 2);
    const float R = std::min(r.w, r.h) / 2 - 2 * scale, turn = Clamp(steer, -1.0f, 1.0f) * 1.75f;
    const float rim = R * 0.17f;
    list.AddCircleFilled(ImVec2(c.x, c.y + 4 * scale), R, Col({0, 0, 0, 0.28f}, alpha), 64);
    list.AddCircleFilled(c, R - rim, Col({0.11f, 0.145f, 0.196f, 0.35f}, alpha), 64);
    const Color metal{0.25f, 0.27f, 0.31f, 0.97f};
    auto at = [&](float angle, float dist) { return ImVec2(c.x + std::cos(angle + turn) * dist, c.y + std::sin(angle + turn) * dist); };
    // Three spokes (left, right and down when straight) to a hub.
    for (float a : {0.0f, kPi, kPi / 2}) list.AddLine(at(a, R * 0.2f), at(a, R - rim), Col(metal, alpha), R * 0.15f);
    list.AddCircle(c, R - rim / 2, Col({0.13f, 0.14f, 0.16f, 0.98f}, alpha), 64, rim);
    list.AddCircle(c, R - rim * 0.2f, Col({1, 1, 1, wheel.pressed() ? 0.45f : 0.22f}, alpha), 64, std::max(1.0f, 1.5f * scale));
    list.AddCircleFilled(c, R * 0.27f, Col(metal, alpha), 32);
    list.AddCircle(c, R * 0.27f, Col({0, 0, 0, 0.4f}, alpha), 32, std::max(1.0f, scale));
    list.AddCircleFilled(c, R * 0.09f, Col({0.949f, 0.714f, 0.106f, 1}, alpha), 16);
    list.PathArcTo(c, R - rim / 2, -kPi / 2 + turn - 0.2f, -kPi / 2 + turn + 0.2f, 8);
    list.PathStroke(Col({0.949f, 0.714f, 0.106f, 1}, alpha), 0, rim * 0.9f);
}

// A pedal: a ribbed plate on its hinge at the bottom, tipping away as it is pressed, with the
// pedal's colour along its foot.
void DrawPedal(ImDrawList& list, const OnScreenPedal& pedal, Color accent, const UiBox& r, float scale, float alpha) {
    const float x0 = r.x + r.w * 0.1f, x1 = r.x + r.w * 0.9f, yTop = r.y + r.h * 0.04f, yFoot = r.y + r.h * 0.74f;
    const float press = Clamp01(pedal.amount());
    const float drop = (yFoot - yTop) * 0.16f * press, inset = r.w * (0.05f + 0.06f * press);
    const ImVec2 tl(x0 + inset, yTop + drop), tr(x1 - inset, yTop + drop), br(x1, yFoot), bl(x0, yFoot);
    list.AddQuadFilled(ImVec2(tl.x, tl.y + 5 * scale), ImVec2(tr.x, tr.y + 5 * scale), ImVec2(br.x, br.y + 5 * scale),
                       ImVec2(bl.x, bl.y + 5 * scale), Col({0, 0, 0, 0.35f}, alpha));
    const float shade = 1 - 0.25f * press;
    list.AddQuadFilled(tl, tr, br, bl, Col({0.24f * shade, 0.25f * shade, 0.28f * shade, 0.97f}, alpha));
    // Rubber ribs across the plate.
    for (int i = 1; i <= 5; ++i) {
        const float t = static_cast<float>(i) / 6.5f;
        const ImVec2 a(tl.x + (bl.x - tl.x) * t + r.w * 0.06f, tl.y + (bl.y - tl.y) * t);
        const ImVec2 b(tr.x + (br.x - tr.x) * t - r.w * 0.06f, tr.y + (br.y - tr.y) * t);
        list.AddLine(a, b, Col({0.08f, 0.08f, 0.09f, 1}, alpha), std::max(2.0f, r.h * 0.045f));
        list.AddLine(ImVec2(a.x, a.y + r.h * 0.03f), ImVec2(b.x, b.y + r.h * 0.03f), Col({1, 1, 1, 0.1f}, alpha), std::max(1.0f, scale));
    }
    list.AddQuad(tl, tr, br, bl, Col({0.62f, 0.65f, 0.7f, 0.9f}, alpha), std::max(1.5f, 2 * scale));
    list.AddRectFilled(ImVec2(x0, yFoot - r.h * 0.07f), ImVec2(x1, yFoot), Col({accent.r, accent.g, accent.b, 1}, alpha));
    // The hinge and its label band.
    list.AddRectFilled(ImVec2(r.x + r.w * 0.04f, yFoot), ImVec2(r.x + r.w * 0.96f, r.y + r.h), Col({0.07f, 0.09f, 0.12f, 0.85f}, alpha),
                       6 * scale);
}

// While the player arranges the controls: a frame round each group, the one being moved in yellow.
void DrawLayoutGroups(ImDrawList& list, const std::vector<UiElement>& elements, const ControlLayout& layout, float unit) {
    std::map<std::string, UiBox> boxes;
    for (const UiElement& e : elements) {
        const ControlSlot* slot = e.node->GetComponent<ControlSlot>();
        if (!slot || !slot->enabled() || slot->group.empty() || e.alpha <= 0) continue;
        auto [it, fresh] = boxes.emplace(slot->group, e.screenRect);
        if (fresh) continue;
        UiBox& b = it->second;
        const float x1 = std::max(b.x + b.w, e.screenRect.x + e.screenRect.w), y1 = std::max(b.y + b.h, e.screenRect.y + e.screenRect.h);
        b.x = std::min(b.x, e.screenRect.x), b.y = std::min(b.y, e.screenRect.y);
        b.w = x1 - b.x, b.h = y1 - b.y;
    }
    for (const auto& [group, b] : boxes) {
        const bool chosen = group == layout.selected;
        const float pad = 8 * unit;
        list.AddRectFilled(ImVec2(b.x - pad, b.y - pad), ImVec2(b.x + b.w + pad, b.y + b.h + pad),
                           Col(chosen ? Color{0.949f, 0.714f, 0.106f, 0.18f} : Color{1, 1, 1, 0.08f}, 1), 10 * unit);
        list.AddRect(ImVec2(b.x - pad, b.y - pad), ImVec2(b.x + b.w + pad, b.y + b.h + pad),
                     Col(chosen ? Color{0.949f, 0.714f, 0.106f, 1} : Color{1, 1, 1, 0.8f}, 1), 10 * unit, 0, (chosen ? 4 : 2.5f) * unit);
    }
}
}  // namespace

UiLayer::UiLayer(Renderer& renderer, const std::string& fontPath, const std::string& boldFontPath) : renderer_(renderer) {
    ImGuiIO& io = ImGui::GetIO();
    ImFontConfig cfg;
    cfg.OversampleH = 2;
    static const ImWchar ranges[] = {0x0020, 0x024F, 0x2010, 0x205E, 0x20AC, 0x20AC, 0x2190, 0x21FF, 0x25A0, 0x25FF, 0};
    font_ = io.Fonts->AddFontFromFileTTF(fontPath.c_str(), kFontPixels, &cfg, ranges);
    bold_ = io.Fonts->AddFontFromFileTTF(boldFontPath.c_str(), kFontPixels, &cfg, ranges);
    if (!font_) {
        renderer.log().Diagf("font '{}' is missing: UI text uses the built-in font", fontPath);
        font_ = io.Fonts->Fonts.empty() ? io.Fonts->AddFontDefault() : io.Fonts->Fonts[0];
    }
    if (!bold_) bold_ = font_;
}

UiLayer::~UiLayer() = default;

bool UiLayer::Portrait(float windowW, float windowH) { return windowH > windowW; }

// The game is played in landscape (a phone locks it there); a taller-than-wide window gets a notice
// over everything instead of a squeezed game.
void UiLayer::DrawTurnNotice(ImDrawList& list, float w, float h) {
    const float unit = std::min(w, h) / 720.0f;
    list.AddRectFilled(ImVec2(0, 0), ImVec2(w, h), IM_COL32(18, 22, 30, 255));
    // A phone on its side with a turning arrow.
    const ImVec2 c(w / 2, h / 2 - 120 * unit);
    const float pw = 260 * unit, ph = 140 * unit;
    list.AddRectFilled(ImVec2(c.x - pw / 2, c.y - ph / 2), ImVec2(c.x + pw / 2, c.y + ph / 2), IM_COL32(60, 68, 84, 255), 18 * unit);
    list.AddRectFilled(ImVec2(c.x - pw / 2 + 22 * unit, c.y - ph / 2 + 12 * unit),
                       ImVec2(c.x + pw / 2 - 22 * unit, c.y + ph / 2 - 12 * unit), IM_COL32(242, 166, 30, 255), 6 * unit);
    const float r = 190 * unit;
    list.PathArcTo(c, r, -2.6f, -0.55f, 24);
    list.PathStroke(IM_COL32(235, 235, 235, 255), 0, 10 * unit);
    const ImVec2 tip(c.x + r * std::cos(-0.55f), c.y + r * std::sin(-0.55f));
    list.AddTriangleFilled(ImVec2(tip.x + 26 * unit, tip.y - 10 * unit), ImVec2(tip.x - 16 * unit, tip.y - 22 * unit),
                           ImVec2(tip.x + 2 * unit, tip.y + 26 * unit), IM_COL32(235, 235, 235, 255));
    auto centred = [&](ImFont* font, float size, float y, const char* text, ImU32 col) {
        ImVec2 ts = font->CalcTextSizeA(size, FLT_MAX, 0, text);
        list.AddText(font, size, ImVec2((w - ts.x) / 2, y), col, text);
    };
    centred(bold_, 64 * unit, h / 2 + 110 * unit, "Turn your phone", IM_COL32(255, 255, 255, 255));
    centred(font_, 40 * unit, h / 2 + 200 * unit, "Worksite is played in landscape", IM_COL32(200, 205, 215, 255));
}

// The world's notices, one under the other at the top centre, each for a few seconds. The block goes
// as high as it can without covering what the screen shows there: at the top edge over a panel
// ("Level complete" comes with a failed save), below the objective line and the buttons in play.
// Backdrops (anything covering a quarter of the screen) do not count.
void UiLayer::DrawNotices(World& world, ImDrawList& list, const std::vector<UiElement>& elements, float windowW,
                          float windowH) {
    auto& notices = world.services().notices();
    const double now = world.time().unscaledTime;
    std::erase_if(notices, [&](const Services::Notice& n) { return n.shownAt >= 0 && now - n.shownAt > Services::kNoticeSeconds; });
    if (notices.empty()) return;
    const float size = std::max(14.0f, windowH / 32) * UiAppearance::Current(world).textScale();
    const float pad = size * 0.5f, wrap = windowW * 0.5f;
    std::vector<ImVec2> extents;
    float blockW = 0, blockH = -pad;
    for (auto& n : notices) {
        extents.push_back(font_->CalcTextSizeA(size, wrap, wrap, n.text.c_str()));
        blockW = std::max(blockW, extents.back().x + 2 * pad);
        blockH += extents.back().y + 3 * pad;
    }
    const float left = (windowW - blockW) / 2, right = left + blockW;
    std::vector<UiBox> shown;
    for (const UiElement& e : elements) {
        const UiBox& r = e.screenRect;
        const bool drawn = (e.image && e.image->IsActiveAndEnabled() && e.image->color.a > 0) ||
                           (e.text && e.text->IsActiveAndEnabled() && !e.text->text.empty());
        if (e.alpha > 0 && drawn && r.w * r.h < windowW * windowH / 4 && r.x < right && r.x + r.w > left) shown.push_back(r);
    }
    // The highest free place: the top edge, or just below something shown there.
    const float top = windowH * 0.02f, lowest = windowH * 0.6f;
    auto freeAt = [&](float y) {
        return std::none_of(shown.begin(), shown.end(), [&](const UiBox& r) { return r.y < y + blockH && r.y + r.h > y; });
    };
    float y = top;
    if (!freeAt(y)) {
        float best = lowest;
        for (const UiBox& r : shown)
            if (const float below = r.y + r.h + pad; below < best && freeAt(below)) best = below;
        y = best < lowest ? best : top;
    }
    y += pad;
    for (size_t i = 0; i < notices.size(); ++i) {
        Services::Notice& n = notices[i];
        if (n.shownAt < 0) n.shownAt = now;
        const ImVec2 extent = extents[i];
        const float x = (windowW - extent.x) / 2;
        list.AddRectFilled(ImVec2(x - pad, y - pad), ImVec2(x + extent.x + pad, y + extent.y + pad), Col({0, 0, 0, 0.72f}, 1), pad);
        list.AddText(font_, size, ImVec2(std::round(x), std::round(y)), Col({1, 0.92f, 0.6f, 1}, 1), n.text.c_str(), nullptr, wrap);
        y += extent.y + 3 * pad;
    }
}

void UiLayer::Draw(World& world, ImDrawList& list, float windowW, float windowH) {
    // The notice is a cover: the level stands still while the phone is held upright.
    if (Portrait(windowW, windowH)) {
        world.services().covers().Raise(this, "turn your phone notice");
        return DrawTurnNotice(list, windowW, windowH);
    }
    world.services().covers().Lower(this);
    UiScreen screen{windowW, windowH};
    const float textScale = UiAppearance::Current(world).textScale();
    std::vector<UiElement> elements = UiLayout::Collect(world, screen);
    for (const UiElement& e : elements) {
        if (e.alpha <= 0) continue;
        const UiBox& r = e.screenRect;
        float scale = (e.canvas ? UiLayout::CanvasScale(*e.canvas, screen) : 1.0f) * e.scale;
        Color tint{1, 1, 1, 1};
        if (e.button) tint = e.button->Tint();
        else if (e.toggle && !e.toggle->CanInteract()) tint = {0.78f, 0.78f, 0.78f, 0.5f};
        else if (e.slider && !e.slider->CanInteract()) tint = {0.78f, 0.78f, 0.78f, 0.5f};
        auto* wheel = e.node->GetComponent<OnScreenSteering>();
        auto* pedal = e.node->GetComponent<OnScreenPedal>();
        if (wheel && wheel->IsActiveAndEnabled()) {
            DrawWheel(list, *wheel, wheel->axis.empty() ? wheel->value() : world.input().GetAxis(wheel->axis), r, scale, e.alpha);
        } else if (pedal && pedal->IsActiveAndEnabled()) {
            DrawPedal(list, *pedal, e.image ? e.image->color : Color{0.4f, 0.4f, 0.4f, 1}, r, scale, e.alpha);
        } else if (e.image && e.image->IsActiveAndEnabled()) {
            UiImage& im = *e.image;
            Color c = Mul(im.color, tint);
            ImTextureID tex = nullptr;
            if (!im.sprite.empty())
                if (GLuint t = renderer_.Texture(im.sprite.path)) tex = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(t));
            float amount = im.fillAmount();
            if (amount <= 0) {
            } else if (!tex && amount >= 1 && (e.button || e.toggle)) {
                // Plain buttons are rounded panels with a soft edge so they read as pressable.
                float round = std::min(12.0f * scale, std::min(r.w, r.h) / 2);
                list.AddRectFilled(ImVec2(r.x, r.y + 3 * scale), ImVec2(r.x + r.w, r.y + r.h + 3 * scale),
                                   Col({0, 0, 0, 0.35f * c.a}, e.alpha), round);
                bool down = e.button && e.button->pressed();
                float dy = down ? 2 * scale : 0;
                list.AddRectFilled(ImVec2(r.x, r.y + dy), ImVec2(r.x + r.w, r.y + r.h + dy), Col(c, e.alpha), round);
                list.AddRect(ImVec2(r.x, r.y + dy), ImVec2(r.x + r.w, r.y + r.h + dy), Col({0, 0, 0, 0.25f * c.a}, e.alpha), round, 0, std::max(1.0f, scale));
                // The one accent of the controls: a held button is ringed in the machine yellow.
                if (down)
                    list.AddRect(ImVec2(r.x, r.y + dy), ImVec2(r.x + r.w, r.y + r.h + dy), Col({0.949f, 0.714f, 0.106f, 1}, e.alpha),
                                 round, 0, std::max(2.0f, 3 * scale));
            } else if (std::fabs(e.angle) > 1e-3f && std::fabs(e.angle - 360) > 1e-3f) {
                TurnedQuad(list, tex, r, PivotOf(*e.node), e.angle, Col(c, e.alpha));
            } else {
                FilledQuad(list, tex, r, amount, im.fillDirection, Col(c, e.alpha), im.node().GetComponent<RenderMaterial>());
            }
        } else if (e.toggle) {
            // A toggle without pictures of its own: a switch.
            float h = std::min(r.h, 36 * scale), w = std::min(r.w, h * 1.8f);
            ImVec2 a(r.x, r.y + (r.h - h) / 2), b(a.x + w, a.y + h);
            bool on = e.toggle->isOn();
            list.AddRectFilled(a, b, Col(Mul(on ? Color{0.2f, 0.7f, 0.3f, 1} : Color{0.55f, 0.55f, 0.55f, 1}, tint), e.alpha), h / 2);
            float kx = on ? b.x - h / 2 : a.x + h / 2;
            list.AddCircleFilled(ImVec2(kx, a.y + h / 2), h / 2 - 3 * scale, Col(Mul({1, 1, 1, 1}, tint), e.alpha));
        } else if (e.slider) {
            // A slider without pictures of its own: a track, its filled part and a knob.
            bool horizontal = e.slider->direction == UiSliderDirection::LeftToRight || e.slider->direction == UiSliderDirection::RightToLeft;
            float v = e.slider->value();
            if (e.slider->direction == UiSliderDirection::RightToLeft || e.slider->direction == UiSliderDirection::TopToBottom) v = 1 - v;
            float t = 8 * scale;
            ImVec2 a, b, knob;
            if (horizontal) {
                a = ImVec2(r.x, r.y + r.h / 2 - t / 2), b = ImVec2(r.x + r.w, r.y + r.h / 2 + t / 2);
                knob = ImVec2(r.x + r.w * v, r.y + r.h / 2);
            } else {
                a = ImVec2(r.x + r.w / 2 - t / 2, r.y), b = ImVec2(r.x + r.w / 2 + t / 2, r.y + r.h);
                knob = ImVec2(r.x + r.w / 2, r.y + r.h * (1 - v));
            }
            list.AddRectFilled(a, b, Col(Mul({0.3f, 0.3f, 0.3f, 0.8f}, tint), e.alpha), t / 2);
            if (horizontal) list.AddRectFilled(a, ImVec2(knob.x, b.y), Col(Mul({0.95f, 0.65f, 0.1f, 1}, tint), e.alpha), t / 2);
            else list.AddRectFilled(ImVec2(a.x, knob.y), b, Col(Mul({0.95f, 0.65f, 0.1f, 1}, tint), e.alpha), t / 2);
            list.AddCircleFilled(knob, 14 * scale, Col(Mul({1, 1, 1, 1}, tint), e.alpha));
        }
        if (auto* stick = e.node->GetComponent<OnScreenJoystick>(); stick && stick->IsActiveAndEnabled())
            DrawJoystick(list, *stick, r, scale, e.alpha);
        if (auto* icon = e.node->GetComponent<UiIcon>(); icon && icon->IsActiveAndEnabled())
            DrawUiIcon(list, *icon, r, scale, e.alpha * (e.button && !e.button->CanInteract() ? 0.5f : 1.0f));
        if (e.text && e.text->IsActiveAndEnabled()) {
            // Labels on buttons are drawn bold.
            bool onButton = e.button || (e.node->parent() && e.node->parent()->GetComponent<UiButton>());
            float a = e.alpha;
            if (e.node->parent())
                if (auto* b = e.node->parent()->GetComponent<UiButton>(); b && !b->CanInteract()) a *= 0.6f;
            DrawText(list, onButton ? bold_ : font_, *e.text, r, scale, a, textScale);
        }
    }
    if (ControlLayout* layout = world.services().Find<ControlLayout>(); layout && layout->editing)
        DrawLayoutGroups(list, elements, *layout, std::min(windowW / 1280, windowH / 720));
    DrawNotices(world, list, elements, windowW, windowH);
}

// While the controls are being arranged, a pointer put down on one drags its whole group (and
// makes it the one the size buttons change); nothing is pressed. True when it took the event.
bool UiLayer::ArrangeControls(World& world, int id, PointerPhase phase, float x, float y, UiScreen screen) {
    ControlLayout* layout = world.services().Find<ControlLayout>();
    auto drag = layoutDrags_.find(id);
    if (drag == layoutDrags_.end()) {
        if (phase != PointerPhase::Down || !layout || !layout->editing) return false;
        auto elements = UiLayout::Collect(world, screen);
        const UiElement* hit = UiLayout::HitTest(elements, x, y);
        for (const SceneNode* n = hit ? hit->node : nullptr; n; n = n->parent())
            if (const ControlSlot* slot = n->GetComponent<ControlSlot>(); slot && slot->enabled() && !slot->group.empty()) {
                layout->selected = slot->group;
                layoutDrags_[id] = {slot->group, x, y, hit->canvas ? UiLayout::CanvasScale(*hit->canvas, screen) : 1.0f};
                return true;
            }
        return false;
    }
    if (layout && phase != PointerPhase::Down) {
        LayoutDrag& d = drag->second;
        layout->Move(d.group, (x - d.x) / d.scale, -(y - d.y) / d.scale);  // canvas y grows up
        d.x = x;
        d.y = y;
        if (phase == PointerPhase::Up) layout->Save();
    }
    if (phase == PointerPhase::Up) layoutDrags_.erase(drag);
    return true;
}

bool UiLayer::Pointer(World& world, int id, PointerPhase phase, float x, float y, float windowW, float windowH) {
    if (Portrait(windowW, windowH) && !pointers_.count(id)) return true;  // the notice takes every touch
    UiScreen screen{windowW, windowH};
    if (ArrangeControls(world, id, phase, x, y, screen)) return true;
    UiPointer& p = pointers_[id];
    switch (phase) {
    case PointerPhase::Down: {
        auto elements = UiLayout::Collect(world, screen);
        const UiElement* hit = UiLayout::HitTest(elements, x, y);
        if (OnScreenControl* s = hit ? DragControlFor(hit->node) : nullptr) {
            float scale = ScaleFor(s->node(), screen);
            if (auto* stick = dynamic_cast<OnScreenJoystick*>(s))
                for (const UiElement& e : elements)
                    if (e.node == &stick->node())
                        stick->SetCentre((e.screenRect.x + e.screenRect.w / 2) / scale, (e.screenRect.y + e.screenRect.h / 2) / scale);
            s->PointerDown(id, x / scale, y / scale);
            steering_[id] = s;
        }
        bool took = p.Down(world, screen, x, y);
        return took || hit;
    }
    case PointerPhase::Move: {
        if (OnScreenControl* s = steering_.count(id) ? steering_[id].get() : nullptr) {
            float scale = ScaleFor(s->node(), screen);
            s->PointerMove(id, x / scale, y / scale);
        }
        return p.Move(world, screen, x, y) || steering_.count(id);
    }
    case PointerPhase::Up: {
        bool held = steering_.count(id) > 0;
        if (OnScreenControl* s = held ? steering_[id].get() : nullptr) s->PointerUp(id);
        steering_.erase(id);
        bool took = p.Up(world, screen, x, y);
        pointers_.erase(id);
        return took || held;
    }
    }
    return false;
}

void UiLayer::NodeDestroyed(SceneNode&) {
    // Pointers hold checked references: a destroyed target reads as empty.
}

}  // namespace ws
