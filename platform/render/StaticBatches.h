#pragma once
// Scenery under a StaticMeshes node, merged once into a few large meshes: parts that share a look
// and lie in the same square of ground become one mesh in the node's space, with the material
// colours in the vertex colours. Textured and see-through parts stay single draws.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/GpuResources.h"

namespace ws {

class SceneNode;
class MeshRenderer;

// One merged mesh and the look its parts share.
struct Batch {
    GpuMesh mesh;
    int layer = 0;
    bool castShadows = true, receiveShadows = true, unlit = false;
    Color emissive{0, 0, 0, 1};
    float smoothness = 0.3f;
};

struct StaticScenery {
    std::weak_ptr<char> life;  // the StaticMeshes node's: a new node at the same address is not it
    std::vector<std::unique_ptr<Batch>> batches;
    // Parts that cannot be merged (textured or see-through), with their place in the node's space.
    std::vector<std::pair<Ref<MeshRenderer>, glm::mat4>> singles;
};

class StaticBatches {
public:
    StaticBatches() = default;
    ~StaticBatches() { Release(); }
    StaticBatches(const StaticBatches&) = delete;
    StaticBatches& operator=(const StaticBatches&) = delete;

    // The merged scenery of a StaticMeshes node, built on first sight (and again for a new node at
    // the same address), with meshes read through `gpu`.
    const StaticScenery& For(SceneNode& node, float cellSize, GpuResources& gpu);
    // Scenery whose node is gone (a scene change) gives its meshes back.
    void DropExpired();
    // Gives back every merged mesh; the scenery is merged again when next drawn.
    void Release();

private:
    std::map<const SceneNode*, StaticScenery> statics_;
};

// The matrix of a node's local position, rotation and scale.
glm::mat4 LocalMatrix(const SceneNode& n);

}  // namespace ws
