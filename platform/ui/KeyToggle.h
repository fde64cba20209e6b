#pragma once
// A key for an on-screen switch: when `key` goes down, the UiToggle on this node flips as if it had
// been tapped (only while the switch is on screen and can be used), so keyboards and gamepads reach
// switches that touch players tap.
#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

class KeyToggle : public Component {
public:
    KeyCode key{0};

    void OnFrame() override;
    static void Describe(TypeBuilder<KeyToggle>& t) { t.Field("key", &KeyToggle::key); }
};

}  // namespace ws
