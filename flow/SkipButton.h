#pragma once
// The Skip button of the play scene: shown while a scene that plays by itself runs (a level's intro,
// or a scene that takes control away, such as the garbage drop, the accident or the fire) and the
// level is not standing still behind a panel. Tapping it, Escape or the pad's B plays the rest of
// that scene out at once (World::RequestSkip), leaving the level as watching it would have.
#include "platform/core/Engine.h"

namespace ws {

class SkipButton : public Component {
public:
    Ref<SceneNode> button;       // the node shown while there is something to skip
    KeyCode skipKey = Key::Escape;  // the pad's B sends it too (content/input/gamepad.json)

    void OnFrame() override;
    void Skip();

    static void Describe(TypeBuilder<SkipButton>& t) {
        t.Field("button", &SkipButton::button);
        t.Field("skipKey", &SkipButton::skipKey);
        t.Method("Skip", &SkipButton::Skip);
    }

private:
    bool Skippable() const;
};

}  // namespace ws
