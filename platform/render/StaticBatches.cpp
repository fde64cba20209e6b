/*
 * Merges the parts below a node into shared meshes and caches the result by the node's address.
 * For drops an entry whose node has died and builds a new one when needed: a Merger walks the
 * subtree, sorts parts into groups or sets them aside as singles, then uploads one mesh per group.
 * Matrices here are relative to the root node, so whoever draws the result multiplies by that
 * node's world matrix. Drop releases the GPU meshes, so an entry has to go through it before it is
 * erased.
 */
#include "platform/render/StaticBatches.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "platform/core/SceneNode.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderMaterial.h"

namespace ws {

glm::mat4 LocalMatrix(const SceneNode& n) {
    Vec3 p = n.localPosition(), s = n.localScale();
    Quat q = n.localRotation();
    // Rotating the scaled axes gives the columns of translate * rotate * scale, so parent *
    // LocalMatrix(child) chains down the tree.
    Vec3 x = q * Vec3{s.x, 0, 0}, y = q * Vec3{0, s.y, 0}, z = q * Vec3{0, 0, s.z};
    return glm::mat4(glm::vec4(x.x, x.y, x.z, 0), glm::vec4(y.x, y.y, y.z, 0), glm::vec4(z.x, z.y, z.z, 0),
                     glm::vec4(p.x, p.y, p.z, 1));
}

namespace {

// Parts that look alike and lie in the same square of ground share one mesh: square x and z, layer,
// casts, receives, two-sided, unlit, emissive r, g, b, smoothness.
using GroupKey = std::tuple<int, int, int, bool, bool, bool, bool, float, float, float, float>;

// Gathers the parts of one StaticMeshes node into groups.
class Merger {
public:
    Merger(StaticScenery& out, GpuResources& gpu, float cell) : out_(out), gpu_(gpu), cell_(cell) {}

    void Visit(SceneNode& node, const glm::mat4& relative) {
        if (!node.activeSelf() || node.destroyed()) return;
        // Drawing switched off hides only this node's own meshes; its children are still visited.
        if (node.drawEnabled()) {
            for (const auto& comp : node.components()) {
                auto* r = dynamic_cast<MeshRenderer*>(comp.get());
                if (r && r->IsActiveAndEnabled()) Add(node, *r, relative);
            }
        }
        for (SceneNode* c : node.children()) Visit(*c, relative * LocalMatrix(*c));
    }

    // Each group uploaded as one mesh.
    void Upload() {
        for (auto& [key, group] : groups_) {
            auto& [data, batch] = group;
            data.ComputeBounds();
            // On the heap, so the batch and its mesh keep their address while the vector grows or
            // the entry moves into the map; render items point at both.
            auto b = std::make_unique<Batch>(batch);
            b->mesh = UploadMesh(data);
            out_.batches.push_back(std::move(b));
        }
    }

private:
    void Add(SceneNode& node, MeshRenderer& r, const glm::mat4& relative) {
        const RenderMaterial* mat = r.EffectiveMaterial();
        // A batch has no texture and counts as opaque, so these parts cannot join one. Water stays
        // single even when it is untextured and opaque.
        if (mat && (!mat->texture.empty() || mat->color.a < 0.999f || mat->water)) {
            out_.singles.emplace_back(Ref<MeshRenderer>(&r), relative);
            return;
        }
        // A primitive is keyed by its number, a model by -1 and its name, so the two kinds cannot
        // collide.
        auto meshKey = std::make_pair(r.model.empty() ? static_cast<int>(r.mesh) : -1, r.model);
        auto found = meshes_.find(meshKey);
        if (found == meshes_.end()) {
            MeshData data;
            // A mesh that cannot be read leaves its part out; nothing is cached, so the next part
            // with the same key tries again.
            if (!gpu_.MeshDataFor(r, data)) return;
            found = meshes_.emplace(meshKey, std::move(data)).first;
        }
        const MeshData& src = found->second;
        Color col = mat ? mat->color : Color{0.7f, 0.7f, 0.7f, 1};
        Color em = mat ? mat->emissive : Color{0, 0, 0, 1};
        float smooth = mat ? std::clamp(mat->smoothness, 0.0f, 1.0f) : 0.3f;
        bool unlit = mat && mat->unlit;
        // The part's origin picks its square, so a part reaching over the edge stays whole. floor
        // keeps squares even across zero: with a cell of 64, x = 10 gives 0 and x = -10 gives -1,
        // where a plain cast would put both in 0.
        GroupKey key{static_cast<int>(std::floor(relative[3].x / cell_)), static_cast<int>(std::floor(relative[3].z / cell_)),
                     node.layer(), r.castShadows, r.receiveShadows, src.twoSided, unlit, em.r, em.g, em.b, smooth};
        auto& [data, batch] = groups_[key];
        batch.layer = node.layer();
        batch.castShadows = r.castShadows;
        batch.receiveShadows = r.receiveShadows;
        batch.unlit = unlit;
        batch.emissive = em;
        batch.smoothness = smooth;
        data.twoSided = src.twoSided;
        Append(data, src, relative, col);
    }

