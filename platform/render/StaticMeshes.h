#pragma once
// Marks scenery that never changes: the meshes under this node keep their places, materials and
// visibility relative to it for as long as it lives (the node itself may move). The renderer then
// draws them merged into a few large meshes, one per material look and patch of ground, instead
// of one draw per part: a town of hundreds of boxes costs a few dozen draws. Textured and
// see-through parts are still drawn one by one. Changes made below the node after its first
// frame are not seen; put anything that moves, switches or changes colour outside it.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

class StaticMeshes : public Component {
public:
    float cellSize = 64;  // metres: parts are merged per square of ground this wide, so views cull well

    static void Describe(TypeBuilder<StaticMeshes>& t) { t.Field("cellSize", &StaticMeshes::cellSize); }
};

}  // namespace ws
