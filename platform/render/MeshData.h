#pragma once
// Triangle meshes on the CPU side, in the game's left-handed space: the built-in primitives and
// glTF models. The renderer uploads them; tests and tools can inspect them without a display.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"

namespace ws {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    float u = 0, v = 0;
    Color color{1, 1, 1, 1};  // multiplied with the material colour (glTF base colours)
};

// Triangles wind one way throughout: seen from the side their normal points to, a triangle's corners
// a, b, c satisfy Cross(b - a, c - a) along the normal. The renderer draws only those front faces,
// unless the mesh is two-sided (a flat plane can be looked at from below; glTF says per material).
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles
    bool twoSided = false;
    Vec3 boundsMin, boundsMax;
    void ComputeBounds();
};

MeshData MakePrimitive(PrimitiveMesh kind);

// Reads a .gltf (with external or embedded base64 buffers) or .glb file: every triangle primitive
// of every mesh in the default scene, placed by its node transforms and merged into one mesh, with
// each primitive's base colour as vertex colour. glTF's right-handed space is mirrored into ours
// (z negated). False with a reason naming the file on failure.
// Everything the file says is checked before it is used: indices, counts, offsets and strides are whole
// numbers inside the lists and buffers they name, transforms and colours are lists of the right
// length, and files (at most 64 MB), nesting and meshes (at most 4M vertices) have limits.
bool LoadGltf(const std::string& path, MeshData& out, std::string* error);
// A model named by a content path (as a MeshRenderer's `model`): refused unless the path stays under
// the content root, then read as above.
bool LoadModel(const std::filesystem::path& contentRoot, const std::string& model, MeshData& out, std::string* error);

}  // namespace ws
