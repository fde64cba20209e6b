#pragma once
// A button that emulates a key: the key is held while the button is pressed, so a component reading
// the key sees it go down, stay held and go up, exactly as from a keyboard. A press and release
// inside one frame still counts as a press.
#include "platform/core/Input.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/OnScreenControl.h"

namespace ws {

class OnScreenKeyButton : public OnScreenControl {
public:
    KeyCode key{0};

    void Contribute(std::map<std::string, float, std::less<>>&, std::set<int>& keys) const override {
        if (pressed() && key.code) keys.insert(key.code);
    }

    static void Describe(TypeBuilder<OnScreenKeyButton>& t) {
        t.Field("key", &OnScreenKeyButton::key);
        t.Method("PointerDown", &OnScreenControl::Press);
        t.Method("PointerUp", &OnScreenControl::Release);
    }
};

}  // namespace ws
