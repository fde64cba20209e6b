/*
 * Works out each frame whether a skip is possible and switches the button to match; Skip tests
 * again, since it can also be called from outside the frame check.
 */
#include "flow/SkipButton.h"

namespace ws {

bool SkipButton::Skippable() const {
    return world().skippable() && world().time().timeScale > 0 && !services().covers().up();
}

void SkipButton::OnFrame() {
    const bool shown = Skippable();
    if (SceneNode* b = button.get(); b && b->activeSelf() != shown) b->SetActive(shown);
    if (shown && input().GetKeyDown(skipKey)) Skip();
}

void SkipButton::Skip() {
    if (Skippable()) world().RequestSkip();
}

}  // namespace ws
