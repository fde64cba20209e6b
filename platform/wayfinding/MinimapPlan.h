#pragma once
// A building's own minimap: while this component is on (its level is being played), the minimap
// stands still over its node, north up, showing `range` metres round it, so the player's arrow moves
// over the floor plan below (the plan itself is scenery seen only from above, drawn by the level).
// When it goes off, the map follows its target again at the range it had.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

class MinimapView;

class MinimapPlan : public Component {
public:
    float range = 14;  // metres from the plan's middle to the map's edge

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<MinimapPlan>& t) { t.Field("range", &MinimapPlan::range); }

private:
    Ref<MinimapView> view_;
    float rangeBefore_ = 0;
};

}  // namespace ws
