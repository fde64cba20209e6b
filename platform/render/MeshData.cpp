#include "platform/render/MeshData.h"

#include <algorithm>
#include <cmath>

namespace ws {

void MeshData::ComputeBounds() {
    if (vertices.empty()) { boundsMin = boundsMax = {}; return; }
    boundsMin = boundsMax = vertices[0].position;
    for (auto& v : vertices)
        for (int i = 0; i < 3; ++i) {
            boundsMin[i] = std::min(boundsMin[i], v.position[i]);
            boundsMax[i] = std::max(boundsMax[i], v.position[i]);
        }
}

namespace {

// Adds a flat quad a-b-c-d (in order round its edge) with one normal.
void Quad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({a, n, 0, 0});
    m.vertices.push_back({b, n, 1, 0});
    m.vertices.push_back({c, n, 1, 1});
    m.vertices.push_back({d, n, 0, 1});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

void Tri(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 n) {
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({a, n, 0, 0});
    m.vertices.push_back({b, n, 1, 0});
    m.vertices.push_back({c, n, 0, 1});
    for (std::uint32_t i : {0u, 1u, 2u}) m.indices.push_back(base + i);
}

MeshData Box() {
    MeshData m;
    const float h = 0.5f;
    Quad(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
    Quad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
    Quad(m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
    Quad(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
    Quad(m, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
    Quad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
    return m;
}

MeshData Plane() {
    MeshData m;
    Quad(m, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0});
    // Walked round that way the quad faces down; turn its triangles to face up (the texture
    // coordinates stay: u along x, v along z).
    std::swap(m.indices[1], m.indices[2]);
    std::swap(m.indices[4], m.indices[5]);
    return m;
}

MeshData Wedge() {
    MeshData m;
    const float h = 0.5f;
    Quad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});   // floor
    Quad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});   // back
    Vec3 slope = Vec3{0, 1, 1}.Normalized();
    Quad(m, {-h, -h, h}, {h, -h, h}, {h, h, -h}, {-h, h, -h}, slope);         // ramp
    Tri(m, {h, -h, -h}, {h, h, -h}, {h, -h, h}, {1, 0, 0});
    Tri(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, -h}, {-1, 0, 0});
    return m;
}

// A surface of revolution about Y: a profile of (radius, y, normal-radial, normal-y) rings.
struct Ring { float r, y, nr, ny; };
MeshData Revolve(const std::vector<Ring>& rings, int segments) {
    MeshData m;
    for (size_t i = 0; i < rings.size(); ++i) {
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            float c = std::cos(a), sn = std::sin(a);
            const Ring& g = rings[i];
            m.vertices.push_back({{g.r * c, g.y, g.r * sn}, Vec3{g.nr * c, g.ny, g.nr * sn}.Normalized(),
                                  static_cast<float>(s) / static_cast<float>(segments),
                                  static_cast<float>(i) / static_cast<float>(rings.size() - 1)});
        }
    }
    auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t i = 0; i + 1 < rings.size(); ++i)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            std::uint32_t a = i * row + s, b = a + 1, c = a + row, d = c + 1;
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
    return m;
}

// A flat disc cap at height y facing up (+1) or down (-1).
void Cap(MeshData& m, float r, float y, float facing, int segments) {
    auto centre = static_cast<std::uint32_t>(m.vertices.size());
    Vec3 n{0, facing, 0};
    m.vertices.push_back({{0, y, 0}, n, 0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        m.vertices.push_back({{r * std::cos(a), y, r * std::sin(a)}, n, 0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        if (facing > 0) m.indices.insert(m.indices.end(), {centre, centre + 2 + s, centre + 1 + s});
        else m.indices.insert(m.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
    }
}

}  // namespace

MeshData MakePrimitive(PrimitiveMesh kind) {
    // Segments round a circle and rings from pole to pole: enough for a smooth outline at the sizes
    // the game draws (wheels, tanks, tree crowns), and few enough that the hundreds of them on screen
    // stay cheap to transform and set up.
    constexpr int kSeg = 20;
    MeshData m;
    switch (kind) {
    case PrimitiveMesh::Box: m = Box(); break;
    case PrimitiveMesh::Plane: m = Plane(); m.twoSided = true; break;
    case PrimitiveMesh::Wedge: m = Wedge(); break;
    case PrimitiveMesh::Cylinder:
        m = Revolve({{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}}, kSeg);
        Cap(m, 0.5f, 0.5f, 1, kSeg);
        Cap(m, 0.5f, -0.5f, -1, kSeg);
        break;
    case PrimitiveMesh::Cone: {
        // Slant normal: the side rises 1 over a radius of 0.5.
        float nr = 1, ny = 0.5f;
        m = Revolve({{0.5f, -0.5f, nr, ny}, {0.0f, 0.5f, nr, ny}}, kSeg);
        Cap(m, 0.5f, -0.5f, -1, kSeg);
        break;
    }
    case PrimitiveMesh::Sphere:
    case PrimitiveMesh::Capsule: {
        // Two hemispheres of radius 0.5, split apart by `half` for the capsule.
        float half = kind == PrimitiveMesh::Capsule ? 0.5f : 0.0f;
        std::vector<Ring> rings;
        constexpr int kLat = 10;
        for (int i = 0; i <= kLat; ++i) {
            float t = kPi * static_cast<float>(i) / kLat - kPi / 2;  // -90..90 degrees
            float r = 0.5f * std::cos(t), y = 0.5f * std::sin(t);
            float offset = (i < kLat / 2) ? -half : (i > kLat / 2 ? half : 0);
            if (i == kLat / 2 && half > 0) {
                rings.push_back({r, y - half, std::cos(t), std::sin(t)});
                rings.push_back({r, y + half, std::cos(t), std::sin(t)});
                continue;
            }
            rings.push_back({r, y + offset, std::cos(t), std::sin(t)});
        }
        m = Revolve(rings, kSeg);
        break;
    }
    }
    m.ComputeBounds();
    return m;
}

}  // namespace ws
