#pragma once
// The name a player knows a thing by ("fire truck", "excavator"), carried by a machine's root node
// for the texts that speak of it: the put-back notice, the reset button's label. Node names are for
// scene authors ("ParkedFireTruck") and are never shown.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/SceneNode.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

class DisplayName : public Component {
public:
    std::string text;

    // The display name on `node` itself (not its parts: a crane's hook is not the crane); empty when
    // it has none.
    static std::string Of(const SceneNode& node) {
        const auto* d = node.GetComponent<DisplayName>();
        return d ? d->text : std::string();
    }

    static void Describe(TypeBuilder<DisplayName>& t) { t.Field("text", &DisplayName::text); }
};

}  // namespace ws
