/*
 * Polls the key each frame and looks up the switch only on a press, so a node without one ignores
 * it.
 */
#include "platform/ui/KeyToggle.h"

#include "platform/core/SceneNode.h"
#include "platform/ui/UiToggle.h"

namespace ws {

void KeyToggle::OnFrame() {
    if (!key.code || !input().GetKeyDown(key.code)) return;
    if (auto* toggle = node().GetComponent<UiToggle>()) toggle->Click();
}

}  // namespace ws
