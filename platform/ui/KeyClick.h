#pragma once
// A keyboard (or gamepad) shortcut for on-screen buttons: when `key` goes down, the first of
// `buttons` that can be used now is clicked, once per press. A panel whose buttons take turns on one
// spot (show one, hide the other) lists them all under one key, so a press never clicks the button
// that the first click has just shown. Hidden buttons are not clicked, as a finger could not.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

class UiButton;

class KeyClick : public Component {
public:
    KeyCode key{0};
    std::vector<Ref<UiButton>> buttons;

    void OnFrame() override;
    static void Describe(TypeBuilder<KeyClick>& t);
};

}  // namespace ws
