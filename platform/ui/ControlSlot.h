#pragma once
// Marks an on-screen control that the player may move and resize: `group` names the set it moves
// with ("wheel" for the steering wheel or thumb stick, "pedals", "tools" for the machine's own
// buttons). The whole group moves and grows together, so its controls keep their arrangement;
// ControlLayout holds where the player put each group.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

class ControlSlot : public Component {
public:
    std::string group;

    static void Describe(TypeBuilder<ControlSlot>& t) { t.Field("group", &ControlSlot::group); }
};

}  // namespace ws
