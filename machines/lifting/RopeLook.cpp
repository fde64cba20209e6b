/*
 * Gives each rope link a cylinder child once and then leaves it to move with its parent. Scanning
 * all links every late frame is what picks up newly made ones.
 */
#include "machines/lifting/RopeLook.h"

#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderMaterial.h"
#include "platform/physics/RopeSim.h"

namespace ws {

void RopeLook::OnLateFrame() {
    auto& rope = node().RequireComponent<RopeSim>("RopeSim");
    const int n = rope.LinkCount();
    for (int i = 0; i < n; ++i) {
        SceneNode* link = rope.LinkNode(i);
        // The child's name marks a finished link, so it must match the name created below;
        // otherwise strands would be added every frame. Later changes to thickness or color do not
        // reach existing strands.
        if (!link || link->FindChild("Strand")) continue;
        SceneNode& strand = world().CreateNode("Strand", link);
        // Slightly longer than the link, so the strands overlap at the joints where the rope bends.
        strand.SetLocalScale({thickness, rope.linkLength * 1.08f, thickness});
        strand.AddComponent<RenderMaterial>().color = color;
        auto& mesh = strand.AddComponent<MeshRenderer>();
        mesh.mesh = PrimitiveMesh::Cylinder;
        mesh.castShadows = true;
    }
}

void RopeLook::Describe(TypeBuilder<RopeLook>& t) {
    t.Field("thickness", &RopeLook::thickness).Field("color", &RopeLook::color);
}

}  // namespace ws
