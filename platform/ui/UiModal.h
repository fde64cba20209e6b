#pragma once
// Marks a panel that covers the screen (a briefing, a pause or results panel, an ad): while it is
// shown, nothing drawn before it (the on-screen controls, the HUD, lower canvases) is drawn or
// touched, so no control works behind an open panel. Its own subtree and its ancestors are kept.
// While it is shown it is also a cover (platform/core/Covers.h): the level stands still and silent
// behind it. A panel over a menu with no level behind it may set `cover` off, so that the menu's
// music goes on (the main menu's settings, where the music being set should be heard).
#include "platform/core/Component.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Services.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

class UiModal : public Component {
public:
    bool cover = true;

    void OnEnable() override {
        if (cover) services().covers().Raise(this, "panel " + node().Path());
    }
    void OnDisable() override { services().covers().Lower(this); }
    void OnDestroy() override { services().covers().Lower(this); }

    static void Describe(TypeBuilder<UiModal>& t) { t.Field("cover", &UiModal::cover); }
};

}  // namespace ws
