#pragma once
// Draws a mesh at its node's world transform: one of the built-in primitives sized by the node's
// scale, or a glTF model (a .gltf or .glb file under the content root) when `model` names one.
// The look comes from `material`, or when that is empty from a RenderMaterial on the same node,
// or else a plain grey. Nothing is drawn while the node is inactive, the component disabled or the
// node's drawing is switched off (SceneNode::SetDrawEnabled).
//
// Primitive sizes at scale 1 (metres), all centred on the node:
//   Box      1 x 1 x 1
//   Cylinder diameter 1, height 1, along Y
//   Sphere   diameter 1
//   Capsule  diameter 1, height 2, along Y
//   Plane    1 x 1 in X and Z, facing +Y
//   Cone     base diameter 1 at y = -0.5, apex at y = +0.5
//   Wedge    a 1 x 1 x 1 ramp: full floor, full back face (z = -0.5), sloping face toward +Z
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderMaterial.h"

namespace ws {

enum class PrimitiveMesh { Box = 0, Cylinder = 1, Sphere = 2, Capsule = 3, Plane = 4, Cone = 5, Wedge = 6 };

class MeshRenderer : public Component {
public:
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    std::string model;  // e.g. "models/tree.gltf"; when set it replaces the primitive
    Ref<RenderMaterial> material;
    bool castShadows = true;
    bool receiveShadows = true;

    // The material this renderer draws with (the field, else the node's own), or nullptr.
    RenderMaterial* EffectiveMaterial() const;

    static void Describe(TypeBuilder<MeshRenderer>& t) {
        t.Field("mesh", &MeshRenderer::mesh,
                {{"Box", 0}, {"Cylinder", 1}, {"Sphere", 2}, {"Capsule", 3}, {"Plane", 4}, {"Cone", 5}, {"Wedge", 6}});
        t.Field("model", &MeshRenderer::model).ContentPath();
        t.Field("material", &MeshRenderer::material);
        t.Field("castShadows", &MeshRenderer::castShadows);
        t.Field("receiveShadows", &MeshRenderer::receiveShadows);
    }
};

}  // namespace ws
