#pragma once
// What the crane aids share: an on/off state a HUD button toggles, shown on the button's label.
#include <string>

#include "platform/core/Object.h"
#include "platform/ui/UiText.h"

namespace ws {

inline void ShowAidState(const Ref<UiText>& label, const std::string& name, bool on) {
    if (label) label->SetText(name + (on ? " ON" : " OFF"));
}

}  // namespace ws
