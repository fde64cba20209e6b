#pragma once
// A hold button: while pressed it drives `axis` to exactly `value` (+1 or -1) and, when `key` is
// set, holds that key too. Machines read these axes with truncation, so a hold button always
// gives a full deflection.
#include <string>

#include "platform/core/Input.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/OnScreenControl.h"

namespace ws {

class OnScreenHoldButton : public OnScreenControl {
public:
    std::string axis;
    float value = 1;
    KeyCode key{0};  // 0: none

    void Contribute(std::map<std::string, float, std::less<>>& axes, std::set<int>& keys) const override {
        if (!pressed()) return;
        if (!axis.empty()) axes[axis] += value;
        if (key.code) keys.insert(key.code);
    }

    static void Describe(TypeBuilder<OnScreenHoldButton>& t) {
        t.Field("axis", &OnScreenHoldButton::axis);
        t.Field("value", &OnScreenHoldButton::value);
        t.Field("key", &OnScreenHoldButton::key);
        t.Method("PointerDown", &OnScreenControl::Press);
        t.Method("PointerUp", &OnScreenControl::Release);
    }
};

}  // namespace ws
