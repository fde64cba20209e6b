#pragma once
// Bounding-sphere tests against a view: the frustum's planes, and the pixels a sphere can cover.
#include <array>

#include <glm/glm.hpp>

namespace ws {

// The six planes of a view-projection's frustum (normals inward).
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& viewProj);
bool OutsideFrustum(const std::array<glm::vec4, 6>& planes, const glm::vec3& centre, float radius);

// A bounding sphere in world space: a mesh's, moved and scaled by a world matrix.
std::pair<glm::vec3, float> WorldSphere(const glm::vec3& centre, float radius, const glm::mat4& m);

// A rectangle of framebuffer pixels, [x0, x1) x [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    PixelRect Meet(const PixelRect& o) const;
    PixelRect Join(const PixelRect& o) const;
    bool Contains(const PixelRect& o) const { return o.Empty() || (x0 <= o.x0 && y0 <= o.y0 && x1 >= o.x1 && y1 >= o.y1); }
};

// The pixels a sphere can cover in a view (viewport x, y, width, height): the projection of its
// bounding box, whole pixels outward. The whole viewport when the box reaches behind the eye.
PixelRect SphereOnScreen(const glm::vec3& centre, float radius, const glm::mat4& viewProj, const glm::ivec4& viewport);

}  // namespace ws
