/*
 * Decides what a view can skip, using bounding spheres and pixel rectangles. The planes are taken
 * from a view-projection once and then tested against many world-space spheres, as the depth
 * drawing does. The tests err towards visible: a sphere may pass though nothing of it shows, and a
 * screen rectangle may be too large. Nothing is kept between calls.
 */
#include "platform/render/Culling.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ws {

// After the transpose t[i] is row i of the matrix, so each sum or difference is one clip
// condition, such as -w <= x. Dividing by the normal's length turns the plane value into a true
// distance, which OutsideFrustum needs to compare with a radius.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
    glm::mat4 t = glm::transpose(m);
    std::array<glm::vec4, 6> p = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (auto& q : p) q /= glm::length(glm::vec3(q));
    return p;
}

// Rejects only a sphere wholly behind one plane: with radius 2, a distance of -3 is out and -1
// stays. One near a corner can pass while outside.
bool OutsideFrustum(const std::array<glm::vec4, 6>& planes, const glm::vec3& c, float r) {
    for (const glm::vec4& pl : planes)
        if (glm::dot(glm::vec3(pl), c) + pl.w < -r) return true;
    return false;
}

// The largest axis scale is used so the sphere still encloses a mesh stretched unevenly: scales 1,
// 2, 3 triple the radius.
std::pair<glm::vec3, float> WorldSphere(const glm::vec3& centre, float radius, const glm::mat4& m) {
    float scale = std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
    return {glm::vec3(m * glm::vec4(centre, 1)), radius * scale};
}

// Rectangles that don't touch give reversed edges, which Empty() reports as empty.
PixelRect PixelRect::Meet(const PixelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

// Empty ones are left out, or a default rectangle would stretch the result to the origin.
PixelRect PixelRect::Join(const PixelRect& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelRect SphereOnScreen(const glm::vec3& c, float r, const glm::mat4& viewProj, const glm::ivec4& vp) {
    const PixelRect all{vp.x, vp.y, vp.x + vp.z, vp.y + vp.w};
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the sign per axis: i = 5 gives +x, -y, +z.
        glm::vec3 corner = c + glm::vec3(i & 1 ? r : -r, i & 2 ? r : -r, i & 4 ? r : -r);
        glm::vec4 q = viewProj * glm::vec4(corner, 1);
        // At or behind the eye the divide by w blows up or flips sides, so no tighter bound can be
        // given.
        if (q.w <= 1e-3f) return all;
        glm::vec2 ndc = glm::vec2(q) / q.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
    // Keeps the later casts to int in range; a box wholly off one side collapses to an empty
    // rectangle.
    lo = glm::clamp(lo, -1.0f, 1.0f);
    hi = glm::clamp(hi, -1.0f, 1.0f);
    auto px = [&](float ndc, int origin, int size) { return static_cast<float>(origin) + (ndc * 0.5f + 0.5f) * static_cast<float>(size); };
    return PixelRect{static_cast<int>(std::floor(px(lo.x, vp.x, vp.z))), static_cast<int>(std::floor(px(lo.y, vp.y, vp.w))),
                     static_cast<int>(std::ceil(px(hi.x, vp.x, vp.z))), static_cast<int>(std::ceil(px(hi.y, vp.y, vp.w)))}
        .Meet(all);
}

}  // namespace ws
