#pragma once
// Works its node's UiButton from a key, so an on-screen button can also be used from the keyboard or
// a gamepad button mapped to that key: the key going down presses the button (onPointerDown), going
// up releases it over the button (onPointerUp, then the click). The button's own rules hold: an
// inactive or non-interactable button ignores the key.
#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

class UiButtonKey : public Component {
public:
    KeyCode key{0};

    void OnFrame() override;

    static void Describe(TypeBuilder<UiButtonKey>& t) { t.Field("key", &UiButtonKey::key); }
};

}  // namespace ws
