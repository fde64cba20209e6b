#pragma once
// The tool-selection panels of the tractor: the front panel (id 1) and the rear panel (id 0) slide
// open and closed through their animations' "Open" parameter, and each panel's open and close buttons
// swap places.
#include "platform/core/Engine.h"
#include "platform/scene/AnimationDriver.h"

namespace ws {

class ControlsMechanism : public Component {
public:
    static constexpr int kFrontPanel = 1;
    static constexpr int kRearPanel = 0;

    Ref<AnimationDriver> RarePAnelAnim;
    Ref<AnimationDriver> FrontPanelAnim;
    Ref<SceneNode> FrontOpen, FronClose, RearOpen, RearClose;

    void openPanel(int id);
    void closePanel(int id);
    // id 1 shows the panel's open button (the panel is closed); id 0 shows its close button.
    void FronBtn(int id);
    void RearBtn(int id);

    static void Describe(TypeBuilder<ControlsMechanism>& t);

private:
    void SetPanel(int id, bool open, const char* conditionLine);
    static void ShowOneOf(const Ref<SceneNode>& openButton, const Ref<SceneNode>& closeButton, int id);
};

}  // namespace ws
