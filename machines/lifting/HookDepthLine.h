#pragma once
// A crane aid: a vertical guide line from the hook down to whatever is below it (the ground, a truck
// bed), with the hook's height above it in metres on the HUD. The hook and the load it carries are
// one body, which the guide looks through. A HUD button switches it on and off.
#include "platform/core/Engine.h"

namespace ws {

class UiText;

class HookDepthLine : public Component {
public:
    Ref<SceneNode> hook;
    Ref<SceneNode> line;        // a unit cylinder, stretched from the hook to the ground
    Ref<UiText> readout;        // "Hook 7.4 m"
    Ref<UiText> stateText;      // the toggle button's label
    LayerMask groundMask{};
    float lineWidth = 0.07f;
    float maxDepth = 60;
    bool on = true;

    void Toggle();
    float depth() const { return depth_; }

    void OnStart() override;
    void OnLateFrame() override;
    static void Describe(TypeBuilder<HookDepthLine>& t);

private:
    void Show(bool visible);
    float depth_ = 0;
};

}  // namespace ws
