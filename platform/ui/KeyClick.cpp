/*
 * Each press is offered to the buttons in list order and stops at the first whose Click() returns
 * true, so order is priority.
 */
#include "platform/ui/KeyClick.h"

#include "platform/ui/UiButton.h"

namespace ws {

void KeyClick::OnFrame() {
    if (!key.code || !input().GetKeyDown(key.code)) return;
    for (auto& b : buttons)
        if (b && b->Click()) return;
}

void KeyClick::Describe(TypeBuilder<KeyClick>& t) {
    t.Field("key", &KeyClick::key).Field("buttons", &KeyClick::buttons);
}

}  // namespace ws