    // The part's triangles in the node's space, coloured by its material.
    static void Append(MeshData& data, const MeshData& src, const glm::mat4& relative, Color col) {
        // The inverse transpose keeps normals perpendicular to their surface under uneven scale.
        const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(relative)));
        // A negative determinant means the matrix mirrors, which reverses the winding. Swapping
        // the last two corners, (0, 1, 2) to (0, 2, 1), turns the triangle's front outwards again.
        const bool mirrored = glm::determinant(glm::mat3(relative)) < 0;
        // Taken before the part's vertices are added: with 24 already there, its index 3 becomes
        // 27.
        auto base = static_cast<std::uint32_t>(data.vertices.size());
        for (const MeshVertex& v : src.vertices) {
            MeshVertex w = v;
            glm::vec4 p = relative * glm::vec4(v.position.x, v.position.y, v.position.z, 1);
            glm::vec3 n = glm::normalize(normalMat * glm::vec3(v.normal.x, v.normal.y, v.normal.z));
            w.position = {p.x, p.y, p.z};
            w.normal = {n.x, n.y, n.z};
            w.color = {v.color.r * col.r, v.color.g * col.g, v.color.b * col.b, v.color.a * col.a};
            data.vertices.push_back(w);
        }
        for (size_t t = 0; t + 2 < src.indices.size(); t += 3) {
            data.indices.push_back(base + src.indices[t]);
            data.indices.push_back(base + src.indices[t + (mirrored ? 2 : 1)]);
            data.indices.push_back(base + src.indices[t + (mirrored ? 1 : 2)]);
        }
    }

    StaticScenery& out_;
    GpuResources& gpu_;
    float cell_;
    std::map<GroupKey, std::pair<MeshData, Batch>> groups_;
    std::map<std::pair<int, std::string>, MeshData> meshes_;  // each primitive or model read once
};

StaticScenery Build(SceneNode& root, float cellSize, GpuResources& gpu) {
    StaticScenery out;
    out.life = root.LifeToken();
    // At least 1, so a cellSize of zero or less cannot upset the division that picks a square.
    Merger merger(out, gpu, std::max(cellSize, 1.0f));
    // Starts from the identity, not the root's own matrix, so the node can move without a new
    // merge.
    merger.Visit(root, glm::mat4(1));
    merger.Upload();
    return out;
}

// Render items made from this scenery hold pointers to its batches and must not be used
// afterwards.
void Drop(StaticScenery& s) {
    for (auto& b : s.batches) ReleaseMesh(b->mesh);
    s.batches.clear();
    s.singles.clear();
}

}  // namespace

const StaticScenery& StaticBatches::For(SceneNode& node, float cellSize, GpuResources& gpu) {
    auto it = statics_.find(&node);
    if (it != statics_.end() && it->second.life.expired()) {
        Drop(it->second);
        statics_.erase(it);
        it = statics_.end();
    }
    if (it == statics_.end()) it = statics_.emplace(&node, Build(node, cellSize, gpu)).first;
    return it->second;
}

void StaticBatches::DropExpired() {
    for (auto it = statics_.begin(); it != statics_.end();) {
        if (it->second.life.expired()) {
            Drop(it->second);
            it = statics_.erase(it);
        } else {
            ++it;
        }
    }
}

void StaticBatches::Release() {
    for (auto& [node, s] : statics_) Drop(s);
    statics_.clear();
}

}  // namespace ws
