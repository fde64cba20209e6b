#pragma once
// Marks a panel that covers the screen (a briefing, a pause or results panel, an ad): while it is
// shown, nothing drawn before it (the on-screen controls, the HUD, lower canvases) is drawn or
// touched, so no control works behind an open panel. Its own subtree and its ancestors are kept.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

class UiModal : public Component {
public:
    static void Describe(TypeBuilder<UiModal>&) {}
};

}  // namespace ws
