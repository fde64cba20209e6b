#pragma once
// An on/off switch. SetIsOn changes the state (and raises onValueChanged when it changed); the user's
// way in is Click() / SetFromUser(), which respect interactable like a button. `checkmark`, when set,
// is shown while on.
#include "platform/core/Component.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/SceneNode.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

class UiToggle : public Component {
public:
    bool interactable = true;
    SceneEvent onValueChanged;
    // Raised after onValueChanged when the change turned it on, or off (a handler that takes the
    // new state binds true to one and false to the other).
    SceneEvent onTurnedOn;
    SceneEvent onTurnedOff;
    Ref<SceneNode> checkmark;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    // Without raising onValueChanged.
    void SetIsOnWithoutNotify(bool on);
    bool CanInteract() const;
    // User input: flips the toggle when it can interact.
    bool Click();
    bool SetFromUser(bool on);

    void OnCreate() override { ShowCheckmark(); }

    static void Describe(TypeBuilder<UiToggle>& t) {
        t.Field("isOn", &UiToggle::isOn_);
        t.Field("interactable", &UiToggle::interactable);
        t.Field("onValueChanged", &UiToggle::onValueChanged);
        t.Field("onTurnedOn", &UiToggle::onTurnedOn);
        t.Field("onTurnedOff", &UiToggle::onTurnedOff);
        t.Field("checkmark", &UiToggle::checkmark);
        t.Method("SetIsOn", &UiToggle::SetIsOn);
    }

private:
    void ShowCheckmark();
    bool isOn_ = false;
};

}  // namespace ws
