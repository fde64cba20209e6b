#pragma once
// A drawn pictogram on a button, above its label: the side view of a digging arm with one part lit
// and an arrow showing how it moves. `shape` is the part ("boom", "stick", "bucket", or "swing",
// which is drawn from above), `motion` the way it goes ("up", "down", "in", "out", "curl", "open",
// "left", "right"); or "reset", a machine set back on its wheels inside a turning arrow. The icon takes
// the upper part of the node's rectangle (`share` of its height).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

class UiIcon : public Component {
public:
    std::string shape;
    std::string motion;
    float share = 0.62f;

    static void Describe(TypeBuilder<UiIcon>& t) {
        t.Field("shape", &UiIcon::shape).Field("motion", &UiIcon::motion).Field("share", &UiIcon::share);
    }
};

}  // namespace ws
