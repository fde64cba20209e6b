#include "platform/ui/KeyClick.h"

#include "platform/ui/UiButton.h"
#include "platform/ui/UiToggle.h"

namespace ws {

void KeyClick::OnFrame() {
    if (!key.code || !input().GetKeyDown(key.code)) return;
    for (auto& b : buttons)
        if (b && b->Click()) return;
    for (auto& t : toggles)
        if (t && t->Click()) return;
}

void KeyClick::Describe(TypeBuilder<KeyClick>& t) {
    t.Field("key", &KeyClick::key).Field("buttons", &KeyClick::buttons).Field("toggles", &KeyClick::toggles);
}

}  // namespace ws
